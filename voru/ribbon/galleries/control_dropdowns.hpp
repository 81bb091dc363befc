#pragma once
// The drop-downs drawn under their ribbon controls: the font, size and style galleries,
// the insert-table drop-down, the picture size fields and the table-style gallery. A click on the control opens its
// drop-down, another click closes it.

#include "voru/ribbon/controls/control_state.hpp"
#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/ribbon/model/ribbon_records.hpp"

namespace voru {

// Whether a click on the control opens one of these drop-downs instead of running
// its command.
bool opens_gallery_dropdown(const RibbonControl& control);

// Call right after the control was drawn, with whether it was clicked this frame:
// opens or closes its drop-down and draws it below the control while it is open.
// True when the drop-down acted.
bool gallery_dropdown(const RibbonControl& control, bool clicked, const ButtonTarget& target,
                      const ControlState& control_state);

}  // namespace voru
