#pragma once
// The bodies of the Comments pane and the Changes pane.

#include "voru/panes/pane_context.hpp"
#include "voru/panes/review/review_panes_state.hpp"

namespace voru {

void comments_pane(PaneContext& context, ReviewPanesState& state);
void changes_pane(PaneContext& context);

}  // namespace voru
