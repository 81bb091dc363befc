#pragma once
// The window's panels: the top panel (the document's chrome, or the exit bar of read and
// focus mode) and the central area with the page views.

#include "platform/gui_context.hpp"
#include "platform/window.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/shell/app/account_handoff.hpp"
#include "voru/shell/app/app.hpp"

#include <optional>

namespace voru {

// The central area's fill; the panels' stroke is ui::kPanelStroke.
inline constexpr ImU32 kCentralAreaFill = IM_COL32(0xF8, 0xFA, 0xFC, 0xFF);
using ui::kPanelStroke;

// The top panel of an open document: the document's chrome, or in read and focus mode
// the exit bar. Returns its height in points.
float top_panel(App& app, platform::GuiContext& context, platform::WindowFrame& window);

// The side pane of an open document below the top panel, while a pane is chosen: a
// resizable panel on the right. Returns its width in points (0 when not shown).
float side_pane(App& app, platform::GuiContext& context, float top);

// Everything below the top panel and left of the side pane: the page view (two side by
// side in split view) of an open document, the home screen without one. A page view's
// message becomes the status text (in split view the left half's wins). The Home screen's
// account panel reads the server address from `getenv` and keeps sign-ins in `store`.
void central_area(platform::GuiContext& context, App& app, platform::WindowFrame& frame, float top, float right,
                  const GetEnv& getenv, platform::CredentialStore* store);


}  // namespace voru
