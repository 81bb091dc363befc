/*
 * Draws the small form for a new table, once per frame while its popup is open. The two counts
 * live in the ribbon state, so they last from one frame to the next and are still there at the
 * next opening.
 */
#include "voru/ribbon/galleries/insert_table_dropdown.hpp"

#include "docx/tables/new_table.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/editor/tables/insert_table.hpp"

#include <algorithm>

namespace voru {

namespace {

constexpr float kMinWidth = 220;

// A whole-number field for one count, kept within 1..63: typed into, or stepped by its
// - and + buttons (a drag never changes it).
void count_field(const char* id, std::size_t& count) {
    // Clamped before the cast, so a huge count can't overflow the int.
    int value = static_cast<int>(std::clamp<std::size_t>(count, 1, docx::kMaxNewTableSide));
    ImGui::SetNextItemWidth(-1);
    // Typing 0 gives 1 and typing 100 gives 63. The buttons step by 1, or by 5 with Ctrl held, so
    // 61 stepped up by 5 also stops at 63.
    if (ImGui::InputInt(id, &value, 1, 5))
        count = static_cast<std::size_t>(std::clamp(value, 1, static_cast<int>(docx::kMaxNewTableSide)));
}

}  // namespace

void insert_table_dropdown(RibbonState& state, Editor& editor, bool& acted) {
    // An empty item this wide keeps the self-sizing popup from getting narrower.
    ImGui::Dummy({kMinWidth, 0});
    ui::label("Insert table", {.size = 13, .colour = ui::kTitleText, .strong = true});
    ImGui::Dummy({0, 4});
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {4, 3});
    if (ImGui::BeginTable("##counts", 2)) {
        ImGui::TableSetupColumn("##name", ImGuiTableColumnFlags_WidthFixed);
        ImGui::TableSetupColumn("##field", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableNextColumn();
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted("Rows");
        ImGui::TableNextColumn();
        count_field("##rows", state.insert_table_rows);
        ImGui::TableNextColumn();
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted("Columns");
        ImGui::TableNextColumn();
        count_field("##columns", state.insert_table_columns);
        ImGui::EndTable();
    }
    // Outside the table's block, because the push happened whether or not the table was drawn.
    ImGui::PopStyleVar();
    ImGui::Dummy({0, 6});
    // Without a click the frame ends here and `acted` keeps its value.
    if (!ui::primary_button("Insert").clicked) return;
    insert_new_table(editor, state.insert_table_rows, state.insert_table_columns);
    ImGui::CloseCurrentPopup();
    acted = true;
}

}  // namespace voru
