/*
 * Sorts values such as "$1,200" by amount when both sides are numeric, and falls back to
 * case-blind text order otherwise.
 */
#include "docx/fields/cell_value_order.hpp"

#include "docx/xml/numbers.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <string>

namespace docx {

std::optional<double> read_cell_number(std::string_view text) {
    std::string digits;
    for (const char c : trim_white_space(text)) {
        if (c != ',') digits += c;
    }
    std::string_view number = digits;
    // Commas are already gone here, so "$1,200" is now "$1200" and 1200 is read.
    if (number.starts_with('$')) number.remove_prefix(1);
    return read_double(number);
}

std::weak_ordering compare_cell_values(std::string_view a, std::string_view b) {
    const auto x = read_cell_number(a);
    const auto y = read_cell_number(b);
    if (x && y) {
        if (*x < *y) return std::weak_ordering::less;
        if (*x > *y) return std::weak_ordering::greater;
        return std::weak_ordering::equivalent;
    }
    // One non-number is enough to get here: "10" sorts before "9a", because "1" precedes "9".
    const int order = lower_case(a).compare(lower_case(b));
    if (order < 0) return std::weak_ordering::less;
    if (order > 0) return std::weak_ordering::greater;
    return std::weak_ordering::equivalent;
}

}  // namespace docx
