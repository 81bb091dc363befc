#pragma once
// The closing of drop-down menus, settled once a frame before anything is drawn: Escape
// closes the innermost menu, and a click outside every menu closes them all in time for
// the click to act where it landed.

namespace ui {

// Closes menus for this frame's Escape press (which it takes) or for a click that lands
// outside every open menu and outside the window the menus were opened from (a click on
// the control that opened a menu only closes it, as before). Modal windows stay.
void settle_open_menus();

}  // namespace ui
