/*
 * Wraps a command and label in a temporary control, so the item takes the button executor's own
 * path.
 */
#include "voru/ribbon/menus/menu_routes.hpp"

namespace voru {

bool route_to_command(const ButtonTarget& target, CommandId command, std::string_view label) {
    if (command.empty()) return false;
    RibbonControl as_button;
    as_button.label = label;
    as_button.command = command;
    return run_button_command(target, as_button);
}

}  // namespace voru
