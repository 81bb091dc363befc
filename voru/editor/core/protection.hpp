#pragma once
// Editing restrictions, change tracking and the compatibility mode, all kept in the
// settings part; and the one check every editing command makes before it changes
// anything, so that a restriction holds for commands as it does for keys.

#include "voru/editor/core/editor.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace voru {

// What an editing command changes, for the restriction check.
enum class EditKind : std::uint8_t {
    Text,  // the text, its formatting, sections, headers and footers, settings
    Comment,  // comments only
    Review,  // accepting or rejecting tracked changes
};

inline constexpr const char* kEditingRestricted = "Editing is restricted in this document.";

// The sentence that refuses a command of `kind` under the document's enforced
// protection, read afresh; none when the command may run. Editing restricted to
// tracked changes admits text and comments (tracked), never accepting or rejecting
// them; a comments-only restriction admits comments; any other restriction admits
// nothing.
std::optional<std::string> edit_refusal(const Editor& editor, EditKind kind);
// The same check as commands make it: false, with the sentence as the status
// message, when the command must not run.
bool may_edit(Editor& editor, EditKind kind);

// Whether change tracking may not be switched off: while editing is restricted to
// tracked changes.
bool tracking_forced(const Editor& editor);
// Switches change tracking; refused with a message while tracking is forced.
void toggle_track_changes(Editor& editor);
// Restricts editing to `mode` ("readOnly", "comments", "trackedChanges", "forms"),
// or lifts the restriction without one. No password is asked or stored: this is a
// guard against slips, not a lock. "trackedChanges" also turns tracking on.
void set_document_protection(Editor& editor, const std::optional<std::string>& mode);
// Writes the current compatibility mode (15) into w:compat, keeping its other
// settings.
void upgrade_compatibility_mode(Editor& editor);

}  // namespace voru
