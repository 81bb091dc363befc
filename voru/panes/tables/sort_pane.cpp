// The Sort pane: the caret's table sorted by one column, up or down, with or without
// its header row taking part.

#include "docx/body/table.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/panes/tables/table_panes.hpp"
#include "voru/editor/tables/table_editing.hpp"

#include <algorithm>
#include <imgui.h>
#include <string>

namespace voru {

namespace {

// Draws the sort choices for the table at the caret and hands them to sort_table_rows when Sort is
// clicked. The choices live in state.sort, so they carry over from frame to frame, while the
// target is looked up again in each call and serves to count the columns offered. Outside a table
// a hint takes the place of the controls.
constexpr float kColumnBoxWidth = 120;

// Columns count from 0 in the state and from 1 on screen: column 0 reads "Column 1".
std::string column_text(std::uint64_t column) { return "Column " + std::to_string(column + 1); }

// How many columns the box offers: the cells of the table's first row.
std::size_t offered_columns(const Editor& editor, std::size_t block) {
    const docx::Table* table = table_at(editor.document().body, block);
    return table && !table->rows.empty() ? table->rows.front().cells.size() : 0;
}

}  // namespace

void sort_pane(PaneContext& context, TablePanesState& state) {
    Editor& editor = context.editor;
    const std::optional<TableTarget> target = table_target(editor);
    if (!target) {
        ui::grey_label("Put the caret in a table to sort its rows.");
        return;
    }
    SortValues& values = state.sort;
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Sort by column");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(kColumnBoxWidth);
    if (ImGui::BeginCombo("##sort-column", column_text(values.column).c_str())) {
        // At least one item is offered, so a first row without cells still gives "Column 1".
        const std::size_t items = std::max<std::size_t>(offered_columns(editor, target->block), 1);
        for (std::uint64_t column = 0; column < items; ++column)
            if (ImGui::Selectable(column_text(column).c_str(), values.column == column)) values.column = column;
        ImGui::EndCombo();
    }
    if (ImGui::RadioButton("Ascending", !values.descending)) values.descending = false;
    ImGui::SameLine();
    if (ImGui::RadioButton("Descending", values.descending)) values.descending = true;
    ImGui::Checkbox("My table has a header row", &values.has_header_row);
    if (ui::primary_button("Sort").clicked)
        sort_table_rows(editor, values.column, values.descending, values.has_header_row);
}

}  // namespace voru
