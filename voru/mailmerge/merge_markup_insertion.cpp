/*
 * Refuses places where fields may not go, then hands a single transaction to insert_runs_at_focus.
 */
#include "voru/mailmerge/merge_markup_insertion.hpp"

#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/objects/inserted_fields.hpp"

#include <optional>
#include <utility>

namespace voru {

void insert_merge_markup(Editor& editor, std::string_view runs) {
    if (!editor.selection()) return;
    if (editor.selection()->focus.cell) {
        editor.set_status(kNoteInTableCell);
        return;
    }
    // The body on show is then a merged copy, replaced when the preview ends, so fields added
    // there would be lost.
    if (editor.mail_merge().kept_letter_body) {
        editor.set_status(kPreviewHoldsFields);
        return;
    }
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    insert_runs_at_focus(std::move(*edit), runs);
}

}  // namespace voru
