#include "ui/widgets/menu_placement.hpp"

#include <imgui_internal.h>

namespace ui {

void place_menu_under_item(ImGuiID popup) {
    const ImRect item(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    ImVec2 position = item.GetBL();
    // The name ImGui gives a popup's window.
    char name[20];
    ImFormatString(name, IM_ARRAYSIZE(name), "##Popup_%08x", popup);
    // The first frame a menu is open it is measured, not shown: where it goes then is
    // never seen.
    if (ImGuiWindow* menu = ImGui::FindWindowByName(name); menu && menu->WasActive) {
        const ImVec2 size = ImMax(menu->Size, ImGui::CalcWindowNextAutoFitSize(menu));
        ImGuiDir side = ImGuiDir_Down;
        position = ImGui::FindBestWindowPosForPopupEx(position, size, &side, ImGui::GetPopupAllowedExtentRect(menu),
                                                      item, ImGuiPopupPositionPolicy_ComboBox);
    }
    ImGui::SetNextWindowPos(position);
}

}  // namespace ui
