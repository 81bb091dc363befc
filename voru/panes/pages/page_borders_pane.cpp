// The Page borders pane: one border on all four sides of the caret section's pages.
// Its values are the user's once loaded: they stay across sections and documents.

#include "ui/widgets/buttons.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/format/borders/borders_choice.hpp"
#include "voru/editor/pages/section_layout_commands.hpp"
#include "voru/panes/pages/page_panes.hpp"
#include "voru/panes/pane_rows.hpp"
#include "voru/ribbon/pane_menus/line_weight_menus.hpp"

#include <array>
#include <imgui.h>
#include <string>

namespace voru {

namespace {

void kind_row(docx::PageBorders& borders) {
    constexpr std::array<const char*, 2> kKinds{"Box", "Shadow"};
    // The flag becomes an index into kKinds and back: shadow true gives 1, "Shadow", and a click
    // on "Box" gives 0, so false.
    int kind = borders.shadow ? 1 : 0;
    choice_buttons(kKinds, kind);
    borders.shadow = kind == 1;
}

// The style and the width, each a combo box, side by side.
void line_row(docx::BorderSpec& border) {
    ImGui::PushID("page-border");
    // Leaves room for the gap between the two combo boxes: with 208 available and a spacing of 8,
    // each is 100 wide.
    const float half = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2;
    // The first choice's label stands in when no choice matches the border's style; the style
    // itself changes only when an entry is picked.
    std::string_view current = kBorderStyleChoices[0].label;
    for (const BorderStyleChoice& choice : kBorderStyleChoices)
        if (choice.style == border.style) current = choice.label;
    ImGui::SetNextItemWidth(half);
    // ImGui needs a null-terminated string, which a string_view does not promise, hence the copy.
    // EndCombo may be called only when BeginCombo returned true.
    if (ImGui::BeginCombo("##style", std::string(current).c_str())) {
        for (const BorderStyleChoice& choice : kBorderStyleChoices)
            if (ImGui::Selectable(std::string(choice.label).c_str(), choice.style == border.style))
                border.style = choice.style;
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    ImGui::SetNextItemWidth(half);
    if (ImGui::BeginCombo("##width", decimal_weight_label(border.size).c_str())) {
        page_border_weight_menu(border.size);
        ImGui::EndCombo();
    }
    ImGui::PopID();
}

}  // namespace

void page_borders_pane(PaneContext& context, PagePanesState& state) {
    Editor& editor = context.editor;
    // Filled once, from the section at the caret's block or else from kDefaultPageBorder. The rows
    // below edit this copy in place, and the document changes only through the two buttons.
    std::optional<docx::PageBorders>& values = state.page_border;
    if (!values)
        values =
            docx::page_borders_at_block(editor.document().body, caret_top_block(editor)).value_or(kDefaultPageBorder);

    kind_row(*values);
    small_colour_menu("page-border-colour", values->border.colour);
    line_row(values->border);
    ImGui::Dummy({0, 8});
    if (ui::primary_button("Apply to this section").clicked) set_caret_section_page_borders(editor, *values);
    ImGui::SameLine();
    // Passes no borders but leaves the pane's values as they are, so "Apply to this section" can
    // put the same border back.
    if (ui::secondary_button("None").clicked) set_caret_section_page_borders(editor, std::nullopt);
}

}  // namespace voru
