#pragma once
// Finding and clicking a ribbon control in the App's headless frames.

#include "voru/ribbon/ribbon_records.hpp"
#include "voru/shell/tests/app_frames.hpp"

#include <imgui_internal.h>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace voru::test {

inline const RibbonControl& control_labelled(std::string_view tab_name, std::string_view label) {
    for (const RibbonTab& tab : ribbon_tabs())
        if (tab.name == tab_name)
            for (const RibbonGroup& group : tab.groups)
                for (const RibbonControl& control : group.controls)
                    if (control.label == label) return control;
    throw std::logic_error("no such control");
}

// The ribbon strip's window, as the last frame drew it.
inline const ImGuiWindow* strip_window() {
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
        if (std::string_view(window->Name).starts_with("##top-panel/##ribbon-strip")) return window;
    return nullptr;
}

// Where the pointer hovers `control` in the strip's row of controls `row` (1 or 2):
// found by moving the pointer along the row, frame by frame, until the control's own
// item is hovered.
inline std::optional<ImVec2> control_point(Frames& frames, const RibbonControl& control, int row) {
    frames.frame();
    const ImGuiWindow* strip = strip_window();
    if (!strip) return std::nullopt;
    const void* address = &control;
    const ImGuiID id = ImHashStr("##control", 0, ImHashData(&address, sizeof(address), strip->ID));
    // Below the group's space of 4; the second row below the first row of 32 and a gap of 2.
    const float y = strip->Pos.y + 4 + (row == 1 ? 0 : 32 + 2) + 16;
    for (float x = strip->Pos.x + 4; x < strip->Pos.x + strip->Size.x; x += 8) {
        frames.context.io().MousePos = {x, y};
        frames.frame();
        if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2{x, y};
    }
    return std::nullopt;
}

// Presses and releases the primary button where the pointer is, a frame each.
inline void click_here(Frames& frames) {
    ImGuiIO& io = frames.context.io();
    io.MouseDown[0] = true;
    frames.frame();
    io.MouseDown[0] = false;
    frames.frame();
}

}  // namespace voru::test
