#pragma once
// The table side of the formula command: which cells the words ABOVE, BELOW, LEFT
// and RIGHT name, and how a computed value is written into a cell.

#include "docx/tables/table_grid.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace docx {

// For each row from `to` - 1 down to `from`, the first cell covering grid column
// `column`; rows without one, or past the last row, are skipped. Nearest row first.
std::vector<CellPos> collect_column_cells_up(std::span<const GridRow> rows, std::uint64_t column, std::size_t from,
                                             std::size_t to);
// The same for rows `from` up to `to` - 1.
std::vector<CellPos> collect_column_cells_down(std::span<const GridRow> rows, std::uint64_t column, std::size_t from,
                                               std::size_t to);

// Cells `to` - 1 down to `from` of one row; empty unless `from` is below `to`.
std::vector<CellPos> row_refs_desc(std::size_t row, std::size_t from, std::size_t to);
// Cells `from` up to `to` - 1 of one row.
std::vector<CellPos> row_refs_asc(std::size_t row, std::size_t from, std::size_t to);

// A value within 1e-9 of a whole number as that number in plain digits ("0", never
// "-0"); otherwise ten decimals with trailing zeros and point removed. Not a number
// and infinities are "NaN", "inf" and "-inf".
std::string format_formula_result(double value);

}  // namespace docx
