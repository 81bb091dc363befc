#pragma once
// A menu item whose action is a command the button executor already runs (a pane, a
// paste, a table or list command): it runs as that command's button would.

#include "voru/ribbon/executor/button_executor.hpp"

#include <string_view>

namespace voru {

// Runs `command` with the item's label as its choice; false for an empty command.
bool route_to_command(const ButtonTarget& target, CommandId command, std::string_view label);

}  // namespace voru
