#pragma once
// Row-level table edits: one height for all rows, switching a row's repeat-as-header
// flag, and splitting a table in two before a row. Each takes one w:tbl text and
// returns the new text (two for a split), or the sentence telling the user why it
// cannot be done. None of them writes tracked-change markup.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

namespace docx {

// Every row gets the largest height any row has (an at-least height, whatever rule
// the row had); the text comes back unchanged when no row has a height.
std::expected<std::string, std::string> distribute_row_heights(std::string_view table);

// Switches the row's repeat-as-header flag.
std::expected<std::string, std::string> toggle_header_row(std::string_view table, std::size_t row);

struct SplitTables {
    std::string first;  // the rows before the split row
    std::string second;  // the split row and the rows after it
};

// Splits the table before `row`, which must not be the first. The second table
// repeats the first's start tag, properties and grid, has no header rows, and starts
// anew the vertical merges that run through the split.
std::expected<SplitTables, std::string> split_table(std::string_view table, std::size_t row);

}  // namespace docx
