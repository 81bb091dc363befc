#pragma once
// The chrome around an open document, drawn inside the top panel from top to bottom: the
// top bar (which may ask the window for full screen), a line, the ribbon strip's row (unless the ribbon is collapsed) and the
// status bar. Between the ribbon and the status bar it carries out the oldest request
// that commands made of the shell.

#include "platform/gui_context.hpp"
#include "platform/window.hpp"
#include "voru/shell/app/account_handoff.hpp"
#include "voru/shell/app/app.hpp"

namespace voru {

// Does nothing when no document is open.
void document_chrome(App& app, platform::GuiContext& context, platform::WindowFrame& window, const GetEnv& getenv);

}  // namespace voru
