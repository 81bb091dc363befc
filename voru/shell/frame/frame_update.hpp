#pragma once
// The App's per-frame update: the program's main loop, run by the window once a frame.

#include "platform/credential_store.hpp"
#include "platform/gui_context.hpp"
#include "platform/window.hpp"
#include "voru/shell/app/account_handoff.hpp"
#include "voru/shell/app/app.hpp"

namespace voru {

// What the update takes from outside the App.
struct FrameServices {
    GetEnv getenv;
    platform::CredentialStore* store = nullptr;  // none: no credential store on this system
};

// One frame: the test modes, account results, the fixed keys, the keyboard shortcuts and
// the close request, the window title, the settings windows, the options, the read-aloud
// child, then the window's panels and the documents handed over by other parts of the
// program. Asks the window for a repaint only while something is pending, and at once
// after a frame a dialog held up.
void update_frame(App& app, platform::GuiContext& context, platform::WindowFrame& frame, const FrameServices& services);

}  // namespace voru
