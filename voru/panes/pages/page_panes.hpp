#pragma once
// The bodies of the Page setup, Page borders and Header and footer panes: each acts on
// the section that holds the caret.

#include "voru/panes/pages/page_panes_state.hpp"
#include "voru/panes/pane_context.hpp"

namespace voru {

void page_setup_pane(PaneContext& context, PagePanesState& state);
void page_borders_pane(PaneContext& context, PagePanesState& state);
void header_footer_pane(PaneContext& context, PagePanesState& state);

}  // namespace voru
