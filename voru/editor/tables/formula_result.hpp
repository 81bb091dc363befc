#pragma once
// A formula over a table's numbers: SUM, AVERAGE, COUNT, MAX, MIN or PRODUCT of the
// numbers above, below, left or right of a cell, typed into that cell as plain text.

#include "voru/editor/core/editor.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace voru {

inline constexpr std::string_view kFormulaHint =
    "SUM, AVERAGE, COUNT, MAX, MIN or PRODUCT of ABOVE, BELOW, LEFT or RIGHT.";
inline constexpr std::string_view kWriteTheFormula =
    "Write the formula as SUM, AVERAGE, COUNT, MAX, MIN or PRODUCT of ABOVE, BELOW, LEFT or RIGHT, such as "
    "=SUM(ABOVE).";
inline constexpr std::string_view kCaretInNoCell = "Put the caret in a table cell first.";
inline constexpr std::string_view kNoNumbersNextToCell =
    "There are no numbers next to this cell to work that out from.";

enum class FormulaFunction : std::uint8_t { Sum, Average, Count, Max, Min, Product };

// A formula as typed, read: the function and the word in its brackets, upper-cased
// (not yet checked).
struct Formula {
    FormulaFunction function = FormulaFunction::Sum;
    std::string direction;
};

// Trimmed, leading "=" dropped, white space removed and ASCII letters upper-cased:
// "NAME(WORD)" with a known name. None for anything else.
std::optional<Formula> parse_formula(std::string_view text);

// A cell's number: from its first digit, digits with "," skipped and one "."; negative
// when a "-" stands before the first digit, or a "(" does and the text ends with ")".
// None for a text without a digit, which ends the run of numbers.
std::optional<double> formula_cell_number(std::string_view text);

// The function over the numbers; none for AVERAGE, MAX and MIN of no numbers.
std::optional<double> formula_value(FormulaFunction function, std::span<const double> numbers);

// Computes the formula for the first cell of the cell range, or else the caret's cell,
// and types its result there (a selection in the cell is replaced). Refusals become
// the status message.
void insert_formula_result(Editor& editor, std::string_view formula);

}  // namespace voru
