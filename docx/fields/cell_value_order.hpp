#pragma once
// The order of two cell or field values: as numbers when both read as numbers,
// otherwise as texts with letter case ignored.

#include <compare>
#include <optional>
#include <string_view>

namespace docx {

// A value read as a number: trimmed of white space, every "," removed and one
// leading "$" skipped, then a finite decimal number (a lone "$" is none).
std::optional<double> read_cell_number(std::string_view text);

// Numbers by value when both read as numbers; otherwise the lower-case forms (full
// Unicode mapping) byte by byte, a prefix first. The texts are not trimmed for that.
std::weak_ordering compare_cell_values(std::string_view a, std::string_view b);

}  // namespace docx
