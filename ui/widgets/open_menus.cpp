#include "ui/widgets/open_menus.hpp"

#include "platform/key_presses.hpp"

#include <imgui.h>
#include <imgui_internal.h>

namespace ui {

namespace {

bool any_click() {
    const ImGuiIO& io = ImGui::GetIO();
    for (const bool clicked : io.MouseClicked)
        if (clicked) return true;
    return false;
}

// Whether the window under the pointer is one of the open menus, or the window the
// outermost menu was opened from.
bool over_menus(const ImGuiContext& g, const ImGuiWindow* hovered) {
    if (!hovered) return false;
    const ImGuiWindow* source = g.OpenPopupStack[0].SourceWindow;
    if (source && source->RootWindow == hovered->RootWindow) return true;
    for (const ImGuiPopupData& popup : g.OpenPopupStack)
        if (popup.Window && popup.Window->RootWindow == hovered->RootWindow) return true;
    return false;
}

}  // namespace

void settle_open_menus() {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    if (g.OpenPopupStack.Size == 0) return;
    const ImGuiWindow* innermost = g.OpenPopupStack.back().Window;
    if (innermost && (innermost->Flags & ImGuiWindowFlags_Modal)) return;
    if (platform::take_key_press(platform::named_key(ImGuiKey_Escape))) {
        ImGui::ClosePopupToLevel(g.OpenPopupStack.Size - 1, true);
        return;
    }
    if (!any_click()) return;
    ImGuiWindow* hovered = g.HoveredWindow;
    if (over_menus(g, hovered)) return;
    // ImGui would close them only next frame, and meanwhile keep the click from what
    // lies under the pointer.
    ImGui::ClosePopupsOverWindow(hovered, false);
    ImGui::FocusWindow(hovered);
}

}  // namespace ui
