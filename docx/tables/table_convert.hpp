#pragma once
// New tables written from rows of cell texts, and conversions between tables and
// text: text lines to a table, a table to its cell texts, one line to a paragraph.
// Also the two small attribute edits the table commands need (table style, width).

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// The cell texts of a table by row, one text per w:tc in order; rows may differ in
// length.
using CellTexts = std::vector<std::vector<std::string>>;

// The total width, in twips, shared out among a new table's columns.
inline constexpr std::uint64_t kNewTableWidth = 9026;
// The largest new table: more columns or cells than this is refused, since the text
// is built in memory at once.
inline constexpr std::size_t kMaxNewTableColumns = 1000;
inline constexpr std::size_t kMaxNewTableCells = 100000;
inline constexpr std::string_view kTableTooLarge =
    "The table would be too large: it can have at most 1000 columns and 100000 cells.";

// A w:p holding `line` in one run (tabs as w:tab, breaks as w:br); "<w:p/>" when
// nothing is written.
std::string text_to_paragraph_xml(std::string_view line);

// A fresh w:tbl with single borders and as many equal columns as the longest row
// (at least one; no rows at all give one empty cell). The first `header_rows` rows
// repeat as header rows. Refuses tables beyond the limits above.
std::expected<std::string, std::string> new_table_xml(const CellTexts& rows, std::size_t header_rows);

// A table with one row per line, the line split at every `separator`; empty texts
// stay, a trailing one included.
std::expected<std::string, std::string> text_to_table_xml(std::span<const std::string> lines, char separator);

// The text of each cell: its blocks' shown texts (no tracked deletions) joined by a
// blank, without page breaks, column breaks and object characters.
std::expected<CellTexts, std::string> table_cell_texts(std::string_view table);

// The table with its w:tblStyle set to the id trimmed of white space, or removed when
// that leaves nothing.
std::expected<std::string, std::string> set_table_style(std::string_view table, std::string_view style_id);

// One tag (a w:gridCol or w:tcW) with its w:w set to `value`, added before the tag's
// end when it has none.
std::string replace_attr_value(std::string_view tag, std::string_view value);

}  // namespace docx
