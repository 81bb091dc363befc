// The Page borders pane: one border on all four sides of the caret section's pages.
// Its values are the user's once loaded: they stay across sections and documents.

#include "ui/widgets/buttons.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/format/borders_choice.hpp"
#include "voru/editor/pages/section_layout_commands.hpp"
#include "voru/panes/pages/page_panes.hpp"
#include "voru/panes/pane_rows.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <imgui.h>
#include <string>

namespace voru {

namespace {

// The widths offered, in eighths of a point.
constexpr std::array<std::uint32_t, 7> kPageBorderSizes{2, 4, 6, 8, 12, 18, 24};

// A size in eighths of a point as the pane shows it: "0.25 pt", "1 pt", "2.25 pt".
std::string width_text(std::uint32_t eighths) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g pt", static_cast<double>(eighths) / 8.0);
    return text.data();
}

void kind_row(docx::PageBorders& borders) {
    constexpr std::array<const char*, 2> kKinds{"Box", "Shadow"};
    int kind = borders.shadow ? 1 : 0;
    choice_buttons(kKinds, kind);
    borders.shadow = kind == 1;
}

// The style and the width, each a combo box, side by side.
void line_row(docx::BorderSpec& border) {
    ImGui::PushID("page-border");
    const float half = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2;
    std::string_view current = kBorderStyleChoices[0].label;
    for (const BorderStyleChoice& choice : kBorderStyleChoices)
        if (choice.style == border.style) current = choice.label;
    ImGui::SetNextItemWidth(half);
    if (ImGui::BeginCombo("##style", std::string(current).c_str())) {
        for (const BorderStyleChoice& choice : kBorderStyleChoices)
            if (ImGui::Selectable(std::string(choice.label).c_str(), choice.style == border.style))
                border.style = choice.style;
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    ImGui::SetNextItemWidth(half);
    if (ImGui::BeginCombo("##width", width_text(border.size).c_str())) {
        for (const std::uint32_t size : kPageBorderSizes)
            if (ImGui::Selectable(width_text(size).c_str(), size == border.size)) border.size = size;
        ImGui::EndCombo();
    }
    ImGui::PopID();
}

}  // namespace

void page_borders_pane(PaneContext& context) {
    Editor& editor = context.editor;
    std::optional<docx::PageBorders>& values = context.objects.pages.page_border;
    if (!values)
        values = docx::page_borders_at_block(editor.document.body, detail::caret_block(editor)).value_or(kDefaultPageBorder);

    kind_row(*values);
    small_colour_menu("page-border-colour", values->border.colour);
    line_row(values->border);
    ImGui::Dummy({0, 8});
    if (ui::primary_button("Apply to this section").clicked) set_caret_section_page_borders(editor, *values);
    ImGui::SameLine();
    if (ui::secondary_button("None").clicked) set_caret_section_page_borders(editor, std::nullopt);
}

}  // namespace voru
