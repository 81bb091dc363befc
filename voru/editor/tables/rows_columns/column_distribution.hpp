#pragma once
// Giving every grid column of a table the same width: the grid's total shared out
// evenly, each cell's width the sum of the columns it spans.

#include "voru/editor/tables/frame/table_edit_frame.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace voru {

// The whole table, whatever the target; the caret stays at the target's start. A
// fraction of a twip left over is dropped, so no column is wider than another.
std::expected<TableEdit, std::string> distribute_columns_edit(std::string_view table, const TableTarget& target);

}  // namespace voru
