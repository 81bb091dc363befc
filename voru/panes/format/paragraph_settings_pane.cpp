// The Paragraph settings pane: indents, spacing and line and page breaks of the
// selected paragraphs, loaded from the first of them.

#include "ui/widgets/buttons.hpp"
#include "ui/widgets/check_box.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/format/paragraphs/paragraph_settings.hpp"
#include "voru/panes/format/format_panes.hpp"
#include "voru/panes/pane_rows.hpp"
#include "voru/panes/pane_units.hpp"
#include "voru/view/spacing_bands/band_colours.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <imgui.h>
#include <optional>

namespace voru {

namespace {

constexpr NumberField kSpaceField{.minimum = 0, .maximum = 1584, .step = 1, .format = "%.2f pt"};
constexpr NumberField kLineField{.minimum = 0, .maximum = 10, .step = 0.05F, .format = "%.2f lines"};
constexpr NumberField kByField{.minimum = 0};
// Below half a line, lines would overlap; spacing typed into the grid keeps to it.
constexpr float kLowestLineSpacing = 0.5F;
constexpr std::array<const char*, 3> kSpecialNames = {"None", "First line", "Hanging"};
// The check boxes under "Line and page breaks", over the first four flags.
constexpr std::array<const char*, 4> kBreakLabels = {"Widow/Orphan control", "Keep with next", "Keep lines together",
                                                     "Page break before"};
constexpr std::size_t kContextualSpacing = 4;

constexpr float kSwatchSide = 14;
constexpr float kSwatchRounding = 2;
constexpr float kHeadingSpaceBelow = 2;  // under a section heading's text
const ImVec2 kIndentGridSpacing{12, 6};
const ImVec2 kSpacingGridSpacing{8, 6};

// A small square standing for a band, with the next item beside it: filled with the
// band's colour, or hatched as the page shows a space left out (never an empty outline,
// which would read as a second tick box).
void swatch(std::optional<ImU32> fill) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImVec2 end{at.x + kSwatchSide, at.y + kSwatchSide};
    ImGui::Dummy({kSwatchSide, kSwatchSide});
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    if (fill)
        painter.AddRectFilled(at, end, *fill, kSwatchRounding);
    else
        paint_same_style_hatch(painter, at, end);
    ImGui::SameLine();
}

// A section heading with a swatch before it, level with the heading's text.
void swatched_heading(const char* text, ImU32 colour) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float room = kSwatchSide + ImGui::GetStyle().ItemSpacing.x;
    ImGui::Indent(room);
    ui::section_heading(text);
    ImGui::Unindent(room);
    const float top = ImGui::GetItemRectMax().y - kHeadingSpaceBelow - kSwatchSide;
    ImGui::GetWindowDrawList()->AddRectFilled({at.x, top}, {at.x + kSwatchSide, top + kSwatchSide}, colour,
                                              kSwatchRounding);
}

void indentation_grid(ParagraphFields& fields) {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, kIndentGridSpacing);
    number_row("Left", fields.left);
    number_row("Right", fields.right);
    int special = static_cast<int>(fields.special);
    if (choice_row("Special", special, kSpecialNames)) fields.special = static_cast<SpecialIndent>(special);
    if (fields.special != SpecialIndent::None) number_row("By", fields.by, kByField);
    ImGui::PopStyleVar();
}

// True when a spacing field was just left (a drag ended, or typing ended) after an edit.
bool spacing_grid(ParagraphFields& fields) {
    struct Row {
        const char* label;
        float& value;
        const NumberField& field;
        ImU32 colour;
    };
    const std::array<Row, 3> rows{{{"Space before", fields.before, kSpaceField, kBandBeforeColour},
                                   {"Space after", fields.after, kSpaceField, kBandAfterColour},
                                   {"Line spacing", fields.line, kLineField, kBandLineColour}}};
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, kSpacingGridSpacing);
    bool left = false;
    for (const Row& row : rows) {
        swatch(row.colour);
        number_row(row.label, row.value, row.field);
        left |= ImGui::IsItemDeactivatedAfterEdit();
    }
    ImGui::PopStyleVar();
    return left;
}

