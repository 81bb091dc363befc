#include "voru/mailmerge/merged_letters.hpp"

#include "docx/merge/merged_documents.hpp"
#include "voru/mailmerge/merge_preview.hpp"

#include <algorithm>

namespace voru {

std::optional<std::vector<std::uint8_t>> merged_letters(Editor& editor) {
    const docx::MergeState& merge = editor.mail_merge;
    if (!merge.recipients) {
        editor.status_message = kSelectRecipientsFirst;
        return std::nullopt;
    }
    if (std::ranges::find(merge.recipients->ticks, true) == merge.recipients->ticks.end()) {
        editor.status_message = kNoRecipientsTicked;
        return std::nullopt;
    }
    // The package is saved with the letter as its text, never with a preview.
    docx::Document letter = editor.document;
    if (merge.kept_letter) letter.body = *merge.kept_letter;
    auto saved = letter.save_to_bytes();
    if (!saved) {
        editor.status_message = "Not merged. " + saved.error().fmt();
        return std::nullopt;
    }
    auto merged = docx::merged_letters_package(*saved, letter_text(editor), *merge.recipients, merge.field_matches);
    if (!merged) {
        editor.status_message = std::move(merged.error());
        return std::nullopt;
    }
    return std::vector<std::uint8_t>((*merged)->begin(), (*merged)->end());
}

}  // namespace voru
