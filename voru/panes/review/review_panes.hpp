#pragma once
// The bodies of the Comments pane and the Changes pane.

#include "voru/panes/pane_context.hpp"

namespace voru {

void comments_pane(PaneContext& context);
void changes_pane(PaneContext& context);

}  // namespace voru
