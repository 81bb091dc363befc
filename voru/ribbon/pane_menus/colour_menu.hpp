#pragma once
// The small colour menu of the panes: "Automatic" and the font colours, over a colour
// of six hexadecimal digits or none for automatic.

#include <optional>
#include <string>

namespace voru {

// A combo box with widget id `id` showing the colour; true when one was chosen.
bool small_colour_menu(const char* id, std::optional<std::string>& colour);

}  // namespace voru
