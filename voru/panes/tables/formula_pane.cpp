// The Formula pane: a formula over the numbers next to a table cell, its result typed
// into the cell as plain text.

#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/panes/tables/table_panes.hpp"
#include "voru/editor/tables/formula_result.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace voru {

void formula_pane(PaneContext& context, TablePanesState& state) {
    std::string& formula = state.formula_text;
    ImGui::SetNextItemWidth(-1);
    ImGui::InputText("##formula", &formula);
    ui::grey_label(kFormulaHint);
    if (ui::primary_button("Insert result").clicked) insert_formula_result(context.editor, formula);
}

}  // namespace voru
