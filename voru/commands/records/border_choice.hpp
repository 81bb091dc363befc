#pragma once
// The border split buttons repeat the last choice of their menu.

#include "voru/commands/command_memory.hpp"

#include <string_view>

namespace voru {

// `choice` when it names a border option (it is remembered for `button`), else the
// option last remembered for it: "All borders" for "table.borders" and "Bottom border"
// for any other button when none was.
std::string_view border_choice(const CommandMemory& memory, std::string_view button, std::string_view choice);

}  // namespace voru