ParagraphIndents indents_of(const ParagraphFields& fields) {
    const std::int32_t by = centimetres_to_twips(fields.by);
    const std::int32_t first_line = fields.special == SpecialIndent::FirstLine ? by
                                    : fields.special == SpecialIndent::Hanging ? -by
                                                                               : 0;
    return {centimetres_to_twips(fields.left), centimetres_to_twips(fields.right), first_line};
}

// Not a number counts as the lowest line spacing too.
float writable_line_spacing(float line) { return line >= kLowestLineSpacing ? line : kLowestLineSpacing; }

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

void paragraph_settings_pane(PaneContext& context, ParagraphPaneValues& state) {
    Editor& editor = context.editor;
    ParagraphPaneValues& values = state;
    const std::optional<docx::ParagraphProps> resolved = editor.resolved_paragraph_properties();
    if (!resolved || !editor.selection()) {
        ui::hint_label("Put the caret in a paragraph.");
        return;
    }
    const Place& focus = editor.selection()->focus;
    const ParagraphValuesKey key{editor.document_id(), focus.cell, focus.pos.block};
    const ParagraphFields current = ParagraphFields::of(*resolved);
    // The paragraph changed under the pane (an undo, the ruler): its values load afresh.
    if (values.loaded_for != key || values.loaded != current) {
        values.loaded_for = key;
        values.loaded = current;
        values.fields = current;
    }
    const ParagraphFields& loaded = values.loaded;
    ParagraphFields& fields = values.fields;

    ui::section_heading("Indentation");
    indentation_grid(fields);
    ImGui::Dummy({0, 8});
    ui::section_heading("Spacing");
    ui::hint_label("The coloured bands on the page are these spaces. Drag a band's edge to change it.");
    const bool spacing_left = spacing_grid(fields);
    swatch(std::nullopt);
    ui::check_box("Don't add space between paragraphs of the same style", fields.flags[kContextualSpacing]);

    if (spacing_left &&
        (fields.before != loaded.before || fields.after != loaded.after || fields.line != loaded.line)) {
        write_paragraph_settings(editor, {.indents = std::nullopt,
                                          .before = points_to_unsigned_twips(fields.before),
                                          .after = points_to_unsigned_twips(fields.after),
                                          .line = writable_line_spacing(fields.line),
                                          .flags = {}});
        values.loaded_for.reset();
        return;
    }

    ImGui::Dummy({0, 8});
    swatched_heading("Line and page breaks", kBandBreaksColour);
    for (std::size_t k = 0; k < kBreakLabels.size(); ++k) ui::check_box(kBreakLabels[k], fields.flags[k]);
    ImGui::Dummy({0, 10});

    ImGui::BeginDisabled(fields == loaded);
    const bool apply = ui::primary_button("Apply").clicked;
    ImGui::EndDisabled();
    if (!apply) return;
    // Apply writes the line spacing as it stands: a paragraph already spaced below half
    // a line keeps its spacing, which only an edit in the spacing grid raises.
    ParagraphSettingsWrite write{.indents = indents_of(fields),
                                 .before = points_to_unsigned_twips(fields.before),
                                 .after = points_to_unsigned_twips(fields.after),
                                 .line = fields.line,
                                 .flags = {}};
    // An exact or at-least line height reads as single spacing: it is kept unless the
    // user changed the line spacing.
    if (resolved->line_rule != docx::LineRule::Auto && fields.line == loaded.line) write.line.reset();
    for (std::size_t k = 0; k < fields.flags.size(); ++k)
        if (fields.flags[k] != loaded.flags[k]) write.flags[k] = fields.flags[k];
    write_paragraph_settings(editor, write);
    values.loaded_for.reset();
}

}  // namespace voru
