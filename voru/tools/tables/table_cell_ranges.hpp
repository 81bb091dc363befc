#pragma once
// The cells a table command over a cell range touches.

#include "docx/tables/table_grid.hpp"
#include "voru/tools/tables/table_target.hpp"

#include <string_view>
#include <vector>

namespace voru {

// Within one row the cells between the two corners; over several rows every cell of
// each row from the start row to the end row. A table that does not read, or rows
// past its end, give no cells for those rows.
std::vector<docx::CellPos> table_cells_in_range(std::string_view table, const TableTarget& target);

}  // namespace voru
