#pragma once
// The cells a table command over a cell range touches.

#include "docx/tables/table_grid.hpp"
#include "voru/editor/tables/frame/table_target.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

// Within one row the cells between the two corners (up to the row's last cell); over
// several rows every cell of each row from the start row to the end row. A table that
// does not read gives the start cell alone; a row past its end gives its cell 0, which
// the commands then refuse as missing.
std::vector<docx::CellPos> table_cells_in_range(std::string_view table, const TableTarget& target);

// The table's XML with one w:tcPr child set (or removed, without `child`) in every
// cell of the target, the rest of each w:tcPr as it was; the refusal of the first
// cell that is not there, or of a table that does not read.
std::expected<std::string, std::string> set_cells_tcpr_child(std::string_view table, const TableTarget& target,
                                                             std::string_view name,
                                                             std::optional<std::string_view> child);

// The cell's w:tcPr as written; empty when it has none.
std::string_view cell_tcpr(std::string_view table, const docx::GridCell& cell);

// The sum of the grid widths of the columns the cell spans, clipped at the grid's end.
std::int64_t spanned_width(std::span<const std::int64_t> widths, const docx::GridCell& cell);

}  // namespace voru
