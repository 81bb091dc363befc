#pragma once
// The task pane a group's dialog launcher opens.

#include "voru/commands/command_ids.hpp"
#include "voru/commands/pane_kind.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace voru {

// None for every launcher command but the five that open a pane.
std::optional<PaneKind> launcher_pane(CommandId command);

// Whether a launcher with this command can be clicked: its command is implemented or
// opens a pane.
bool launcher_is_active(CommandId command);

// The launcher's tooltip, with a line saying so when it does nothing yet.
std::string launcher_tooltip(std::string_view tooltip, CommandId command);

}  // namespace voru
