#pragma once
// The buttons of dialogs and panes: a filled primary button, an outlined secondary one
// and the square close button with the "X" icon. Each is one item of the current ImGui
// window. A label may carry an id part after "##", as ImGui labels do; it is not shown.

#include <imgui.h>
#include <string_view>

namespace ui {

// What a button reports this frame.
struct Response {
    bool clicked = false;  // a primary-button release over it, or an activation by keyboard
    bool hovered = false;
    ImVec2 min, max;  // where it was placed
};

// Minimum height of the primary and secondary buttons; the width follows the text.
inline constexpr float kButtonHeight = 32;
inline constexpr float kCloseButtonSide = 34;

// White strong text on the accent fill.
Response primary_button(std::string_view text);
// Plain text on white with a thin grey stroke.
Response secondary_button(std::string_view text);
// A 34-point square showing "X", with a light fill while the pointer is over it and
// `tooltip` shown on hover.
Response close_button(std::string_view tooltip);

}  // namespace ui
