#pragma once
// Sizing a table: how its width is found (fit to contents, fit to the window, or fixed
// column widths), row heights and grid column widths. Lengths are twips.

#include "voru/editor/tables/frame/table_edit_frame.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace voru {

enum class TableFit : std::uint8_t { Contents, Window, Fixed };

// The largest row height and column width written: 22 inches.
inline constexpr std::uint32_t kMaxTableLength = 31680;

// Contents: automatic table width, automatic layout, no cell widths. Window: the full
// width in fiftieths of a percent, automatic layout, cells untouched. Fixed: the
// grid's total as the table width, fixed layout, and each cell as wide as the grid
// columns it spans (only the layout when the grid has no width).
std::expected<TableEdit, std::string> autofit_edit(std::string_view table, const TableTarget& target, TableFit fit);

// The target's rows get this height (at least, or exactly); 0 takes the height off.
std::expected<TableEdit, std::string> row_height_edit(std::string_view table, const TableTarget& target,
                                                      std::uint32_t height, bool exact);

// The grid columns the target's cells start at get this width (0 written as 1); a grid
// shorter than the rows is first filled out with equal shares of a page's width. A
// table width in twips follows the grid's total, and the cells over those columns
// take the width of the columns they span.
std::expected<TableEdit, std::string> column_width_edit(std::string_view table, const TableTarget& target,
                                                        std::uint32_t width);

}  // namespace voru
