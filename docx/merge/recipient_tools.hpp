#pragma once
// Sorting, ticking and searching a recipient list. A row and its tick always move
// together.

#include "docx/merge/recipients.hpp"

#include <cstddef>
#include <optional>
#include <string_view>

namespace docx {

// The first row from `start` on with a cell whose lower-case form holds the trimmed,
// lower-cased needle; none for a blank needle or a start past the end.
std::optional<std::size_t> find_recipient(const Recipients& recipients, std::string_view text, std::size_t start);

// A stable sort of the rows (ticks moving with them) by their cell in `column`, in the
// cell-value order: numbers by value before other texts, those by lower case.
void sort_recipients_by_column(Recipients& recipients, std::size_t column, bool descending = false);

// Ticks exactly the rows whose cell in `column`, trimmed, equals the trimmed value in
// the cell-value order ("$1,000" equals "1000", "NSW" equals "nsw").
void tick_rows_where(Recipients& recipients, std::size_t column, std::string_view value);

}  // namespace docx
