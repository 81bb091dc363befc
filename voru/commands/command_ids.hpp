#pragma once
// Command identifiers: what every ribbon control, menu item and shortcut row runs, written
// as a lower-case group, a dot and a lower-camel-case name ("format.bold"). The commands
// the program carries out are the records of the registry (command_registry.hpp).

#include <span>
#include <string_view>

namespace voru {

using CommandId = std::string_view;

// Whether `command` has a record in the registry, byte for byte (letter case counts).
bool find_implemented(CommandId command);

// What decides whether a ribbon control is implemented: its command (may be empty), its
// label and the commands of its menu items.
struct ControlCommands {
    CommandId command;
    std::string_view label;
    std::span<const CommandId> item_commands{};
};

// A control is implemented when the command its click runs has a record; when it is one
// of the page-layout menus, whatever its command; or, without a command of its own, when
// one of its menu items runs an implemented command.
bool control_is_implemented(const ControlCommands& control);

}  // namespace voru
