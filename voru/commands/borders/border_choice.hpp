#pragma once
// The border split buttons repeat the last choice of their menu.

#include "voru/commands/command_ids.hpp"
#include "voru/commands/command_memory.hpp"
#include "voru/editor/format/borders/border_option.hpp"

#include <string_view>

namespace voru {

// The option `argument` names ("top"), remembered for `button` by the label of its
// menu's item; without one, the option last remembered for it, else `first`.
BorderOption border_choice(const CommandMemory& memory, CommandId button, std::string_view argument,
                           BorderOption first);

}  // namespace voru
