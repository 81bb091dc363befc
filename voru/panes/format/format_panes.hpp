#pragma once
// The bodies of the Paragraph settings and Font panes.

#include "voru/panes/pane_context.hpp"

namespace voru {

void paragraph_settings_pane(PaneContext& context);
void font_pane(PaneContext& context);

}  // namespace voru
