#pragma once
// Sorting a table's rows by the text of one grid column: whole rows move, with their
// properties and cells, and a header row may stay on top.

#include "voru/editor/tables/frame/table_edit_frame.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace voru {

inline constexpr std::string_view kNoColumnThere = "There is no column there.";
inline constexpr std::string_view kRowsMergedDown =
    "This table has cells merged down, so its rows cannot be sorted. Split them first.";

// The whole table sorted stably on grid column `column`: numbers first by value, then
// texts by their lower-case forms; `descending` reverses the order. With `header_row`
// the first row stays in place. Refused for a column past the table's grid and for a
// table with any cell merged down. The caret goes to the target's start cell.
std::expected<TableEdit, std::string> sort_rows_edit(std::string_view table, const TableTarget& target,
                                                     std::uint64_t column, bool descending, bool header_row);

}  // namespace voru
