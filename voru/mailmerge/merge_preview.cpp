/*
 * Swaps the letter on show for one recipient's merged copy and back. The preview counts as on
 * while kept_letter_body is set; toggle_merge_preview fills it before the first row is shown and
 * empties it when the letter returns. Stepping moves the previewed row even with the preview off.
 */
#include "voru/mailmerge/merge_preview.hpp"

#include "docx/merge/merged_documents.hpp"

#include <utility>

namespace voru {

namespace {

void show_merged_row(Editor& editor) {
    const docx::MergeState& merge = editor.mail_merge();
    // A text that does not read leaves the body as it was.
    (void)editor.show_body_xml(
        docx::preview_merge_row(*merge.kept_letter_body, *merge.recipients, merge.field_matches, merge.previewed_row));
}

}  // namespace

void preview_step(Editor& editor, bool forward) {
    const docx::MergeState& merge = editor.mail_merge();
    if (!merge.recipients) {
        editor.set_status(kSelectRecipientsFirst);
        return;
    }
    const std::vector<bool>& ticks = merge.recipients->ticks;
    const std::size_t current = merge.previewed_row;
    if (forward) {
        for (std::size_t row = current + 1; row < ticks.size(); ++row)
            if (ticks[row]) return show_preview_row(editor, row);
    } else {
        // The test comes before the decrement, so the search starts one row before current and
        // stops after row 0; min keeps it inside a list shorter than current.
        for (std::size_t row = std::min(current, ticks.size()); row-- > 0;)
            if (ticks[row]) return show_preview_row(editor, row);
    }
}

void show_preview_row(Editor& editor, std::size_t row) {
    const docx::MergeState& merge = editor.mail_merge();
    // Stored first, since show_merged_row reads the row from the merge state.
    editor.preview_recipient(row);
    if (merge.kept_letter_body && merge.recipients) show_merged_row(editor);
}

void toggle_merge_preview(Editor& editor) {
    const docx::MergeState& merge = editor.mail_merge();
    if (merge.kept_letter_body) {
        KeptLetter letter = editor.release_kept_letter();
        if (letter.body) {
            editor.show_body(std::move(*letter.body));
        } else {
            (void)editor.show_body_xml(*letter.text);
        }
        return;
    }
    if (!merge.recipients) {
        editor.set_status(kSelectRecipientsFirst);
        return;
    }
    // Has to precede show_merged_row, which dereferences the kept text and replaces the body.
    editor.keep_letter(editor.document().body, editor.document().body.to_xml());
    show_merged_row(editor);
}

std::string letter_text(const Editor& editor) {
    const docx::MergeState& merge = editor.mail_merge();
    return merge.kept_letter_body ? *merge.kept_letter_body : editor.document().body.to_xml();
}

LetterInDocument::LetterInDocument(Editor& editor) : editor_(editor) {
    if (!editor.mail_merge().kept_letter) return;
    editor.swap_kept_letter();
    swapped_ = true;
}

LetterInDocument::~LetterInDocument() {
    // Undoes only a swap the constructor made; the selection is fitted once the preview's body is
    // back.
    if (!swapped_) return;
    editor_.swap_kept_letter();
    editor_.fit_selection();
}

}  // namespace voru
