#pragma once
// The header row of the side pane: its title at the left and a close button at the
// right end.

#include <string_view>

namespace ui {

// Draws the row in the current ImGui window; `closed` becomes whether the close button
// was clicked this frame. The button's tooltip is "Close " followed by the title.
void pane_header(std::string_view title, bool& closed);

}  // namespace ui
