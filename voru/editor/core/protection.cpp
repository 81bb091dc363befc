/*
 * Judges which kinds of edit the restriction in force lets through, and writes the restriction,
 * tracking and compatibility settings into the package. edit_refusal only gives an answer, while
 * admit_edit also prepares the tracking state for the edit, so it belongs directly before the
 * change. Toggling tracking and upgrading compatibility run as untracked transactions.
 * set_document_protection writes without one, which lets it lift a restriction that would refuse
 * such an edit.
 */
#include "voru/editor/core/protection.hpp"

#include "docx/body/body.hpp"
#include "docx/package/revision_settings.hpp"
#include "docx/package/settings.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/xml_elements.hpp"
#include "voru/editor/core/writable_document.hpp"

#include <string_view>
#include <utility>

namespace voru {

namespace {

constexpr std::string_view kCompatibilityMode =
    R"(<w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" w:val="15"/>)";

// The w:compat text with the compatibility mode set and every other setting kept.
std::string with_compatibility_mode(const std::optional<std::string>& compat) {
    const std::string wrapped = "<w:compat>" + std::string(kCompatibilityMode) + "</w:compat>";
    if (!compat) return wrapped;
    const std::string_view text = *compat;
    for (const docx::ChildElement& child : docx::child_elements(text)) {
        if (child.name != "w:compatSetting") continue;
        const std::string_view element = text.substr(child.start, child.end - child.start);
        // Other compatSetting children are passed over, so only the entry with this name is
        // swapped, in its place among its siblings.
        if (docx::attribute_value(docx::start_tag_of(element), "w:name") != "compatibilityMode") continue;
        std::string result(text.substr(0, child.start));
        result.append(kCompatibilityMode).append(text.substr(child.end));
        return result;
    }
    // An empty <w:compat/> has no closing tag to insert before, so it is opened into a pair first.
    // The ">" in the searched text keeps </w:compatSetting> from matching.
    const std::string opened = docx::expand_empty_element(text, "w:compat");
    const std::size_t close = opened.find("</w:compat>");
    if (close == std::string::npos) return wrapped;
    std::string result = opened;
    result.insert(close, kCompatibilityMode);
    return result;
}

}  // namespace

std::optional<std::string> edit_refusal(const Editor& editor, EditKind kind) {
    // Asked before the protection, so the preview's sentence is the one given even when the
    // document is restricted as well.
    if (editor.mail_merge().kept_letter_body) return std::string(kMergePreviewIsOn);
    using enum docx::DocumentProtection;
    switch (editor.enforced_protection()) {
        case None:
            return std::nullopt;
        case Comments:
            if (kind == EditKind::Comment) return std::nullopt;
            break;
        case TrackedChanges:
            if (kind == EditKind::Text || kind == EditKind::Comment) return std::nullopt;
            if (kind == EditKind::Untracked) return std::string(kOnlyTrackedChanges);
            break;
        case ReadOnly:
        case Forms:
            break;
    }
    // Every case that breaks ends here, and so would a protection value without a case of its own:
    // what is not expressly admitted is refused.
    return std::string(kEditingRestricted);
}

const char* blocked_editing_message(const Editor& editor) {
    return editor.mail_merge().kept_letter_body ? kMergePreviewIsOn : kDocumentProtected;
}

std::optional<std::string> admit_edit(Editor& editor, EditKind kind) {
    // A refused edit returns before the revision state is touched.
    if (auto refusal = edit_refusal(editor, kind)) return refusal;
    // Under tracked-changes-only, text is tracked even where the settings leave
    // tracking off, and only text.
    const bool forced = tracking_forced(editor);
    if (editor.tracking() || (kind == EditKind::Text && forced))
        stamp_authorship(editor, utc_timestamp());
    else if (forced)
        WritableDocument::of(editor).body.revision.reset();
    return std::nullopt;
}

bool may_edit(Editor& editor, EditKind kind) {
    // Goes through admit_edit and not edit_refusal, so a true answer has already set up tracking
    // for this kind of edit; ask it only when the edit follows.
    auto refusal = admit_edit(editor, kind);
    if (!refusal) return true;
    editor.set_status(std::move(*refusal));
    return false;
}

std::expected<EditTransaction, std::string> begin_transaction_or_refusal(Editor& editor, EditKind kind,
                                                                         UndoScope scope) {
    std::optional<EditTransaction> edit = editor.begin_transaction(kind, scope);
    // An empty optional carries no reason, so the sentence is taken out of the status message and
    // handed to the caller, with the general one as a fallback.
    if (!edit) return std::unexpected(editor.take_status().value_or(std::string(kEditingRestricted)));
    return std::move(*edit);
}

bool tracking_forced(const Editor& editor) {
    return editor.enforced_protection() == docx::DocumentProtection::TrackedChanges;
}

void toggle_track_changes(Editor& editor) {
    if (tracking_forced(editor)) {
        editor.set_status("Track changes stays on while editing is restricted to tracked changes.");
        return;
    }
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::None);
    if (!edit) return;
    const bool on = !docx::track_revisions(editor.document().package);
    // A failed write leaves before settings_changed and commit, with the error as the status
    // message.
    if (auto written = docx::set_track_revisions(edit->document().package, on); !written) {
        editor.set_status(written.error());
        return;
    }
    edit->settings_changed();
    edit->commit(kKeepCaretFormatAndCells);
}

void set_document_protection(Editor& editor, docx::DocumentProtection protection) {
    docx::Package& package = WritableDocument::of(editor).package;
    std::optional<std::string> element;
    // A protection without an edit value leaves `element` empty, and set_setting is then called
    // with no text, which is how None lifts the restriction.
    if (const auto edit = docx::protection_edit_value(protection))
        element = R"(<w:documentProtection w:edit=")" + std::string(*edit) + R"(" w:enforcement="1"/>)";
    if (auto written = docx::set_setting(package, "w:documentProtection", element); !written) {
        editor.set_status(written.error());
        return;
    }
    // Tracking is only ever switched on here; lifting the restriction later leaves it on. If this
    // second write fails, the error is shown but settings_changed still runs, because the
    // protection itself has been written.
    if (protection == docx::DocumentProtection::TrackedChanges && !docx::track_revisions(package))
        if (auto written = docx::set_track_revisions(package, true); !written) editor.set_status(written.error());
    editor.settings_changed();
}

void upgrade_compatibility_mode(Editor& editor) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::None);
    if (!edit) return;
    docx::Package& package = edit->document().package;
    // The result stands in for the whole setting, so it has to be a complete w:compat element with
    // the other entries included.
    const std::string compat = with_compatibility_mode(docx::setting_element(package, "w:compat"));
    if (auto written = docx::set_setting(package, "w:compat", compat); !written) {
        editor.set_status(written.error());
        return;
    }
    edit->settings_changed();
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
