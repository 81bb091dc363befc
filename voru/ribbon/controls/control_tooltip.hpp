#pragma once
// The hover text of a ribbon control: its tooltip, with the shortcut that runs its command,
// or a line saying that the program does not carry it out yet.

#include "voru/ribbon/model/ribbon_records.hpp"

#include <functional>
#include <optional>
#include <string>

namespace voru {

// The chord text of the first default shortcut row that runs a command, after the user's
// overrides: none when no row runs it, an empty text when the user took the row's chord
// away. Until the shortcut table answers it, the chrome passes one that knows no rows.
using CommandChord = std::function<std::optional<std::string>(CommandId command)>;

std::string control_tooltip(const RibbonControl& control, bool enabled, const CommandChord& chord);

}  // namespace voru
