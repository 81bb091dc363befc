#pragma once
// The table commands of the ribbon: one entry point that runs a command by its id
// and label, and the editor operations behind it. Each operation changes the
// document in one undo step, or leaves the reason in the editor's status message.

#include "voru/editor/core/editor.hpp"
#include "voru/tools/tables/cell_deletes.hpp"
#include "voru/tools/tables/cell_margins.hpp"
#include "voru/tools/tables/cell_text_direction.hpp"
#include "voru/tools/tables/table_borders.hpp"
#include "voru/tools/tables/table_row_sort.hpp"
#include "voru/tools/tables/table_sizes.hpp"
#include "voru/tools/tables/table_style_options.hpp"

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

// "all", "none", "outside" or "inside" on the whole table.
void set_table_borders(Editor& editor, std::string_view preset);
void set_cell_border_side(Editor& editor, TableBorderSide side, const CellBorderLine& line);

// "lrTb", "tbRl" or "btLr" on the target's cells.
void set_cell_text_direction(Editor& editor, std::string_view value);

// Writes all six style options of the target's table.
void set_table_look(Editor& editor, const docx::TableLook& look);

// Runs the table command `id` with the label of the control or menu item chosen;
// true when the id is a table command this runs (refused or not). "table.deleteCells"
// takes the answer to its question ("Shift cells left" or "Shift cells up") as its
// choice and does nothing with any other. "table.borders" answers false for a label
// that names no borders, "table.look" outside a table.
bool execute_table_command(Editor& editor, std::string_view id, std::string_view choice);

}  // namespace voru
