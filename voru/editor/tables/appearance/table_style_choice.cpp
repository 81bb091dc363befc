#include "voru/editor/tables/appearance/table_style_choice.hpp"

#include "docx/format/style_edit.hpp"
#include "docx/tables/builtin_table_styles.hpp"
#include "docx/tables/table_convert.hpp"
#include "voru/editor/tables/frame/table_edit_frame.hpp"

#include <string>

namespace voru {

void choose_table_style(Editor& editor, std::string_view id) {
    // Protection and merge preview refuse the whole choice, the definition included.
    // The definition takes no undo step and stays even when no table takes the style;
    // a table that already names the style is laid out afresh with it.
    {
        std::optional<EditTransaction> definition = editor.begin_transaction(EditKind::Untracked, UndoScope::None);
        if (!definition) return;
        if (const docx::BuiltinTableStyle* builtin = docx::builtin_table_style(id);
            builtin && docx::add_style_if_missing(definition->document(), builtin->id, builtin->definition))
            definition->parts_changed();
        definition->commit(kKeepCaretFormatAndCells);
    }
    run_table_edit(editor, [id](std::string_view xml, const TableTarget& target) -> std::expected<TableEdit, std::string> {
        std::expected<std::string, std::string> styled = docx::set_table_style(xml, id);
        if (!styled) return std::unexpected(std::move(styled.error()));
        return TableEdit{std::move(*styled), target.start_row, target.start_cell};
    });
}

}  // namespace voru
