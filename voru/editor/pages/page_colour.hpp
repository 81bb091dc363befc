#pragma once
// The page colour: the document's w:background, first child of w:document, with the
// setting that shows it.

#include "voru/editor/core/editor.hpp"

#include <string_view>

namespace voru {

// Gives the pages the colour `value` (six hexadecimal digits, "#" allowed), or takes
// the colour away when `value` is empty; a value that is no colour does nothing. One
// undo step brings back the body and the settings as they were.
void set_page_colour(Editor& editor, std::string_view value);

}  // namespace voru
