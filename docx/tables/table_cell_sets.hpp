#pragma once
// The cells the table tools' cell commands work on: a selection of cells as an ordered
// set, and the contents of the cells a deletion keeps, one per remaining row.

#include "docx/tables/table_grid.hpp"

#include <cstddef>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// The positions as a set ordered by row, then cell, each once. Fails when the list is
// empty or a position names no cell of the rows.
std::expected<std::vector<CellPos>, std::string> collect_cell_set(std::span<const GridRow> rows,
                                                                  std::span<const CellPos> positions);

// The content texts of the cells `cells[p]` of rows `base_row + p`, skipping the rows
// in `skipped_rows` (ascending). Every cell named in a row that is not skipped must
// exist. The texts are slices of `table`, the grid's source.
std::vector<std::string_view> kept_row_cells(std::string_view table, std::span<const GridRow> rows,
                                             std::span<const std::size_t> cells, std::size_t base_row,
                                             std::span<const std::size_t> skipped_rows);

}  // namespace docx
