#pragma once
// The row order of the table sort command.

#include "docx/tables/table_grid.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// What a row comparison reads: the table's grid, the grid column sorted on, and the
// cell texts by row and cell index (as table_cell_texts gives them).
struct TableSortContext {
    const TableGrid& grid;
    std::uint64_t column = 0;
    std::span<const std::vector<std::string>> texts;
};

// True when row `a` sorts before row `b`. A row's key is the text of its first cell
// covering the sort column (empty without one). Numbers come first, by value; other
// texts follow, compared by their lower-case forms byte by byte. `descending`
// reverses the whole order. Equal keys give false both ways, so a stable sort keeps
// their rows in table order; the order is a strict weak one, fit for std::stable_sort.
bool compare_table_sort_rows(const TableSortContext& context, bool descending, std::size_t a, std::size_t b);

}  // namespace docx
