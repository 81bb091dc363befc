#pragma once
// Sorting table rows: the sorted order of a range of rows, and the edits that move
// whole w:tr elements into that order in one pass over the table text.

#include "docx/tables/table_grid.hpp"
#include "docx/tables/table_sort.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace docx {

// The row indices `rows` (in table order) sorted stably by the context's column;
// rows that compare equal keep their order.
std::vector<std::size_t> sorted_row_order(const TableSortContext& context, bool descending,
                                          std::vector<std::size_t> rows);

// A walk over a sorted order: place `base` + p receives row `order[p]`. Every index
// must name a row of `grid`.
struct MovedRows {
    const TableGrid& grid;
    std::span<const std::size_t> order;
    std::size_t base = 0;
    std::size_t position = 0;
};

// The next edit replacing a row with a copy of the row that moves there; rows that
// stay in place give none. Empty at the end of the order. Apply all edits together
// with apply_xml_edits on the grid's text.
std::optional<XmlEdit> moved_rows_next(MovedRows& state);

}  // namespace docx
