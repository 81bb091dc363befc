#pragma once
// Which ribbon buttons still run while the document may not be edited: those that
// only look, move, copy or open something.

#include "voru/commands/command_ids.hpp"
#include "voru/editor/core/editor.hpp"

#include <optional>
#include <string_view>

namespace voru {

// Why the button of `command` may not run now; none when it may. Under comments-only
// protection the comment buttons run; an empty command (a control run by its label)
// is refused like any edit.
std::optional<std::string_view> button_refusal(const Editor& editor, CommandId command);

}  // namespace voru
