/*
 * Puts a prepared list change into the document, numbering text first and paragraph properties
 * second, so that a failure to store the numbering leaves the paragraphs untouched.
 */
#include "voru/editor/lists/list_change.hpp"

#include "docx/format/paragraph_format.hpp"
#include "docx/lists/numbering_part.hpp"
#include "voru/editor/core/writable_document.hpp"

namespace voru {

void apply_list_change(Editor& editor, const ListChange& change) {
    if (!editor.selection()) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    // A false result skips the commit; put_list_change itself never commits, which lets a caller
    // add more to the same edit.
    if (put_list_change(editor, *edit, change)) edit->commit(kKeepCaretFormatAndCells);
}

bool put_list_change(Editor& editor, EditTransaction& edit, const ListChange& change) {
    docx::Document& document = edit.document();
    if (change.numbering && *change.numbering != docx::numbering_xml(document.package)) {
        if (auto stored = docx::set_numbering_xml(document.package, *change.numbering); !stored) {
            editor.set_status(std::move(stored.error()));
            return false;
        }
        edit.parts_changed();
    }
    // Relies on a selection being present, which the caller has to make sure of.
    CellBody container = WritableDocument::body_at(editor, editor.selection()->focus.cell);
    if (!container) return false;
    // Block indexes are positions in this container; one past its end is skipped.
    for (const auto& [block, ppr] : change.paragraphs)
        if (block < container->blocks.size()) docx::replace_paragraph_properties(container->blocks, block, ppr);
    return true;
}

const docx::Body* caret_container(const Editor& editor) {
    return container_of(editor.document().body, editor.selection() ? editor.selection()->focus.cell : std::nullopt);
}

}  // namespace voru
