#pragma once
// What a table command works on: the table block and the two corners of the cells it
// covers, taken from the editor's cell range or else from the caret's cell.

#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <optional>

namespace voru {

struct TableTarget {
    std::size_t block = 0;  // the table's index in the body's blocks
    // Row, and cell index within that row (counting w:tc, not grid columns). The start
    // comes first in (row, cell) order; without a range the end equals it.
    std::size_t start_row = 0;
    std::size_t start_cell = 0;
    std::size_t end_row = 0;
    std::size_t end_cell = 0;
};

// The cell range's corners in (row, cell) order, not as a rectangle; else the caret's
// cell; none when the caret is in no table cell.
std::optional<TableTarget> table_target(const Editor& editor);

}  // namespace voru
