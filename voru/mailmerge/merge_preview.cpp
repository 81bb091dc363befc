#include "voru/mailmerge/merge_preview.hpp"

#include "docx/merge/merged_documents.hpp"

#include <utility>

namespace voru {

namespace {

// The body takes over a text the preview made; one that does not parse leaves it as it
// was. The caret is kept inside the text now shown.
void show_body_text(Editor& editor, std::string_view text) {
    if (!editor.document.body.adopt_xml(text)) return;
    editor.fit_selection();
    ++editor.revision;
}

void show_merged_row(Editor& editor) {
    const docx::MergeState& merge = editor.mail_merge;
    show_body_text(editor, docx::preview_merge_row(*merge.kept_letter_body, *merge.recipients, merge.field_matches,
                                                   merge.previewed_row));
}

}  // namespace

void preview_step(Editor& editor, bool forward) {
    const docx::MergeState& merge = editor.mail_merge;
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
        for (std::size_t row = std::min(current, ticks.size()); row-- > 0;)
            if (ticks[row]) return show_preview_row(editor, row);
    }
}

void show_preview_row(Editor& editor, std::size_t row) {
    docx::MergeState& merge = editor.mail_merge;
    merge.previewed_row = row;
    if (merge.kept_letter_body && merge.recipients) show_merged_row(editor);
}

void toggle_merge_preview(Editor& editor) {
    docx::MergeState& merge = editor.mail_merge;
    if (merge.kept_letter_body) {
        if (merge.kept_letter) {
            editor.document.body = std::move(*merge.kept_letter);
            editor.fit_selection();
            ++editor.revision;
        } else {
            show_body_text(editor, *merge.kept_letter_body);
        }
        merge.kept_letter.reset();
        merge.kept_letter_body.reset();
        return;
    }
    if (!merge.recipients) {
        editor.set_status(kSelectRecipientsFirst);
        return;
    }
    merge.kept_letter = editor.document.body;
    merge.kept_letter_body = editor.document.body.to_xml();
    show_merged_row(editor);
}

std::string letter_text(const Editor& editor) {
    const docx::MergeState& merge = editor.mail_merge;
    return merge.kept_letter_body ? *merge.kept_letter_body : editor.document.body.to_xml();
}

LetterInDocument::LetterInDocument(Editor& editor) : editor_(editor) {
    if (!editor.mail_merge.kept_letter) return;
    std::swap(editor.document.body, *editor.mail_merge.kept_letter);
    swapped_ = true;
}

LetterInDocument::~LetterInDocument() {
    if (!swapped_) return;
    std::swap(editor_.document.body, *editor_.mail_merge.kept_letter);
    editor_.fit_selection();
}

}  // namespace voru
