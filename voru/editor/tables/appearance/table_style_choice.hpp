#pragma once
// A table style chosen for the table at the caret or the cell range: the built-in
// definition added to the styles part when the document lacks it, then the style set
// on the table, the caret kept in its cell.

#include "voru/editor/core/editor.hpp"

#include <string_view>

namespace voru {

// Adds the built-in definition of `id` when the document lacks it, then writes a
// w:tblStyle of `id` into the target table as one undo step (none when the table
// already has it). Refusals are left as the editor's status message.
void choose_table_style(Editor& editor, std::string_view id);

}  // namespace voru
