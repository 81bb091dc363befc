#pragma once
// Footnotes and endnotes at the caret: inserting a note with its reference (making
// the notes part, its separator notes, the note styles and the separator settings
// when the document has none yet), and moving the caret from one reference to the
// next.

#include "docx/notes/notes.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace voru {

inline constexpr const char* kNoteNotEditable = "A note's reference can only go in text you can edit.";

// The kind's note references in top-level body paragraphs: (block, character offset
// of the run holding the reference), in block order and, within a block, in run
// order. References inside table cells are not looked at.
std::vector<std::pair<std::size_t, std::size_t>> note_reference_positions(const Editor& editor, docx::NoteKind kind);

// Inserts a note of `kind` holding `text` (lines separated by LF) with its reference
// at the end of the selection, as one undo step that also brings back the notes,
// styles and settings parts. The caret ends after the reference.
void insert_note(Editor& editor, docx::NoteKind kind, std::string_view text);

// Deletes the ordinary note of `kind` with w:id `id` from the notes part and every
// run referring to it from the body, as one undo step that brings both back.
void delete_note(Editor& editor, docx::NoteKind kind, std::int64_t id);

// Moves the caret to the next (or previous) reference of the kind, wrapping around.
void go_to_note(Editor& editor, docx::NoteKind kind, bool forward);

}  // namespace voru
