#pragma once
// Deleting single cells of a table and closing the gap, either by moving the rest of
// each row left (the row then ends in empty grid columns) or by moving the cells below
// up within their column (the column then ends in blank cells).

#include "voru/editor/tables/frame/table_edit_frame.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace voru {

enum class CellShift : bool { Left, Up };

inline constexpr std::string_view kCellsInVerticalMerge =
    "Some of these cells are merged with the cells above or below them. Split them first.";

// Shifting left deletes the target's cells; a row losing all of them goes whole, any
// other row gets a w:gridAfter for the grid columns it lost. Shifting up moves the
// contents of the cells below each deleted cell up its column; every cell keeps its
// own properties and the table keeps its shape. The caret goes to the target's start.
std::expected<TableEdit, std::string> delete_cells_edit(std::string_view table, const TableTarget& target,
                                                        CellShift shift);

}  // namespace voru
