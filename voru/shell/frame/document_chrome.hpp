#pragma once
// The chrome around an open document, drawn inside the top panel from top to bottom: the
// top bar (which may ask the window for full screen), a line, the ribbon strip's row (unless the ribbon is collapsed) and the
// status bar. What its buttons ask of the shell joins the App's requests.

#include "platform/gui_context.hpp"
#include "platform/window.hpp"
#include "voru/shell/app/app.hpp"

namespace voru {

// Does nothing when no document is open.
void document_chrome(App& app, platform::GuiContext& context, platform::WindowFrame& window);

}  // namespace voru
