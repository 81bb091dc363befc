#pragma once
// Editing restrictions, change tracking and the compatibility mode, all kept in the
// settings part; and the one check every edit makes before it changes anything, so
// that a restriction holds for commands as it does for keys, from the moment it is
// set until the moment it is lifted.

#include "docx/package/settings_protection.hpp"
#include "voru/editor/core/editor.hpp"

#include <expected>
#include <optional>
#include <string>

namespace voru {

inline constexpr const char* kEditingRestricted = "Editing is restricted in this document.";
inline constexpr const char* kOnlyTrackedChanges =
    "Only tracked changes can be made in this document, and this change would not be tracked.";
// What a shortcut or a ribbon button refused while editing is blocked shows.
inline constexpr const char* kDocumentProtected = "This document is protected. Review, Restrict editing turns it off.";
// While a mail merge preview shows a recipient's letter, the letter itself is kept aside
// and nothing may be edited.
inline constexpr const char* kMergePreviewIsOn = "Preview results is on. Turn it off to edit the letter.";

// The sentence a shortcut or a ribbon button that would edit shows while editing is blocked.
const char* blocked_editing_message(const Editor& editor);

// The sentence that refuses an edit of `kind` under the document's restriction now;
// none when it may go ahead. Nothing is admitted while a merge preview is on.
// Read-only and forms admit nothing (filling in forms has its own check,
// form_filling.hpp), comments-only admits comments, tracked-changes-only admits text
// and comments but nothing tracking cannot record, nor accepting or rejecting changes.
std::optional<std::string> edit_refusal(const Editor& editor, EditKind kind);
// The check itself, made at the moment of the edit: the refusal, or none after
// making sure that text edited under tracked-changes-only is tracked.
std::optional<std::string> admit_edit(Editor& editor, EditKind kind);
// The same for commands that report through the status message: false, with the
// sentence as the message, when the edit must not happen.
bool may_edit(Editor& editor, EditKind kind);
// Editor::begin_transaction for commands that hand their refusal back: the edit, or
// the sentence.
std::expected<EditTransaction, std::string> begin_transaction_or_refusal(Editor& editor, EditKind kind,
                                                                         UndoScope scope = UndoScope::Body);

// Whether change tracking may not be switched off: while editing is restricted to
// tracked changes.
bool tracking_forced(const Editor& editor);
// Switches change tracking; refused with a message while tracking is forced.
void toggle_track_changes(Editor& editor);
// Restricts editing to `protection`, or lifts the restriction with None. No password
// is asked or stored: this is a guard against slips, not a lock. Tracked changes
// only also turns tracking on.
void set_document_protection(Editor& editor, docx::DocumentProtection protection);
// Writes the current compatibility mode (15) into w:compat, keeping its other
// settings.
void upgrade_compatibility_mode(Editor& editor);

}  // namespace voru
