#pragma once
// Finding where the pointer hovers a given control of the App's headless frames: the
// pointer moves along a line, frame by frame, until the control's own item is hovered.
// The whole-window tests use the points found here in the program's window, which has
// the same size and interface fonts.

#include "voru/ribbon/model/ribbon_records.hpp"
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

// The first window, as the last frame drew it, whose name starts with `prefix`.
inline const ImGuiWindow* window_named(std::string_view prefix) {
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
        if (std::string_view(window->Name).starts_with(prefix)) return window;
    return nullptr;
}

// The window named `prefix` that the last frame drew: of several with that prefix (the
// strips of the ribbon's tabs), the one shown.
inline const ImGuiWindow* shown_window_named(std::string_view prefix) {
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
        if (window->Active && std::string_view(window->Name).starts_with(prefix)) return window;
    return nullptr;
}

// The first point from `from` in `count` steps of `step` where item `id` is hovered.
inline std::optional<ImVec2> point_hovering(Frames& frames, ImGuiID id, ImVec2 from, ImVec2 step, int count) {
    for (int i = 0; i < count; ++i) {
        const ImVec2 at{from.x + step.x * static_cast<float>(i), from.y + step.y * static_cast<float>(i)};
        frames.context.io().MousePos = at;
        frames.frame();
        if (ImGui::GetCurrentContext()->HoveredId == id) return at;
    }
    return std::nullopt;
}

// Where the pointer hovers `control` in the ribbon strip's row of controls `row` (1 or 2).
inline std::optional<ImVec2> control_point(Frames& frames, const RibbonControl& control, int row) {
    frames.frame();
    const ImGuiWindow* strip = shown_window_named("##top-panel/##ribbon-strip");
    if (!strip) return std::nullopt;
    const void* address = &control;
    const ImGuiID id = ImHashStr("##control", 0, ImHashData(&address, sizeof(address), strip->ID));
    // Below the group's space of 4; the second row below the first row of 32 and a gap of 2.
    const ImVec2 from{strip->Pos.x + 4, strip->Pos.y + 4 + (row == 1 ? 0 : 32 + 2) + 16};
    return point_hovering(frames, id, from, {8, 0}, static_cast<int>(strip->Size.x / 8));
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
