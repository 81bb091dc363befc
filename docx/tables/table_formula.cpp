/*
 * Lists cell positions along a column or a row of a table, in either direction, and turns a
 * computed number into text. The column collectors ask each row for the cell covering a grid
 * column, so a wide cell is found from any column it spans. The row collectors only count indices
 * and look at no table, so their caller keeps the bounds within the row.
 */
#include "docx/tables/table_formula.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace docx {

namespace {

// The first cell of the row whose grid columns cover `column`.
std::optional<std::size_t> cell_covering(const GridRow& row, std::uint64_t column) {
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const GridCell& cell = row.cells[i];
        // The first test guards the unsigned subtraction, which would wrap for a cell starting
        // past `column`. A cell at column 2 with span 3 covers 4, as 4 - 2 is below 3.
        if (cell.grid_col <= column && column - cell.grid_col < cell.grid_span) return i;
    }
    return std::nullopt;
}

void add_cell_covering(std::vector<CellPos>& cells, std::span<const GridRow> rows, std::size_t row,
                       std::uint64_t column) {
    if (const auto cell = cell_covering(rows[row], column)) cells.push_back({row, *cell});
}

// Plain decimal digits of a finite value, fixed-point with `decimals` places.
std::string fixed(double value, int decimals) {
    // A double has at most 309 integer digits.
    char buffer[400];
    // Sign, 309 digits, point and ten decimals make 321 characters, so both precisions used here
    // fit.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::vector<CellPos> collect_column_cells_up(std::span<const GridRow> rows, std::uint64_t column, std::size_t from,
                                             std::size_t to) {
    std::vector<CellPos> cells;
    // The counter stays one above the row it names, so the unsigned loop can end after row 0.
    for (std::size_t row = std::min(to, rows.size()); row > from; --row)
        add_cell_covering(cells, rows, row - 1, column);
    return cells;
}

std::vector<CellPos> collect_column_cells_down(std::span<const GridRow> rows, std::uint64_t column, std::size_t from,
                                               std::size_t to) {
    std::vector<CellPos> cells;
    for (std::size_t row = from; row < std::min(to, rows.size()); ++row) add_cell_covering(cells, rows, row, column);
    return cells;
}

std::vector<CellPos> row_refs_desc(std::size_t row, std::size_t from, std::size_t to) {
    std::vector<CellPos> cells;
    for (std::size_t cell = to; cell > from; --cell) cells.push_back({row, cell - 1});
    return cells;
}

std::vector<CellPos> row_refs_asc(std::size_t row, std::size_t from, std::size_t to) {
    std::vector<CellPos> cells;
    for (std::size_t cell = from; cell < to; ++cell) cells.push_back({row, cell});
    return cells;
}

std::string format_formula_result(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const double whole = std::round(value);
    // Rounding -1e-12 gives negative zero, which equals 0 here but would print as "-0".
    if (std::fabs(value - whole) < 1e-9) return whole == 0 ? "0" : fixed(whole, 0);
    std::string text = fixed(value, 10);
    // The search stops at the point at the latest, so integer zeros survive: 10.5000000000 becomes
    // 10.5.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

}  // namespace docx
