#pragma once
// Changes to a table's shape: a new row above or below a row, a new column left or
// right of a cell, and merging a rectangle of cells. Each takes one w:tbl text and
// returns the new text, or the sentence telling the user why it cannot be done. None
// of them writes tracked-change markup, and a row or cell copied as a model for a new
// one leaves its tracked-change marks behind.

#include "docx/tables/table_grid.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <expected>
#include <string>
#include <string_view>

namespace docx {

inline constexpr std::string_view kRowsSkipColumns =
    "Some rows in this table skip columns, so its columns cannot change here. Its text can still be edited.";

// A table wider than this is not a real one: rewriting its grid column by column would
// write without bound, and a merged cell's span could be written past what readers take.
inline constexpr std::uint64_t kMaxGridColumns = 4096;

// The width a table's grid shares out when its own grid gives no total, in twips.
inline constexpr std::int64_t kDefaultTableWidth = 9026;

// A new row like row `row` above it, or below it with `below`: the same row and cell
// properties, each cell holding one empty paragraph like its first. A new cell
// continues a vertical merge that runs through the place it is inserted at.
std::expected<std::string, std::string> insert_table_row(std::string_view table, std::size_t row, bool below);

// A new grid column left of the cell, or right of it with `after`. All columns get
// equal widths of the table's old total; a cell spanning across the new column widens
// to cover it, and every other row gets a new cell modelled on its neighbour.
std::expected<std::string, std::string> insert_table_column(std::string_view table, std::size_t row, std::size_t cell,
                                                            bool after);

// Merges the rectangle of cells that two corner cells (in any order) span, vertical
// merges included, into one cell per row, spanning the rectangle's width and merged
// down its rows; the top one holds the contents of all cells that have any.
std::expected<std::string, std::string> merge_table_cells(std::string_view table, CellPos first, CellPos second);

// Sets (or removes, without `child`) one child of a w:tcPr in schema order.
std::string set_tcpr_child(std::string_view tcpr, std::string_view name, std::optional<std::string_view> child);
// The w:tcPr with w:gridSpan written for `span` (removed when it is below 2).
std::string with_grid_span(std::string_view tcpr, std::uint64_t span);
// The w:tcPr with a w:tcW of `width` twips.
std::string with_tcw(std::string_view tcpr, std::int64_t width);

// The w:tcPr (possibly empty) without the marks of tracked cell insertion, deletion,
// merging and property changes; empty when nothing else was in it.
std::string clear_tracked_cell_marks(std::string_view tcpr);

// An empty paragraph with the properties of the first paragraph of a cell's content
// (its style, alignment, numbering and mark formatting), without tracked-change marks.
std::string blank_paragraph_like(std::string_view content);

}  // namespace docx
