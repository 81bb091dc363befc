/*
 * Picks the border option for a split button: a named argument wins and is remembered, then the
 * remembered label is resolved back through the menu table, then `first`.
 */
#include "voru/commands/borders/border_choice.hpp"

#include "voru/commands/borders/border_options.hpp"
#include "voru/commands/command_bindings.hpp"

#include <string>

namespace voru {

BorderOption border_choice(const CommandMemory& memory, CommandId button, std::string_view argument,
                           BorderOption first) {
    if (const std::optional<BorderOption> chosen = border_option_named(argument)) {
        // An option without an item in this button's menu, such as "inside-horizontal" for
        // para.borders, is returned but leaves the memory as it was.
        if (const std::optional<std::string_view> label = menu_item_label(button, {button, argument}))
            memory.border_choices.insert_or_assign(std::string(button), std::string(*label));
        return *chosen;
    }
    if (const auto found = memory.border_choices.find(button); found != memory.border_choices.end())
        if (const std::optional<BoundCommand> bound = menu_item_binding(button, found->second, {}))
            if (const std::optional<BorderOption> remembered = border_option_of(*bound)) return *remembered;
    return first;
}

}  // namespace voru
