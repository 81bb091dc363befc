// Mail merge: starting and leaving a merge, its recipients, previewing the letters, the
// merge-field shading, envelopes and labels, and the Mail merge pane for the rest. None
// of them edits the letter itself.

#include "voru/commands/records/command_groups.hpp"
#include "voru/commands/records/record_kinds.hpp"
#include "voru/mailmerge/merge_preview.hpp"

namespace voru {

namespace {

constexpr CommandGate kLooks = CommandGate::Looks;

// The letter's own text comes back before the merge is forgotten; a letter that
// cannot be put back keeps the merge, so that nothing the user wrote is lost.
void leave_mail_merge(Editor& editor) {
    const docx::MergeState& merge = editor.mail_merge();
    if (merge.kept_letter_body) {
        if (!editor.show_body_xml(*merge.kept_letter_body)) return;
    }
    editor.leave_mail_merge();
}

// "letters", "directory", "envelopes", "labels" or "normal" (no merge); the Mail merge
// pane without.
void start_merge(const CommandTarget& target, std::string_view kind) {
    if (kind == "envelopes") {
        target.requests.push(PaneKind::Envelopes);
    } else if (kind == "labels") {
        target.requests.push(PaneKind::Labels);
    } else if (kind == "normal") {
        leave_mail_merge(target.editor);
    } else {
        if (kind == "letters") target.editor.set_merge_document_type(docx::MergeDocumentType::Letters);
        if (kind == "directory") target.editor.set_merge_document_type(docx::MergeDocumentType::Directory);
        target.requests.push(PaneKind::MailMerge);
    }
}

// "existing" asks for a recipient list file; anything else shows the Mail merge pane.
void recipients(const CommandTarget& target, std::string_view source) {
    if (source == "existing")
        target.requests.push(FileAction::RecipientList);
    else
        target.requests.push(PaneKind::MailMerge);
}

// Merge fields shaded on the pages, or plain; exported pages are never shaded.
void switch_field_shading(const CommandTarget& target, std::string_view) {
    target.view.merge_field_shading = !target.view.merge_field_shading;
}

bool field_shading_on(const Editor&, const EditorFacts& facts, std::string_view) {
    return facts.view.merge_field_shading;
}

// The Mail merge pane, shown (never closed) at its last step, under its heading "Finish".
void show_finish_step(const CommandTarget& target, std::string_view) {
    target.requests.push(ShowPane{.kind = PaneKind::MailMerge, .section = "Finish"});
}

constexpr CommandRecord kRecords[] = {
    {"mailings.start", start_merge, kLooks},
    {"mailings.recipients", recipients, kLooks},
    {"mailings.preview", [](const CommandTarget& t, std::string_view) { toggle_merge_preview(t.editor); }, kLooks,
     [](const Editor& e, const EditorFacts&, std::string_view) { return e.mail_merge().kept_letter_body.has_value(); }},
    {"mailings.previous", [](const CommandTarget& t, std::string_view) { preview_step(t.editor, false); }, kLooks},
    {"mailings.next", [](const CommandTarget& t, std::string_view) { preview_step(t.editor, true); }, kLooks},
    {"mailings.highlightFields", switch_field_shading, kLooks, field_shading_on},
    {"mailings.envelopes", open_pane<PaneKind::Envelopes>, kLooks},
    {"mailings.labels", open_pane<PaneKind::Labels>, kLooks},
    {"mailings.editRecipients", open_pane<PaneKind::MailMerge>, kLooks},
    {"mailings.addressBlock", open_pane<PaneKind::MailMerge>, kLooks},
    {"mailings.greetingLine", open_pane<PaneKind::MailMerge>, kLooks},
    {"mailings.insertField", open_pane<PaneKind::MailMerge>, kLooks},
    {"mailings.rules", open_pane<PaneKind::MailMerge>, kLooks},
    {"mailings.matchFields", open_pane<PaneKind::MailMerge>, kLooks},
    {"mailings.findRecipient", open_pane<PaneKind::MailMerge>, kLooks},
    {"mailings.checkErrors", open_pane<PaneKind::MailMerge>, kLooks},
    {"mailings.finish", show_finish_step, kLooks},
};

}  // namespace

std::span<const CommandRecord> mailing_commands() { return kRecords; }

}  // namespace voru
