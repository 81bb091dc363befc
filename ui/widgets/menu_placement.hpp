#pragma once
// Where a drop-down menu opens: under the control that opens it, and inside the window.

#include <imgui.h>

namespace ui {

// Places the popup `popup` under the item drawn last, their left edges lined up; where
// the window has no room for the menu there, it opens with its right edge on the item's
// right edge, or above the item. Call it just before the popup's Begin in every frame
// while it is open: the menu's size is the one it had in the frame before.
void place_menu_under_item(ImGuiID popup);

}  // namespace ui
