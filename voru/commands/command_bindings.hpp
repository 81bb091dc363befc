#pragma once
// Which command a ribbon control or a drop-down menu item runs, and with what argument.
// Labels are what the user reads; where a control or item is told apart by its label,
// the choice is made here once, in one table from (control, label) to (command,
// argument), and only the argument goes on to the command.

#include "voru/commands/command_ids.hpp"

#include <optional>
#include <string_view>

namespace voru {

struct BoundCommand {
    CommandId id;
    std::string_view argument;
    bool operator==(const BoundCommand&) const = default;
};

// A control is named in the tables by its command, or by its label when it has none.
constexpr std::string_view control_key(CommandId command, std::string_view label) {
    return command.empty() ? label : command;
}

// What a click on a control runs: its own command (with the argument its label names
// where one command serves several controls), or the command a control without one is
// known by; none when that command has no record.
std::optional<BoundCommand> control_binding(CommandId command, std::string_view label);

// What choosing a menu item runs: the command and argument the table gives the item
// of that control, else the item's own command; none when that has no record.
std::optional<BoundCommand> menu_item_binding(std::string_view control, std::string_view label, CommandId item_command);

// The label of the first item of that control's menu the table binds to `bound`; none
// when no item of the table is.
std::optional<std::string_view> menu_item_label(std::string_view control, const BoundCommand& bound);

}  // namespace voru
