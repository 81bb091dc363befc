#pragma once
// The ready-made tables of the Quick tables menu: a week calendar, a tabular list and
// a double list, inserted after the block that holds the caret.

#include "voru/editor/core/editor.hpp"

#include <string_view>

namespace voru {

// Inserts the table named "calendar", "tabular" or "double" right after the caret's
// block (after the whole table when the caret is in one; after the first block without
// a caret), then an empty paragraph, and puts the caret in its first cell. Any other
// name is refused in the status message.
void insert_quick_table(Editor& editor, std::string_view name);

}  // namespace voru
