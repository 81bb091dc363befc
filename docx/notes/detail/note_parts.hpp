#pragma once
// Helpers of the notes module that its tests reach as well: the notes of a notes
// part's text, and note marks numbered over body segments.

#include "docx/notes/notes.hpp"
#include "docx/xml/lexer.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// Part of a body between section ends: its children's text and the w:sectPr that
// closes it (empty for the text after the last one).
struct SectionSegment {
    std::string text;
    std::string sect_pr;
};

// Spans of the note elements directly inside the first notes root of the kind, in
// order; empty without such a root.
std::vector<ElementSpan> note_spans(std::string_view part_text, NoteKind kind);

// Every ordinary note of a notes part text.
std::vector<Note> collect_notes(std::string_view part_text, NoteKind kind);

// The marks of the references in `segments`, in order. A second reference to an id
// makes no mark; a custom mark leaves the count where it is.
std::vector<NoteMark> note_marks_by_section(std::span<const SectionSegment> segments, std::string_view settings_text,
                                            NoteKind kind);

}  // namespace docx
