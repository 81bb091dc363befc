// The Convert table and text pane: in a table it turns the table into text, elsewhere
// the selected paragraphs into a table, with the separator chosen here.

#include "ui/widgets/buttons.hpp"
#include "voru/panes/tables/table_panes.hpp"
#include "voru/editor/tables/frame/table_target.hpp"
#include "voru/editor/tables/table_text_conversion.hpp"

#include <array>
#include <imgui.h>
#include <utility>

namespace voru {

void convert_table_text_pane(PaneContext& context, TablePanesState& state) {
    Editor& editor = context.editor;
    char& separator = state.convert_separator;
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Separate cells with");
    constexpr std::array<std::pair<const char*, char>, 3> kSeparators{{{"Tabs", '\t'}, {"Commas", ','}, {"Semicolons", ';'}}};
    for (const auto& [label, character] : kSeparators) {
        ImGui::SameLine();
        if (ImGui::RadioButton(label, separator == character)) separator = character;
    }
    if (table_target(editor)) {
        if (ui::primary_button("Convert to text").clicked) convert_table_to_text(editor, separator);
    } else if (ui::primary_button("Convert to table").clicked) {
        convert_text_to_table(editor, separator);
    }
}

}  // namespace voru
