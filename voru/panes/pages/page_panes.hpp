#pragma once
// The bodies of the Page setup, Page borders and Header and footer panes: each acts on
// the section that holds the caret.

#include "voru/panes/pane_context.hpp"

namespace voru {

void page_setup_pane(PaneContext& context);
void page_borders_pane(PaneContext& context);
void header_footer_pane(PaneContext& context);

}  // namespace voru
