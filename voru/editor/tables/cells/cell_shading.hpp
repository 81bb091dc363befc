#pragma once
// The shading of the target's cells.

#include "voru/editor/tables/frame/table_edit_frame.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace voru {

// Every target cell gets a clear w:shd filled with `fill` (six hexadecimal digits), or
// loses its w:shd when `fill` is empty; the rest of each w:tcPr stays as it was. Any
// other fill is refused.
std::expected<TableEdit, std::string> cell_shading_edit(std::string_view table, const TableTarget& target,
                                                        std::string_view fill);

// Runs the shading edit on the caret's cell or the selected cells.
void shade_table_cells(Editor& editor, std::string_view fill);

}  // namespace voru
