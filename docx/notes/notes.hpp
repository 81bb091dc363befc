#pragma once
// Footnotes and endnotes: the references in document markup, the notes of a notes
// part with their plain text, the marks the references show (numbered section by
// section under the note settings) and the settings and run properties the editor
// writes for a new note. Everything here reads XML text and returns new values;
// nothing writes to the package.

#include "docx/xml/lexer.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

struct Document;

enum class NoteKind { Footnote, Endnote };

// One note reference in markup. `custom_mark` is the text that follows the reference
// in its run when w:customMarkFollows is on.
struct NoteRef {
    std::int64_t id = 0;
    std::optional<std::string> custom_mark;
    bool operator==(const NoteRef&) const = default;
};

// One ordinary note of a notes part: the plain text of its paragraphs joined by LF
// and trimmed, and the whole note element as written.
struct Note {
    std::string text;
    std::string xml;
    std::int64_t id = 0;
};

// How note marks are numbered: w:numFmt, w:numStart and w:numRestart, as written.
struct NotePr {
    std::string num_fmt;
    std::int64_t num_start = 1;
    std::string num_restart = "continuous";

    // Decimal footnotes, lower-Roman endnotes, from 1, numbered on across sections.
    static NotePr defaults(NoteKind kind);
};

// The mark a reference shows.
struct NoteMark {
    std::int64_t id = 0;
    std::string text;
    bool operator==(const NoteMark&) const = default;
};

// Part of a body between section ends: its children's text and the w:sectPr that
// closes it (empty for the text after the last one).
struct SectionSegment {
    std::string text;
    std::string sect_pr;
};

// The relationship type of the kind's notes part, as new relationships write it.
std::string note_relationship_type(NoteKind kind);

// The kind's references in text order; one without a readable w:id is skipped.
std::vector<NoteRef> note_refs(std::string_view markup, NoteKind kind);

// Spans of the note elements directly inside the first notes root of the kind, in
// order; empty without such a root.
std::vector<ElementSpan> note_spans(std::string_view part_text, NoteKind kind);

// A separator or continuation note: a w:type other than "normal".
bool is_special_note(std::string_view note_xml);

// The note's w:id, when it reads as an integer.
std::optional<std::int64_t> note_id(std::string_view note_xml);

// The next ordinary note among `remaining` (spans into `part_text`), which is
// advanced past it; special notes and notes without an id are passed over.
std::optional<Note> next_note(std::string_view part_text, std::span<const ElementSpan>& remaining);

// Every ordinary note of a notes part text.
std::vector<Note> collect_notes(std::string_view part_text, NoteKind kind);

// The notes of the document's notes part of the kind; empty when it has none or the
// part cannot be read.
std::vector<Note> notes(const Document& document, NoteKind kind);

// The marks of the document's references of the kind, in the order of their first
// reference, numbered per section under the settings part's note settings.
std::vector<NoteMark> note_marks(const Document& document, NoteKind kind);

// The marks of the references in `segments`, in order. A second reference to an id
// makes no mark; a custom mark leaves the count where it is.
std::vector<NoteMark> note_marks_by_section(std::span<const SectionSegment> segments, std::string_view settings_text,
                                            NoteKind kind);

// Applies the w:numFmt, w:numStart and w:numRestart children of a w:footnotePr or
// w:endnotePr element; empty or unreadable values change nothing.
void parse_note_pr(NotePr& pr, std::string_view element);

// The settings text with the kind's note settings listing the separator notes -1 and
// 0 after what they held; unchanged when they already list notes or there is no
// w:settings element.
std::string add_note_separators(std::string_view settings_text, NoteKind kind);

// The run properties of a new note reference: the character style when there is
// one, else plain superscript.
std::string note_reference_rpr(std::optional<std::string_view> style_id);

}  // namespace docx
