#pragma once
// The bodies of the Find and Replace pane (one body; Replace adds its field and buttons),
// the Go to pane and the Navigation pane.

#include "voru/panes/pane_context.hpp"
#include "voru/panes/search/search_panes_state.hpp"

namespace voru {

void find_pane(PaneContext& context, SearchPanesState& state);
void go_to_pane(PaneContext& context, SearchPanesState& state);
void navigation_pane(PaneContext& context);

}  // namespace voru
