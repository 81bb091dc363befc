#pragma once
// Changing the letter case of the selected text in place. Every change maps one
// character to one character, so runs keep their formatting and their boundaries and
// offsets stay valid. At a collapsed caret the word around it is selected first.

#include "voru/editor/core/editor.hpp"

#include <string_view>

namespace voru {

// The character's full upper-case (or lower-case) mapping in the root locale; the
// character itself when that mapping is longer than one character (upper-case ß).
char32_t case_map_char(char32_t c, bool upper);

// Selects the word that the collapsed caret is in or touches; nothing when neither
// neighbour of the caret belongs to a word.
void select_word_at_caret(Editor& editor);

// Modes: "upper", "lower", "capitalise" (each word), "toggle"; any other text gives
// sentence case. One undo step; the selection stays as it was.
void change_case(Editor& editor, std::string_view mode);

// The next case for what the text already is: upper case becomes lower, lower case
// becomes capitalised, anything else upper. Text without letters is left alone.
void cycle_change_case(Editor& editor);

}  // namespace voru
