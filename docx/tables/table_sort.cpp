#include "docx/tables/table_sort.hpp"

#include "docx/xml/sort_orders.hpp"
#include "docx/xml/unicode_case.hpp"

#include <algorithm>
#include <compare>
#include <variant>

namespace docx {

namespace {

// The text of the row's first cell covering the sort column; empty when the row, the
// cell or its text is missing.
std::string_view row_key_text(const TableSortContext& context, std::size_t row) {
    if (row >= context.grid.rows.size()) return {};
    const std::vector<GridCell>& cells = context.grid.rows[row].cells;
    const auto covers = [&](const GridCell& cell) {
        return cell.grid_col <= context.column && context.column - cell.grid_col < cell.grid_span;
    };
    const auto cell = std::ranges::find_if(cells, covers);
    if (cell == cells.end() || row >= context.texts.size()) return {};
    const auto index = static_cast<std::size_t>(cell - cells.begin());
    const std::vector<std::string>& texts = context.texts[row];
    return index < texts.size() ? std::string_view(texts[index]) : std::string_view();
}

// A row's sort key: a number, or the lower-case text. Variant order puts every number
// before every text; numbers are never NaN, so the order is total.
using SortKey = std::variant<double, std::string>;

SortKey row_key(const TableSortContext& context, std::size_t row) {
    const std::string_view text = row_key_text(context, row);
    if (const auto number = parse_sort_number(text)) return *number;
    return lower_case(text);
}

}  // namespace

bool compare_table_sort_rows(const TableSortContext& context, bool descending, std::size_t a, std::size_t b) {
    const SortKey key_a = row_key(context, a);
    const SortKey key_b = row_key(context, b);
    return descending ? key_b < key_a : key_a < key_b;
}

}  // namespace docx
