#pragma once
// The steps the index, table-of-authorities and table-of-figures commands share around
// the document code that builds or rebuilds their field blocks. Each is one undo step
// that also covers the styles part, since building a table may add its styles.

#include "docx/document/document.hpp"
#include "docx/sections/page_setup.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/core/protection.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace voru::detail {

// Inserts what `insert(document, target block, text width in twips)` builds before the
// caret's block, keeping the selection on its text; when it returns false there was
// nothing to build and `refusal` is shown.
template <class Insert>
void insert_generated_blocks(Editor& editor, Insert insert, std::string_view refusal) {
    if (!may_edit(editor, EditKind::Untracked)) return;
    const std::size_t target = caret_top_block(editor);
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    docx::Document& document = edit->document();
    edit->parts_changed();
    const std::size_t before = document.body.blocks.size();
    if (!insert(document, target, docx::text_width_twips(document.body))) {
        editor.set_status(std::string(refusal));
        return;
    }
    editor.shift_selection(target, document.body.blocks.size() - before);
    edit->commit(kKeepCaretFormatAndCells);
}

// Rebuilds with `update(document, text width in twips)`, showing its sentence when it
// fails.
template <class Update>
void update_generated_blocks(Editor& editor, Update update) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    docx::Document& document = edit->document();
    if (auto updated = update(document, docx::text_width_twips(document.body)); !updated) {
        editor.set_status(updated.error());
        return;
    }
    edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru::detail
