#pragma once
// The table commands of the ribbon: one entry point that runs a command by its id
// and label, and the editor operations behind it. Each operation changes the
// document in one undo step, or leaves the reason in the editor's status message.

#include "voru/editor/core/editor.hpp"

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
void merge_table_cells(Editor& editor);
void split_table_cells(Editor& editor);
// The table becomes two before the target's start row, with an empty paragraph
// between them that takes the caret.
void split_table(Editor& editor);
// "top" takes the cells' vertical alignment off; "center" and "bottom" set it.
void set_cell_vertical_alignment(Editor& editor, std::string_view value);
// Switches the start row's repeat-as-header flag.
void toggle_repeat_header_row(Editor& editor);

// Runs the table command `id` with the label of the control or menu item chosen;
// true when the id is a table command this runs (refused or not).
bool execute_table_command(Editor& editor, std::string_view id, std::string_view choice);

}  // namespace voru
