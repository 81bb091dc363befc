#pragma once
// Deleting the rows or the grid columns a table target covers, as edits of the
// table's XML. Everything outside the deleted rows, cells and changed cell properties
// is copied as it was.

#include "voru/editor/tables/frame/table_edit_frame.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace voru {

// The rows from the target's start row to its end row. A vertical merge that begins
// in a deleted row and goes on below it moves its first cell's content down into
// the row below, which starts the merge anew (or ends it when nothing follows).
std::expected<TableEdit, std::string> delete_rows_edit(std::string_view table, const TableTarget& target);

// The grid columns the target's cells cover (in the start row; both corners when the
// range stays in one row). Cells wholly inside them go; cells reaching past them
// narrow.
std::expected<TableEdit, std::string> delete_columns_edit(std::string_view table, const TableTarget& target);

}  // namespace voru
