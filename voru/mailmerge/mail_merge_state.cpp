/*
 * Changes the editor's mail merge state: the recipients and their ticks, the field matches, the
 * previewed row and the letter put aside during a preview. The methods touch mail_merge_ alone,
 * except swap_kept_letter, which also exchanges the document's body. Sorting and ticking do
 * nothing until a list is set.
 */
#include "docx/merge/recipient_tools.hpp"
#include "voru/editor/core/editor.hpp"

#include <utility>

namespace voru {

void Editor::set_merge_document_type(docx::MergeDocumentType type) { mail_merge_.document_type = type; }

void Editor::use_recipients(docx::Recipients recipients) {
    // The headings have to be read before the list is moved away below.
    mail_merge_.field_matches = docx::auto_match_fields(recipients.headings);
    if (mail_merge_.document_type == docx::MergeDocumentType::Normal)
        mail_merge_.document_type = docx::MergeDocumentType::Letters;
    mail_merge_.recipients = std::move(recipients);
}

void Editor::sort_recipients(std::size_t column) {
    if (mail_merge_.recipients) docx::sort_recipients_by_column(*mail_merge_.recipients, column);
}

void Editor::tick_recipients_where(std::size_t column, std::string_view value) {
    if (mail_merge_.recipients) docx::tick_rows_where(*mail_merge_.recipients, column, value);
}

void Editor::tick_recipient(std::size_t row, bool ticked) {
    if (mail_merge_.recipients && row < mail_merge_.recipients->ticks.size())
        mail_merge_.recipients->ticks[row] = ticked;
}

void Editor::tick_every_recipient() {
    if (!mail_merge_.recipients) return;
    std::vector<bool>& ticks = mail_merge_.recipients->ticks;
    // Keeps the length, so there are as many ticks as before.
    ticks.assign(ticks.size(), true);
}

void Editor::match_merge_field(std::uint8_t field, std::optional<std::string> heading) {
    // No heading removes the match instead of storing an empty one.
    if (heading)
        mail_merge_.field_matches[field] = std::move(*heading);
    else
        mail_merge_.field_matches.erase(field);
}

void Editor::preview_recipient(std::size_t row) { mail_merge_.previewed_row = row; }

void Editor::keep_letter(docx::Body body, std::string text) {
    mail_merge_.kept_letter = std::move(body);
    mail_merge_.kept_letter_body = std::move(text);
}

KeptLetter Editor::release_kept_letter() {
    // Exchanging empties both; a plain move would leave the optionals engaged, and the preview
    // would still count as on.
    return {std::exchange(mail_merge_.kept_letter, std::nullopt),
            std::exchange(mail_merge_.kept_letter_body, std::nullopt)};
}

void Editor::swap_kept_letter() {
    // A second call undoes the first, which LetterInDocument relies on.
    if (mail_merge_.kept_letter) std::swap(document_.body, *mail_merge_.kept_letter);
}

void Editor::leave_mail_merge() {
    mail_merge_ = docx::MergeState();
    mail_merge_.document_type = docx::MergeDocumentType::Normal;
}

}  // namespace voru
