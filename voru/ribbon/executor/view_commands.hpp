#pragma once
// The buttons that change how the document is shown (the View tab, the outline view's
// display switches and the table gridlines): view values of the editor, no undo step.

#include "voru/commands/command_ids.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/ribbon/ribbon_state.hpp"

namespace voru {

inline constexpr float kMinButtonZoom = 0.5f;
inline constexpr float kMaxButtonZoom = 3.0f;

// Zoom in or out by a tenth, rounded to tenths and kept within the buttons' range.
float stepped_zoom(float zoom, bool in);

// Runs `command` when it is a view command; whether it was one.
bool run_view_command(RibbonState& ribbon, Editor& editor, CommandId command);

}  // namespace voru
