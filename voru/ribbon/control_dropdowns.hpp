#pragma once
// The drop-downs that two ribbon controls open in place of a command: the picture size
// fields of "picture.size" and the table-style gallery of "table.style". A click on
// the control opens its drop-down (a second click closes it); it is drawn every frame
// while open.

#include "voru/editor/core/editor.hpp"
#include "voru/ribbon/ribbon_records.hpp"
#include "voru/ribbon/ribbon_state.hpp"

namespace voru {

// Opens or closes the drop-down of the clicked control; false for a control without one.
bool toggle_control_dropdown(const RibbonControl& control, RibbonState& ribbon, const Editor& editor);

// Draws the open drop-down, if any; true when it acted (a style chosen, a size applied).
bool control_dropdown(RibbonState& ribbon, Editor& editor);

}  // namespace voru
