#pragma once
// The direction text runs in the target's cells: across (the default), down or up.

#include "voru/editor/tables/frame/table_edit_frame.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace voru {

// "lrTb" takes the cells' w:textDirection off; "tbRl" and "btLr" write it. Any other
// value is refused.
std::expected<TableEdit, std::string> cell_text_direction_edit(std::string_view table, const TableTarget& target,
                                                               std::string_view value);

// The direction after the one the target's start cell has, in the cycle across, down,
// up: "btLr" after "tbRl", "lrTb" after "btLr", else "tbRl".
std::string_view next_text_direction(std::string_view table, const TableTarget& target);

}  // namespace voru
