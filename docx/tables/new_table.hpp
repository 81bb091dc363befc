#pragma once
// A new, empty table as written by the insert-table command: full width, single borders
// on every side and between all cells, one empty paragraph per cell.

#include <cstddef>
#include <cstdint>
#include <string>

namespace docx {

// The largest number of rows or columns the command makes.
inline constexpr std::size_t kMaxNewTableSide = 63;

// The w:tbl element of `rows` by `columns` cells, each column `column_width` twips
// wide. Counts are taken as they come; the caller keeps them in 1..kMaxNewTableSide.
std::string new_table_xml(std::size_t rows, std::size_t columns, std::uint64_t column_width);

}  // namespace docx
