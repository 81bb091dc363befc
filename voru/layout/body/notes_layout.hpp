#pragma once
// Every footnote or every endnote of a document laid out once, for pagination to reserve
// room at the foot of pages and for painting to draw under the separator.

#include "docx/document/document.hpp"
#include "docx/notes/notes.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/text/paragraph_lines.hpp"
#include "voru/layout/session/placed_galley.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace voru {

struct NoteLayout {
    std::vector<PlacedGalley> galleys;  // one per line, in reading order, from the note's top-left
    std::int64_t id = 0;  // the note's w:id
    float height = 0;  // px: its paragraphs' heights and their space after
};

// Where line `line` of a note begins below the note's top: 0 for its first line, its
// height past its last. A note continued on the next page breaks between two lines.
inline float note_line_top(const NoteLayout& note, std::size_t line) {
    if (line == 0) return 0;
    return line < note.galleys.size() ? note.galleys[line].y : note.height;
}

// The height of lines [first, end) of a note; to its foot when `end` is past its last line.
inline float note_part_height(const NoteLayout& note, std::size_t first, std::size_t end) {
    return (end >= note.galleys.size() ? note.height : note_line_top(note, end)) - note_line_top(note, first);
}

struct NotesLayout {
    std::vector<NoteLayout> notes;  // the ordinary notes of the notes part, in the part's order
};

// Lays out the kind's notes at `text_width` points (the first section's text width).
// Only the notes' paragraphs are shown; a note's reference mark is set in superscript.
// A note whose content does not read is left out.
NotesLayout layout_notes(LayoutSession& session, const docx::Document& document, float text_width, docx::NoteKind kind);

// The same with the marks the body's references show given (in id order), as body
// layout numbered them, instead of numbered again from the whole body's markup.
NotesLayout layout_notes(LayoutSession& session, const docx::Document& document, float text_width, docx::NoteKind kind,
                         std::span<const NoteLabel> labels);

}  // namespace voru
