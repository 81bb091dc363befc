#include "voru/mailmerge/merged_letters.hpp"

#include "docx/merge/merged_documents.hpp"
#include "voru/mailmerge/merge_preview.hpp"

#include <algorithm>
#include <memory>

namespace voru {

namespace {

// The package with its text `text` merged with every ticked recipient of the open
// document's list.
std::optional<std::vector<std::uint8_t>> merged_package(Editor& editor, docx::SharedBytes package,
                                                        std::string_view text) {
    const docx::MergeState& merge = editor.mail_merge();
    auto merged = docx::merged_letters_package(std::move(package), text, *merge.recipients, merge.field_matches);
    if (!merged) {
        editor.set_status(std::move(merged.error()));
        return std::nullopt;
    }
    return std::vector<std::uint8_t>((*merged)->begin(), (*merged)->end());
}

// Whether there is someone to merge with; if not, the status says why.
bool has_ticked_recipients(Editor& editor) {
    const docx::MergeState& merge = editor.mail_merge();
    if (!merge.recipients) {
        editor.set_status(kSelectRecipientsFirst);
        return false;
    }
    if (std::ranges::find(merge.recipients->ticks, true) == merge.recipients->ticks.end()) {
        editor.set_status(kNoRecipientsTicked);
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> merged_letters(Editor& editor) {
    if (!has_ticked_recipients(editor)) return std::nullopt;
    // The package is saved with the letter as its text, never with a preview.
    docx::Document letter = editor.document();
    if (editor.mail_merge().kept_letter) letter.body = *editor.mail_merge().kept_letter;
    auto saved = letter.save_to_bytes();
    if (!saved) {
        editor.set_status("Not merged. " + saved.error().fmt());
        return std::nullopt;
    }
    return merged_package(editor, *saved, letter_text(editor));
}

std::optional<std::vector<std::uint8_t>> merged_new_document(Editor& editor, const std::vector<std::uint8_t>& package) {
    if (!has_ticked_recipients(editor)) return std::nullopt;
    auto made = std::make_shared<const std::vector<std::uint8_t>>(package);
    auto document = docx::Document::open(made);
    if (!document) {
        editor.set_status("Not merged. " + document.error().fmt());
        return std::nullopt;
    }
    return merged_package(editor, made, document->body.to_xml());
}

}  // namespace voru
