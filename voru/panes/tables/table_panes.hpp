#pragma once
// The bodies of the table panes: Table properties, Sort, Convert table and text and
// Formula. Each reads the caret's table afresh every frame and changes the document
// only in the frame one of its buttons is clicked.

#include "voru/panes/pane_context.hpp"
#include "voru/panes/tables/table_panes_state.hpp"

#include <string>

namespace voru {

void table_properties_pane(PaneContext& context, TablePanesState& state);
void sort_pane(PaneContext& context, TablePanesState& state);
void convert_table_text_pane(PaneContext& context, TablePanesState& state);
void formula_pane(PaneContext& context, TablePanesState& state);

// The items of the pen colour box: Automatic, then six colours shown as "#" and their
// digits; the item equal to `colour` shows selected. True when an item other than the
// current one was chosen, which `colour` then holds.
bool border_colour_choices(std::string& colour);

}  // namespace voru
