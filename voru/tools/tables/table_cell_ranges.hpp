#pragma once
// The cells a table command over a cell range touches.

#include "docx/tables/table_grid.hpp"
#include "voru/tools/tables/table_target.hpp"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace voru {

// Within one row the cells between the two corners (up to the row's last cell); over
// several rows every cell of each row from the start row to the end row. A table that
// does not read gives the start cell alone; a row past its end gives its cell 0, which
// the commands then refuse as missing.
std::vector<docx::CellPos> table_cells_in_range(std::string_view table, const TableTarget& target);

// The cell's w:tcPr as written; empty when it has none.
std::string_view cell_tcpr(std::string_view table, const docx::GridCell& cell);

// The sum of the grid widths of the columns the cell spans, clipped at the grid's end.
std::int64_t spanned_width(std::span<const std::int64_t> widths, const docx::GridCell& cell);

}  // namespace voru
