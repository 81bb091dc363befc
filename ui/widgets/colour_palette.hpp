#pragma once
// A colour button that opens a palette: the document theme's colours with lighter and
// darker shades, the standard colours, a custom value in hexadecimal, and a choice
// for no colour with its own label.

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// `colour` holds six upper-case hexadecimal digits or none. True in the frame the user
// changed it, which is then stored in place.
bool colour_palette(std::string_view id, std::optional<std::string>& colour, std::string_view none_label);

}  // namespace ui
