#pragma once
// Two small pieces of the list dialogs: the level menu of the number-format field,
// which adds a reference to a level's number, and the tab-stop row of a list level.

#include "docx/xml/units.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace voru {

// Appends "%N", the reference to level N's number, to a number format.
void append_level_reference(std::string& format, unsigned level);

// Rows "Level 1" to "Level {count}"; the chosen one appends its reference to `format`
// and closes the popup. True when a row was chosen.
bool number_format_level_menu(std::string& format, unsigned count);

// A tab position in twips as centimetres (docx::centimetres_to_twips goes the other way).
float tab_stop_centimetres(std::int32_t twips);

// "Add tab stop at", ticked while the level has a number tab: ticking puts the tab at
// the level's left indent, clearing removes it. While there is one, its position
// follows in centimetres (0 to 20, step 0.01), stored back in twentieths of a point
// when changed.
void level_tab_stop_row(std::int32_t left, std::optional<std::int32_t>& tab);

}  // namespace voru
