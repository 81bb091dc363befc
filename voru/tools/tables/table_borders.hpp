#pragma once
// Table and cell borders: the four presets of the borders menu on the whole table,
// one side at a time on the selected cells, and the menu labels that name them.

#include "voru/tools/tables/table_edit_frame.hpp"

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

// "all", "none", "outside" or "inside" for the preset labels of the borders menu.
std::optional<std::string_view> border_preset_key(std::string_view label);
// The side a single-side label of the borders menu names.
std::optional<TableBorderSide> border_side_index(std::string_view label);

// The table's borders become the preset's: lines on the outer four sides, the inner
// two, all six or none (written as "nil"). "all" and "none" also take the cells' own
// borders off, so that nothing overrides the table's.
std::expected<TableEdit, std::string> table_borders_edit(std::string_view table, const TableTarget& target,
                                                         std::string_view preset);

// One side on the target's cells: an outer side draws the outline of the selection,
// an inside side the lines between selected cells. With no cells at all the side goes
// on the table.
std::expected<TableEdit, std::string> cell_border_side_edit(std::string_view table, const TableTarget& target,
                                                            TableBorderSide side, const CellBorderLine& line);

}  // namespace voru
