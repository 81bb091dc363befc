#pragma once
// The panes that look the document over and offer to clean it up: Accessibility,
// Info and the Style inspector. Each finds what it shows afresh every frame and keeps
// nothing between frames.

#include "voru/panes/pane_context.hpp"

namespace voru {

void accessibility_pane(PaneContext& context);
void info_pane(PaneContext& context);
void style_inspector_pane(PaneContext& context);

}  // namespace voru
