#pragma once
// The table's default cell margins.

#include "voru/editor/tables/frame/table_edit_frame.hpp"

#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace voru {

// The table's w:tblCellMar, replaced whole, from four margins in centimetres (top,
// left, bottom, right), each at most 22 inches.
std::expected<TableEdit, std::string> cell_margins_edit(std::string_view table, const TableTarget& target,
                                                        const std::array<float, 4>& centimetres);

}  // namespace voru
