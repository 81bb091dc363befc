#pragma once
// Assigning a new chord to a shortcut row: while the Customise keyboard window waits
// for one, the next key pressed becomes the row's chord when it is a usable chord that
// no other row has.

#include "voru/shell/app/account_handoff.hpp"
#include "voru/shell/app/app.hpp"

namespace voru {

// Takes this frame's first chord press for the row being assigned, before any widget
// sees it. Escape ends the capture. A refused chord leaves the reason in the window's
// message and the capture goes on. An assigned chord is written to shortcuts.json at
// once. Does nothing unless the window is open and a row is being assigned.
void capture_shortcut(App& app, const GetEnv& getenv);

}  // namespace voru
