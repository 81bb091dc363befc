#pragma once
// The two colour choosers the panes place in their forms. Both edit a colour the caller
// owns, in place: six upper-case hexadecimal digits (no "#") for every value they
// write, none for the caller's empty choice (automatic, no shading, no border colour:
// what it means is the caller's business). Values the caller puts there may be any
// text; the choosers only show, compare and parse them. Neither touches a document.

#include "platform/text_format.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// A button showing the colour that opens a palette: a button for none labelled
// `none_label`, the theme colours with five tints or shades each, the standard colours
// and a custom hexadecimal entry. `key` keeps two palettes of one form apart. True in
// the frame the user picked a swatch, pressed the none button or used a valid custom
// colour, even when the value stays the same.
bool colour_palette(std::string_view key, std::optional<std::string>& value, std::string_view none_label);

// A compact combo box: "Automatic" (none) and six named colours.
void colour_choice_combo(std::string_view key, std::optional<std::string>& value);

// An opaque colour from the value as the choosers read it: leading "#"s skipped, then
// one or more hexadecimal digits of either case making a number up to FFFFFFFF, red in
// bits 16 to 23, green 8 to 15, blue 0 to 7. None for anything else. Previews of the
// same values use it.
std::optional<platform::Rgba> parse_palette_colour(std::optional<std::string_view> value);

// A 16 by 16 clickable colour square with a hover text of "#" and its digits; true
// when clicked.
bool palette_swatch(platform::Rgba colour, bool selected);

// The palette's theme grid: row 0 the theme colours, rows 1 to 5 their tints (towards
// white) and shades (towards black).
using ThemeGrid = std::array<std::array<platform::Rgba, 10>, 6>;
ThemeGrid theme_grid();

// The colour as six upper-case hexadecimal digits, red first; alpha is left out.
std::string palette_hex(platform::Rgba colour);

}  // namespace ui
