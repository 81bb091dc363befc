/*
 * Searches, sorts and ticks a recipient list in place, working on row indices. Sorting and ticking
 * share compare_cell_values, so cells that tie in a sort also count as equal for ticking, apart
 * from surrounding white space, which only ticking trims.
 */
#include "docx/merge/recipient_tools.hpp"

#include "docx/xml/sort_orders.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace docx {

namespace {

// A column past the row's end reads as an empty cell.
std::string_view cell_of(const std::vector<std::string>& row, std::size_t column) {
    return column < row.size() ? std::string_view(row[column]) : std::string_view();
}

}  // namespace

std::optional<std::size_t> find_recipient(const Recipients& recipients, std::string_view text, std::size_t start) {
    const std::string needle = lower_case(trim_white_space(text));
    if (needle.empty()) return std::nullopt;
    // Ticks are not looked at, so unticked rows are found too. To find the next match, pass the
    // row after the last one found.
    for (std::size_t row = start; row < recipients.rows.size(); ++row)
        for (const std::string& cell : recipients.rows[row])
            if (lower_case(cell).find(needle) != std::string::npos) return row;
    return std::nullopt;
}

void sort_recipients_by_column(Recipients& recipients, std::size_t column, bool descending) {
    std::vector<std::size_t> order(recipients.rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // compare_cell_values puts every number before every other text, so it is a strict
    // weak order even on a column that mixes the two.
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        const auto order_of =
            compare_cell_values(cell_of(recipients.rows[a], column), cell_of(recipients.rows[b], column));
        // Descending flips the comparison instead of reversing the result, so rows with equal
        // cells keep their list order both ways.
        return descending ? order_of > 0 : order_of < 0;
    });
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> ticks;
    rows.reserve(order.size());
    ticks.reserve(order.size());
    for (std::size_t i : order) {
        rows.push_back(std::move(recipients.rows[i]));
        // A row without a tick entry counts as unticked.
        ticks.push_back(i < recipients.ticks.size() && recipients.ticks[i]);
    }
    recipients.rows = std::move(rows);
    recipients.ticks = std::move(ticks);
}

void tick_rows_where(Recipients& recipients, std::size_t column, std::string_view value) {
    const std::string_view wanted = trim_white_space(value);
    // Gives every row an entry before the loop overwrites them all; earlier ticks are not kept.
    recipients.ticks.resize(recipients.rows.size());
    for (std::size_t row = 0; row < recipients.rows.size(); ++row)
        recipients.ticks[row] =
            compare_cell_values(trim_white_space(cell_of(recipients.rows[row], column)), wanted) == 0;
}

}  // namespace docx
