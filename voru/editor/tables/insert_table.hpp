#pragma once
// The insert-table command: a new empty bordered table after the caret's block.

#include "voru/editor/core/editor.hpp"

#include <cstddef>

namespace voru {

// Inserts a table of `rows` by `columns` empty cells (each count kept in 1..63) after
// the block that holds the caret (after the caret's table when it is in a cell),
// sharing the section's text width equally between the columns, with an empty
// paragraph after it when no paragraph follows; the caret goes into its first cell.
// One undo step; nothing without a caret.
void insert_new_table(Editor& editor, std::size_t rows, std::size_t columns);

}  // namespace voru
