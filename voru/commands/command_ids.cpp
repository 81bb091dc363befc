/*
 * Tells whether an id or a whole ribbon control can be carried out, by asking the registry and the
 * control bindings.
 */
#include "voru/commands/command_ids.hpp"

#include "voru/commands/command_bindings.hpp"
#include "voru/commands/command_registry.hpp"
#include "voru/commands/arguments/page_layout_labels.hpp"

#include <algorithm>

namespace voru {

bool find_implemented(CommandId command) { return find_command(command) != nullptr; }

bool control_is_implemented(const ControlCommands& control) {
    if (control_binding(control.command, control.label) || is_page_layout_menu_label(control.label)) return true;
    // A control whose own command has no record stays unimplemented, even when its menu items
    // would run.
    if (!control.command.empty()) return false;
    return std::ranges::any_of(control.item_commands, find_implemented);
}

}  // namespace voru
