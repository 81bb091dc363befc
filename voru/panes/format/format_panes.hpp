#pragma once
// The bodies of the Paragraph settings and Font panes.

#include "voru/panes/format/paragraph_pane_values.hpp"
#include "voru/panes/pane_context.hpp"

namespace voru {

void paragraph_settings_pane(PaneContext& context, ParagraphPaneValues& state);
void font_pane(PaneContext& context);

}  // namespace voru
