#pragma once
// The bodies of the Search commands, Document properties, Restrict editing and Recover
// panes.

#include "voru/panes/pane_context.hpp"

namespace voru {

void command_search_pane(PaneContext& context);
void document_properties_pane(PaneContext& context);
void restrict_editing_pane(PaneContext& context);
void recover_pane(PaneContext& context);

}  // namespace voru
