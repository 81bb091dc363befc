#include "voru/ribbon/table_styles/table_style_gallery.hpp"

#include "docx/format/style_edit.hpp"
#include "docx/tables/table_convert.hpp"
#include "voru/commands/command_registry.hpp"
#include "voru/ribbon/menu_row.hpp"
#include "voru/ribbon/table_styles/builtin_table_styles.hpp"
#include "voru/tools/tables/table_edit_frame.hpp"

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
    for (const BuiltinTableStyle& builtin : builtin_table_styles())
        if (std::ranges::find(entries, builtin.id, &TableStyleEntry::id) == entries.end())
            entries.push_back({std::string(builtin.id), std::string(builtin.name)});
    return entries;
}

void choose_table_style(Editor& editor, std::string_view id) {
    // Protection and merge preview refuse the whole choice, the definition included.
    if (const std::optional<std::string_view> refusal = command_refusal(editor, "table.style")) {
        editor.status_message = std::string(*refusal);
        return;
    }
    // The definition stays even when no table takes the style; a table that already
    // names the style is laid out afresh with it.
    if (const BuiltinTableStyle* builtin = builtin_table_style(id);
        builtin && docx::add_style_if_missing(editor.document, builtin->id, builtin->definition)) {
        editor.unsaved_parts = true;
        ++editor.revision;
    }
    run_table_edit(editor, [id](std::string_view xml, const TableTarget& target) -> std::expected<TableEdit, std::string> {
        std::expected<std::string, std::string> styled = docx::set_table_style(xml, id);
        if (!styled) return std::unexpected(std::move(styled.error()));
        return TableEdit{std::move(*styled), target.start_row, target.start_cell};
    });
}

bool table_style_rows(Editor& editor, std::string_view value) {
    std::optional<TableStyleEntry> chosen;
    for (const TableStyleEntry& entry : table_style_entries(editor.document.styles)) {
        ImGui::PushID(entry.id.c_str());
        if (menu_row(entry.name, entry.name == value, true)) chosen = entry;
        ImGui::PopID();
    }
    if (!chosen) return false;
    choose_table_style(editor, chosen->id);
    ImGui::CloseCurrentPopup();
    return true;
}

}  // namespace voru
