#pragma once
// The table commands of the ribbon: the editor operations behind them. Each operation
// changes the document in one undo step, or leaves the reason in the editor's status
// message.

#include "voru/editor/core/editor.hpp"
#include "voru/editor/tables/cells/cell_deletes.hpp"
#include "voru/editor/tables/cells/cell_margins.hpp"
#include "voru/editor/tables/cells/cell_text_direction.hpp"
#include "voru/editor/tables/appearance/table_borders.hpp"
#include "voru/editor/tables/rows_columns/table_row_sort.hpp"
#include "voru/editor/tables/rows_columns/table_sizes.hpp"
#include "voru/editor/tables/appearance/table_style_options.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace voru {

enum class ColumnSide : bool { Left, Right };

void insert_table_row_above(Editor& editor);
void insert_table_row_below(Editor& editor);
void insert_table_column(Editor& editor, ColumnSide side);
void distribute_table_rows(Editor& editor);
void distribute_table_columns(Editor& editor);
void delete_table_row(Editor& editor);
void delete_table_column(Editor& editor);
// The target's cells, closing the gap from the right or from below.
void delete_table_cells(Editor& editor, CellShift shift);
void merge_table_cells(Editor& editor);
void autofit_table(Editor& editor, TableFit fit);
// Twips; 0 takes the rows' height off.
void set_row_height(Editor& editor, std::uint32_t height, bool exact);
// Twips. Without a table at the caret this does nothing and says nothing.
void set_column_width(Editor& editor, std::uint32_t width);
// The table's default cell margins: top, left, bottom and right in centimetres.
void set_table_cell_margins(Editor& editor, const std::array<float, 4>& centimetres);
// The whole table's rows in order of grid column `column` (see sort_rows_edit).
void sort_table_rows(Editor& editor, std::uint64_t column, bool descending, bool header_row);
void split_table_cells(Editor& editor);
// The table becomes two before the target's start row, with an empty paragraph
// between them that takes the caret.
void split_table(Editor& editor);
// "top" takes the cells' vertical alignment off; "center" and "bottom" set it.
void set_cell_vertical_alignment(Editor& editor, std::string_view value);
// Switches the start row's repeat-as-header flag.
void toggle_repeat_header_row(Editor& editor);

// A preset (None, Outside, All, Inside) on the whole table.
void set_table_borders(Editor& editor, BorderOption preset);
void set_cell_border_side(Editor& editor, TableBorderSide side, const CellBorderLine& line);
// What the borders menu's option does: a preset on the whole table, a single side in
// a plain line on the target's cells.
void apply_table_border_option(Editor& editor, BorderOption option);

// "lrTb", "tbRl" or "btLr" on the target's cells.
void set_cell_text_direction(Editor& editor, std::string_view value);
// The direction after the start cell's (across, down, up, across again) on the
// target's cells; refused like any table edit without a table.
void cycle_cell_text_direction(Editor& editor);

// Writes all six style options of the target's table.
void set_table_look(Editor& editor, const docx::TableLook& look);
// Switches one style option of the caret's table; nothing outside a table.
void flip_table_look_option(Editor& editor, TableLookOption option);

}  // namespace voru
