#pragma once
// A group's dialog launcher: whether it takes clicks and what its tooltip says. A click
// runs the launcher's command like any other, so the pane it opens is the record's.

#include "voru/commands/command_ids.hpp"

#include <string>
#include <string_view>

namespace voru {

// Whether a launcher with this command can be clicked: its command has a record.
bool launcher_is_active(CommandId command);

// The launcher's tooltip, with a line saying so when it does nothing yet.
std::string launcher_tooltip(std::string_view tooltip, CommandId command);

}  // namespace voru
