// The Page borders pane: one border on all four sides of the caret section's pages.
// Its values are the user's once loaded: they stay across sections and documents.

#include "ui/widgets/buttons.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/format/borders_choice.hpp"
#include "voru/editor/pages/section_layout_commands.hpp"
#include "voru/panes/pages/page_panes.hpp"
#include "voru/panes/pane_rows.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <imgui.h>

namespace voru {

namespace {

void setting_row(docx::PageBorders& borders) {
    if (ImGui::RadioButton("Box", !borders.shadow)) borders.shadow = false;
    ImGui::SameLine();
    if (ImGui::RadioButton("Shadow", borders.shadow)) borders.shadow = true;
}

void style_row(docx::BorderSpec& border) {
    ImGui::PushID("page-border");
    std::array<const char*, kBorderStyleChoices.size()> names{};
    int choice = 0;
    for (std::size_t k = 0; k < kBorderStyleChoices.size(); ++k) {
        names[k] = kBorderStyleChoices[k].label.data();  // the labels are literals
        if (kBorderStyleChoices[k].style == border.style) choice = static_cast<int>(k);
    }
    if (choice_row("Style", choice, names))
        border.style = kBorderStyleChoices[static_cast<std::size_t>(choice)].style;
    float width = static_cast<float>(border.size) / 8.0F;
    number_row("Width", width,
               {.minimum = static_cast<float>(docx::min_border_size) / 8.0F,
                .maximum = static_cast<float>(docx::max_border_size) / 8.0F,
                .step = 0.125F,
                .format = "%.2f pt"});
    border.size = static_cast<std::uint32_t>(std::lround(width * 8.0F));
    ImGui::PopID();
}

}  // namespace

void page_borders_pane(PaneContext& context) {
    Editor& editor = context.editor;
    std::optional<docx::PageBorders>& values = context.objects.pages.page_border;
    if (!values)
        values = docx::page_borders_at_block(editor.document.body, detail::caret_block(editor)).value_or(kDefaultPageBorder);

    setting_row(*values);
    style_row(values->border);
    small_colour_menu("page-border-colour", values->border.colour);
    ImGui::Dummy({0, 8});
    if (ui::primary_button("Apply to this section").clicked) set_caret_section_page_borders(editor, *values);
    ImGui::SameLine();
    if (ui::secondary_button("None").clicked) set_caret_section_page_borders(editor, std::nullopt);
}

}  // namespace voru
