#pragma once
// The bodies of the Search commands, Document properties, Restrict editing and Recover
// panes.

#include "voru/panes/pane_context.hpp"
#include "voru/panes/settings/settings_panes_state.hpp"

namespace voru {

void command_search_pane(PaneContext& context, SettingsPanesState& state);
void document_properties_pane(PaneContext& context, SettingsPanesState& state);
void restrict_editing_pane(PaneContext& context, SettingsPanesState& state);
void recover_pane(PaneContext& context, SettingsPanesState& state);

}  // namespace voru
