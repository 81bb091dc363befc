// The Paragraph settings pane: indents, spacing and line and page breaks of the
// selected paragraphs, loaded from the first of them.

#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/format/paragraph_settings.hpp"
#include "voru/panes/format/format_panes.hpp"
#include "voru/panes/pane_rows.hpp"
#include "voru/panes/pane_units.hpp"

#include <algorithm>
#include <cmath>
#include <imgui.h>

namespace voru {

namespace {

constexpr NumberField kSpaceField{.minimum = 0, .maximum = 1584, .step = 1, .format = "%.1f pt"};
constexpr NumberField kLineField{.minimum = 0, .maximum = 10, .step = 0.05F, .format = "%.2f lines"};
constexpr float kLowestLineSpacing = 0.5F;
constexpr std::array<const char*, 3> kSpecialNames = {"None", "First line", "Hanging"};
// The check boxes under "Line and page breaks", over the first four flags.
constexpr std::array<const char*, 4> kBreakLabels = {"Widow/Orphan control", "Keep with next", "Keep lines together",
                                                     "Page break before"};
constexpr std::size_t kContextualSpacing = 4;

void indentation_grid(ParagraphFields& fields) {
    number_row("Left", fields.left);
    number_row("Right", fields.right);
    int special = static_cast<int>(fields.special);
    if (choice_row("Special", special, kSpecialNames)) fields.special = static_cast<SpecialIndent>(special);
    if (fields.special != SpecialIndent::None) number_row("By", fields.by, {.minimum = 0});
}

// True when a spacing field was just released or is being typed into.
bool spacing_grid(ParagraphFields& fields) {
    bool acted = number_row("Space before", fields.before, kSpaceField);
    acted |= number_row("Space after", fields.after, kSpaceField);
    acted |= number_row("Line spacing", fields.line, kLineField);
    return acted;
}

ParagraphIndents indents_of(const ParagraphFields& fields) {
    const std::int32_t by = centimetres_to_twips(fields.by);
    const std::int32_t first_line = fields.special == SpecialIndent::FirstLine ? by
                                    : fields.special == SpecialIndent::Hanging ? -by
                                                                               : 0;
    return {centimetres_to_twips(fields.left), centimetres_to_twips(fields.right), first_line};
}

}  // namespace

ParagraphFields ParagraphFields::of(const docx::ParagraphProps& props) {
    ParagraphFields fields;
    fields.left = points_to_centimetres(props.indent_left);
    fields.right = points_to_centimetres(props.indent_right);
    fields.by = points_to_centimetres(std::abs(props.first_line));
    fields.special = props.first_line > 0   ? SpecialIndent::FirstLine
                     : props.first_line < 0 ? SpecialIndent::Hanging
                                            : SpecialIndent::None;
    fields.before = props.space_before;
    fields.after = props.space_after;
    fields.line = props.line;
    fields.flags = {props.widow_control, props.keep_next, props.keep_lines, props.page_break_before,
                    props.contextual_spacing};
    return fields;
}

void paragraph_settings_pane(PaneContext& context) {
    Editor& editor = context.editor;
    ParagraphPaneValues& values = context.objects.paragraph;
    const std::optional<docx::ParagraphProps> resolved = editor.resolved_paragraph_properties();
    if (!resolved || !editor.selection) {
        ui::hint_label("Put the caret in a paragraph.");
        return;
    }
    const Place& focus = editor.selection->focus;
    const ParagraphValuesKey key{editor.document_id, focus.cell, focus.pos.block};
    const ParagraphFields current = ParagraphFields::of(*resolved);
    if (values.loaded_for != key) {
        values.loaded_for = key;
        values.fields = current;
    }
    ParagraphFields& fields = values.fields;

    ui::section_heading("Indentation");
    indentation_grid(fields);
    ImGui::Dummy({0, 8});
    ui::section_heading("Spacing");
    ui::hint_label("The coloured bands on the page are these spaces. Drag a band's edge to change it.");
    const bool spacing_acted = spacing_grid(fields);
    ImGui::Checkbox("Don't add space between paragraphs of the same style", &fields.flags[kContextualSpacing]);

    if (spacing_acted &&
        (fields.before != current.before || fields.after != current.after || fields.line != current.line)) {
        write_paragraph_settings(editor, {.indents = std::nullopt,
                                          .before = points_to_unsigned_twips(fields.before),
                                          .after = points_to_unsigned_twips(fields.after),
                                          .line = std::max(fields.line, kLowestLineSpacing),
                                          .flags = {}});
        values.loaded_for.reset();
        return;
    }

    ImGui::Dummy({0, 8});
    ImGui::Separator();
    ui::section_heading("Line and page breaks");
    for (std::size_t k = 0; k < kBreakLabels.size(); ++k) ImGui::Checkbox(kBreakLabels[k], &fields.flags[k]);
    ImGui::Dummy({0, 10});

    ImGui::BeginDisabled(fields == current);
    const bool apply = ui::primary_button("Apply").clicked;
    ImGui::EndDisabled();
    if (!apply) return;
    ParagraphSettingsWrite write{.indents = indents_of(fields),
                                 .before = points_to_unsigned_twips(fields.before),
                                 .after = points_to_unsigned_twips(fields.after),
                                 .line = fields.line,
                                 .flags = {}};
    // An exact or at-least line height reads as single spacing: it is kept unless the
    // user changed the line spacing.
    if (resolved->line_rule != docx::LineRule::Auto && fields.line == current.line) write.line.reset();
    for (std::size_t k = 0; k < fields.flags.size(); ++k)
        if (fields.flags[k] != current.flags[k]) write.flags[k] = fields.flags[k];
    write_paragraph_settings(editor, write);
    values.loaded_for.reset();
}

}  // namespace voru
