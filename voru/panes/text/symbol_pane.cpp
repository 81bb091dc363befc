// The Symbol pane: a button per symbol, wrapping across the pane; a click types the
// symbol at the selection.

#include "ui/widgets/labels.hpp"
#include "voru/panes/text/text_panes.hpp"

#include <imgui.h>
#include <string>

namespace voru {

namespace {

constexpr float kButtonSide = 36;
constexpr float kSymbolSize = 16;

// Draws one symbol button where the row has room, else at the start of the next row.
bool symbol_button(std::string_view symbol, float right_edge) {
    if (ImGui::GetCursorScreenPos().x + kButtonSide > right_edge) ImGui::NewLine();
    const std::string id(symbol);
    ImGui::PushID(id.c_str());
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    const bool clicked = ImGui::Button("##symbol", {kButtonSide, kButtonSide});
    const ui::LabelLook look{.size = kSymbolSize, .colour = ImGui::GetColorU32(ImGuiCol_Text)};
    const ImVec2 size = ui::label_size(symbol, look);
    ui::paint_label(*ImGui::GetWindowDrawList(),
                    {corner.x + (kButtonSide - size.x) / 2, corner.y + (kButtonSide - size.y) / 2}, symbol, look);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Insert %s", id.c_str());
    ImGui::PopID();
    ImGui::SameLine();
    return clicked;
}

}  // namespace

void symbol_pane(PaneContext& context) {
    const float right_edge = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    std::string_view rest = kPaneSymbols;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        const std::string_view symbol = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
        if (!symbol_button(symbol, right_edge)) continue;
        if (auto typed = context.editor.insert_text(symbol); !typed && !typed.error().empty())
            context.editor.set_status(typed.error());
    }
    ImGui::NewLine();
}

}  // namespace voru
