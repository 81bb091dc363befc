#pragma once
// The drop-down of the Insert tab's Table control: rows and columns of the next table,
// and the button that inserts it after the caret's block.

#include "voru/editor/core/editor.hpp"
#include "voru/ribbon/model/ribbon_state.hpp"

namespace voru {

// One frame of the drop-down's body inside its open popup. Insert puts the table in
// (nothing without a caret), closes the popup and sets `acted`.
void insert_table_dropdown(RibbonState& state, Editor& editor, bool& acted);

}  // namespace voru
