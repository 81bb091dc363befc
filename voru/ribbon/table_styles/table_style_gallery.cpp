/*
 * Lists the table styles on offer and turns a clicked row into a "table.style" command. The list
 * is rebuilt from the document on each draw, so a newly added definition shows up without any
 * cache to refresh.
 */
#include "voru/ribbon/table_styles/table_style_gallery.hpp"

#include "voru/ribbon/controls/menu_row.hpp"
#include "docx/tables/builtin_table_styles.hpp"

#include <algorithm>
#include <imgui.h>
#include <optional>

namespace voru {

std::vector<TableStyleEntry> table_style_entries(const docx::Styles& styles) {
    std::vector<TableStyleEntry> entries;
    for (const std::size_t index : styles.of_type("table")) {
        const docx::Style& style = styles.styles[index];
        if (style.id != "TableNormal") entries.push_back({style.id, style.name});
    }
    // Matching is by id alone, so a document style replaces the built-in of the same id even under
    // another name.
    for (const docx::BuiltinTableStyle& builtin : docx::builtin_table_styles())
        if (std::ranges::find(entries, builtin.id, &TableStyleEntry::id) == entries.end())
            entries.push_back({std::string(builtin.id), std::string(builtin.name)});
    return entries;
}

bool table_style_rows(const ButtonTarget& target, std::string_view value) {
    // Copied out because the entries go away with the loop; the command runs after the last row is
    // drawn.
    std::optional<TableStyleEntry> chosen;
    for (const TableStyleEntry& entry : table_style_entries(target.editor.document().styles)) {
        ImGui::PushID(entry.id.c_str());
        if (menu_row(entry.name, entry.name == value, true)) chosen = entry;
        ImGui::PopID();
    }
    if (!chosen) return false;
    run_unless_refused(target, "table.style", chosen->id);
    ImGui::CloseCurrentPopup();
    return true;
}

}  // namespace voru
