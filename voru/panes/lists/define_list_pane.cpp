// The Define a list pane: new bullet lists from twelve characters, new numbered
// lists from a number style and a format, and a new start for the list at the caret.

#include "docx/lists/defined_levels.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/number_field.hpp"
#include "voru/editor/format/paragraphs/list_kind.hpp"
#include "voru/panes/lists/list_grid.hpp"
#include "voru/panes/lists/list_panes.hpp"
#include "voru/panes/lists/number_styles.hpp"
#include "voru/editor/lists/list_commands.hpp"
#include "voru/editor/lists/numbering_values.hpp"

#include <algorithm>
#include <array>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <span>
#include <string>
#include <string_view>

namespace voru {

namespace {

// Each string is both the sign painted on its button and the text handed to bullet_list_levels.
constexpr std::array<std::string_view, 12> kBullets{
    "\u2022", "\u25E6", "\u25AA", "\u25A0", "\u2013", "\u27A2", "\u2713", "\u2756", "\u2605", "\u25C6", "\u25CF", "\u2192",
};
constexpr float kBulletSide = 36;
constexpr float kBulletSize = 18;
constexpr float kFormatWidth = 100;
constexpr int kLargestValue = 32767;

// A view of the first six rows of the shared table, so this pane leaves out "bullet" and "none"
// among others. Reordering that table changes what is offered here.
const std::span<const NumberStyle> kOfferedStyles{kNumberStyles.data(), kDefineListStyles};

// A number field from 0 to 32767.
bool value_field(const char* id, std::uint64_t& value) {
    // Limited before narrowing to int, so a huge stored value cannot overflow. A stored 40000
    // shows as 32767, but the stored value changes only when the field reports an edit.
    int shown = static_cast<int>(std::min<std::uint64_t>(value, kLargestValue));
    if (!ui::number_field(id, shown, {0, kLargestValue, 0.25F, "%d"})) return false;
    value = static_cast<std::uint64_t>(shown);
    return true;
}

void bullet_buttons(Editor& editor) {
    ui::section_heading("Define new bullet");
    // Taken before the first button, while the cursor is still at the left edge and the available
    // width spans the whole row.
    const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    for (std::size_t i = 0; i < kBullets.size(); ++i) {
        const float spacing = ImGui::GetStyle().ItemSpacing.x;
        // Stays on the row only if another button fits after the last one. With 200 points from
        // the left edge and a spacing of 8, buttons end at 36, 80, 124 and 168; a fifth would
        // reach 212, so it wraps.
        if (i > 0 && ImGui::GetItemRectMax().x + spacing + kBulletSide <= right) ImGui::SameLine();
        // The buttons share one label, so the index gives each its own ID.
        ImGui::PushID(static_cast<int>(i));
        // The button is left blank and its sign painted over it, which allows a size of its own
        // and centring by the measured glyph. The item rectangle read below is still this
        // button's, as painting adds no item.
        const bool clicked = ImGui::Button("##bullet", {kBulletSide, kBulletSide});
        ImGui::PopID();
        const ui::LabelLook look{.size = kBulletSize, .colour = ImGui::GetColorU32(ImGuiCol_Text)};
        const ImVec2 size = ui::label_size(kBullets[i], look);
        const ImVec2 min = ImGui::GetItemRectMin();
        ui::paint_label(*ImGui::GetWindowDrawList(),
                        {min.x + (kBulletSide - size.x) / 2, min.y + (kBulletSide - size.y) / 2}, kBullets[i], look);
        if (clicked) apply_multilevel_list(editor, docx::bullet_list_levels(kBullets[i]));
    }
}

void number_format_section(Editor& editor, DefineListFields& fields) {
    ui::section_heading("Define new number format");
    grid_label("Style");
    // A style outside the offered six is shown as the first one, "1, 2, 3". The copy into a string
    // gives ImGui the null-terminated text it needs.
    const std::string closed(number_style_shown(fields.style, kOfferedStyles).value_or(kNumberStyles[0].shown));
    ImGui::SetNextItemWidth(kFormatWidth);
    if (ImGui::BeginCombo("##style", closed.c_str())) {
        for (const NumberStyle& style : kOfferedStyles)
            if (ImGui::Selectable(std::string(style.shown).c_str(), fields.style == style.value))
                fields.style = style.value;
        ImGui::EndCombo();
    }
    grid_label("Format");
    ImGui::SetNextItemWidth(kFormatWidth);
    ImGui::InputText("##format", &fields.format);
    grid_label("Start at");
    ImGui::SetNextItemWidth(kFormatWidth);
    value_field("##start-at", fields.start);
    ui::hint_label("%1 is where the number goes, such as %1. or (%1).");
    // Looked up after the input box, so the button follows an edit in the same frame. "(%1)"
    // enables it, while "1." does not, because the number would have no place to go.
    const bool has_number = fields.format.find("%1") != std::string::npos;
    ImGui::BeginDisabled(!has_number);
    // Checked again: the keyboard can still activate a disabled item.
    const bool apply = ui::primary_button("Apply number format").clicked && has_number;
    ImGui::EndDisabled();
    if (apply)
        apply_multilevel_list(editor, docx::number_format_list_levels(fields.style, fields.format,
                                                                      static_cast<std::int64_t>(fields.start)));
}

void numbering_value_section(Editor& editor, DefineListFields& fields) {
    // Outside a list there is nothing to renumber, so the whole section is left out.
    if (list_kind_at_selection(editor) == ListKind::None) return;
    // A zero left by an earlier frame becomes 1 before the field is drawn, although the field's
    // range begins at 0.
    if (fields.value == 0) fields.value = 1;
    ui::section_heading("Set numbering value");
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Start this list at");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(kFormatWidth);
    value_field("##numbering-value", fields.value);
    ImGui::SameLine();
    if (ui::secondary_button("Set").clicked) set_numbering_value(editor, static_cast<std::int64_t>(fields.value));
}

}  // namespace

void define_list_pane(PaneContext& context, ListPanesState& state) {
    DefineListFields& fields = state.define;
    // An empty style marks fields that have not been set up yet. Later choices come from the style
    // table, whose values are not empty, so what the user enters survives from frame to frame,
    // even a format that has been cleared.
    if (fields.style.empty()) {
        fields.style = kNumberStyles[0].value;
        fields.format = "%1.";
        fields.start = 1;
    }
    bullet_buttons(context.editor);
    number_format_section(context.editor, fields);
    numbering_value_section(context.editor, fields);
}

}  // namespace voru
