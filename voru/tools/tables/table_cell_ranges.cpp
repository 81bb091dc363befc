/*
 * Turns a table target into the list of cell positions a command works on.
 */
#include "voru/tools/tables/table_cell_ranges.hpp"

#include <algorithm>

namespace voru {

std::vector<docx::CellPos> table_cells_in_range(std::string_view table, const TableTarget& target) {
    std::vector<docx::CellPos> cells;
    if (target.start_row == target.end_row) {
        // The corners may come in either order: start cell 3 and end cell 1 give cells 1, 2 and 3.
        // The table is not parsed here, so these positions are not checked against it.
        const auto [low, high] = std::minmax(target.start_cell, target.end_cell);
        for (std::size_t cell = low; cell <= high; ++cell) cells.push_back({target.start_row, cell});
        return cells;
    }
    const auto grid = docx::TableGrid::parse(table);
    if (!grid) return cells;
    for (std::size_t row = target.start_row; row <= target.end_row && row < grid->rows.size(); ++row)
        for (std::size_t cell = 0; cell < grid->rows[row].cells.size(); ++cell) cells.push_back({row, cell});
    return cells;
}

}  // namespace voru
