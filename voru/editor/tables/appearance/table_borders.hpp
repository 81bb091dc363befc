#pragma once
// Table and cell borders: the four presets of the borders menu on the whole table,
// one side at a time on the selected cells.

#include "voru/editor/format/borders/border_option.hpp"
#include "voru/editor/tables/frame/table_edit_frame.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

enum class TableBorderSide : std::uint8_t { Top, Left, Bottom, Right, InsideH, InsideV };

// What a single side writes: a single line of this colour ("auto" or six hexadecimal
// digits) and size (eighths of a point).
struct CellBorderLine {
    std::string colour = "auto";
    std::uint32_t size = 4;
};

// The single side an option names; none for the presets (None, Outside, All, Inside).
std::optional<TableBorderSide> border_option_side(BorderOption option);

// The table's borders become the preset's: lines on the outer four sides (Outside),
// the inner two (Inside), all six (All) or none (None, written as "nil"). All and None
// also take the cells' own borders off, so that nothing overrides the table's. A
// single side is refused: it goes on cells (cell_border_side_edit).
std::expected<TableEdit, std::string> table_borders_edit(std::string_view table, const TableTarget& target,
                                                         BorderOption preset);

// One side on the target's cells: an outer side draws the outline of the selection,
// an inside side the lines between selected cells. With no cells at all the side goes
// on the table.
std::expected<TableEdit, std::string> cell_border_side_edit(std::string_view table, const TableTarget& target,
                                                            TableBorderSide side, const CellBorderLine& line);

}  // namespace voru
