#pragma once
// Splitting the target's start cell: a merged cell comes apart into the grid cells
// it covers, and a plain cell divides its grid column in two.

#include "voru/editor/tables/frame/table_edit_frame.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace voru {

// The merge (across, down or both) the start cell belongs to becomes one plain cell
// per grid column and row, each row keeping its own content in the first; a cell of
// one column in no merge becomes two cells sharing its column's width, the other
// cells over that column widening by one grid column. The caret goes to the first
// new cell.
std::expected<TableEdit, std::string> split_cell_edit(std::string_view table, const TableTarget& target);

}  // namespace voru
