#pragma once
// The body of the Link pane.

#include "voru/panes/links/link_pane_state.hpp"
#include "voru/panes/pane_context.hpp"

namespace voru {

// The link at the caret with "Remove link" (and "Open link" for a web or mail address),
// the address and text fields with "Insert link", and a button per bookmark that links
// to it.
void link_pane(PaneContext& context, LinkPaneState& state);

}  // namespace voru
