#include "docx/tables/table_sort.hpp"

#include "docx/xml/numbers.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <array>
#include <compare>
#include <variant>

namespace docx {

namespace {

// Currency and grouping marks a cell may carry around its number.
constexpr std::array<std::string_view, 6> kIgnoredMarks = {" ", "$", "%", ",", "\u00A3", "\u20AC"};

std::string without_marks(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        const auto mark = std::ranges::find_if(kIgnoredMarks, [&](std::string_view m) { return rest.starts_with(m); });
        if (mark != kIgnoredMarks.end()) {
            i += mark->size();
        } else {
            kept.push_back(text[i++]);
        }
    }
    return kept;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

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

std::optional<double> parse_sort_number(std::string_view text) {
    std::string_view trimmed = trim_white_space(text);
    const bool negate = trimmed.size() >= 2 && trimmed.front() == '(' && trimmed.back() == ')';
    if (negate) trimmed = trimmed.substr(1, trimmed.size() - 2);
    const std::string kept = without_marks(trimmed);

    std::string_view digits = kept;
    if (digits.starts_with('+') || digits.starts_with('-')) digits.remove_prefix(1);
    const bool plain = std::ranges::all_of(digits, [](char c) { return is_digit(c) || c == '.'; });
    if (!plain || std::ranges::none_of(digits, is_digit)) return std::nullopt;
    // What the checks above let through and still does not read: more than one point.
    const auto value = read_double(kept);
    if (!value) return std::nullopt;
    return negate ? -*value : *value;
}

bool compare_table_sort_rows(const TableSortContext& context, bool descending, std::size_t a, std::size_t b) {
    const SortKey key_a = row_key(context, a);
    const SortKey key_b = row_key(context, b);
    return descending ? key_b < key_a : key_a < key_b;
}

}  // namespace docx
