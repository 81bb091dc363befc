/*
 * Carries a table edit from the caret to the document. table_edit_source finds the target and
 * takes its table's XML, the edit function turns that into new XML, and run_table_edit replaces
 * the table inside a transaction. A refusal from the edit function becomes the status message and
 * leaves the document untouched.
 */
#include "voru/editor/tables/frame/table_edit_frame.hpp"

#include "docx/body/table.hpp"

#include <utility>

namespace voru {

std::optional<TableEditSource> table_edit_source(Editor& editor) {
    const std::optional<TableTarget> target = table_target(editor);
    if (!target) {
        editor.set_status(std::string(kCaretInNoTable));
        return std::nullopt;
    }
    const docx::Body& body = editor.document().body;
    if (target->block >= body.blocks.size()) return std::nullopt;
    const docx::ElementBlock* element = body.blocks[target->block]->element();
    if (!element || !element->table) return std::nullopt;
    return TableEditSource{*target, element->table->to_xml()};
}

void run_table_edit(Editor& editor, const TableEditFunction& edit) {
    const std::optional<TableEditSource> source = table_edit_source(editor);
    if (!source) return;
    std::expected<TableEdit, std::string> edited = edit(source->xml, source->target);
    if (!edited) {
        editor.set_status(std::move(edited.error()));
        return;
    }
    // An edit that changes nothing opens no transaction and leaves the caret where it was.
    if (edited->xml == source->xml) return;
    std::optional<EditTransaction> transaction = editor.begin_transaction(EditKind::Untracked);
    if (!transaction) return;
    // The caret is placed only after this succeeds, since the edit's row and cell refer to the new
    // table. On failure the return comes before the commit.
    if (auto replaced = editor.replace_table_xml(source->target.block, edited->xml); !replaced) {
        editor.set_status(std::move(replaced.error()));
        return;
    }
    // Placing the caret in the cell settles the pending format; no cell, and it stays.
    editor.put_caret_in_cell(source->target.block, edited->row, edited->cell);
    transaction->commit(EditTransaction::Keep{.pending_format = true});
}

}  // namespace voru
