#pragma once
// The bodies of the page design panes: Watermark, Drop cap and Cover page.

#include "voru/panes/design/design_panes_state.hpp"
#include "voru/panes/pane_context.hpp"

#include <string>

namespace voru {

void watermark_pane(PaneContext& context, DesignPanesState& state);
void drop_cap_pane(PaneContext& context, DesignPanesState& state);
void cover_page_pane(PaneContext& context);

// Today's local date as the cover page writes it: "5 March 2026".
std::string cover_page_date();

}  // namespace voru
