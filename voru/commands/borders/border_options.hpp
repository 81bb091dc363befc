#pragma once
// The border options the border commands take as their argument ("top", "all"), as
// the borders menus' items bind them.

#include "voru/commands/command_bindings.hpp"
#include "voru/editor/format/borders/border_option.hpp"

#include <optional>
#include <string_view>

namespace voru {

// "none", "top", "bottom", "left", "right", "outside", "all", "inside",
// "inside-horizontal" or "inside-vertical"; none for any other text.
std::optional<BorderOption> border_option_named(std::string_view argument);

// The option a bound command runs when it is a border command (paragraph or table
// borders) with an option as its argument; none for any other.
std::optional<BorderOption> border_option_of(const BoundCommand& bound);

}  // namespace voru
