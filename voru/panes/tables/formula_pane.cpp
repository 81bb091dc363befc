// The Formula pane: a formula over the numbers next to a table cell, its result typed
// into the cell as plain text.

#include "ui/widgets/labels.hpp"
#include "voru/editor/tables/formula_result.hpp"
#include "voru/panes/pane_input.hpp"
#include "voru/panes/tables/table_panes.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace voru {

void formula_pane(PaneContext& context, TablePanesState& state) {
    std::string& formula = state.formula_text;
    ImGui::SetNextItemWidth(-1);
    ImGui::InputText("##formula", &formula);
    const bool entered = field_left_with_enter();
    ui::grey_label(kFormulaHint);
    if (main_button("Insert result", entered)) insert_formula_result(context.editor, formula);
}

}  // namespace voru
