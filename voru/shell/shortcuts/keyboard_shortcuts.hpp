#pragma once
// The customisable keyboard shortcuts in the frame: assigning a chord while the
// Customise keyboard window asks for one, otherwise running the rows whose chords
// were pressed.

#include "voru/shell/app/account_handoff.hpp"
#include "platform/gui_context.hpp"
#include "voru/shell/app/app.hpp"

namespace voru {

// The capture while the Customise keyboard window waits for a chord; otherwise, with
// the window closed, the dispatch of this frame's presses to the shortcut rows. Runs
// before the fixed keys and every widget of the frame read the keyboard: a chord being
// captured does nothing else (Ctrl+S does not save), and the page view never also acts
// on a press a shortcut took (Alt+Shift+Up would otherwise extend the selection and
// then move the paragraph it reached). The user's chords are read from the settings
// folder `getenv` gives the first time, and a captured chord is written there.
void keyboard_shortcuts(App& app, platform::GuiContext& context, const GetEnv& getenv);

}  // namespace voru
