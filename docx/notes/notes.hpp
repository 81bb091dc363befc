#pragma once
// Footnotes and endnotes: the references in document markup, the notes of a notes
// part with their plain text, the marks the references show (numbered section by
// section under the note settings) and the settings and run properties the editor
// writes for a new note. Everything here reads XML text and returns new values;
// nothing writes to the package.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

struct Body;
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

// The mark a reference shows.
struct NoteMark {
    std::int64_t id = 0;
    std::string text;
    bool operator==(const NoteMark&) const = default;
};

// The relationship type of the kind's notes part, as new relationships write it.
std::string note_relationship_type(NoteKind kind);

// The kind's references in text order; one without a readable w:id is skipped.
std::vector<NoteRef> note_refs(std::string_view markup, NoteKind kind);

// The notes of the document's notes part of the kind; empty when it has none or the
// part cannot be read.
std::vector<Note> notes(const Document& document, NoteKind kind);

// The part text without the first ordinary note whose id is `id`; none when it has no
// such note.
std::optional<std::string> without_note(std::string_view part_text, NoteKind kind, std::int64_t id);

// The markup without every run that holds a reference of the kind to note `id` (a
// reference outside any run goes alone).
std::string without_note_references(std::string_view markup, NoteKind kind, std::int64_t id);

// The largest id among the notes of the kind in a notes part's text, separators
// included; none when no note there has a readable id.
std::optional<std::int64_t> largest_note_id(std::string_view part_text, NoteKind kind);

// The marks of the document's references of the kind, in the order of their first
// reference, numbered per section under the settings part's note settings.
std::vector<NoteMark> note_marks(const Document& document, NoteKind kind);

// The kind's references of body block `index` in text order: those in a paragraph's
// raw runs, or in an element block's XML.
std::vector<NoteRef> block_note_refs(const Body& body, std::size_t index, NoteKind kind);

// The references of one section: the w:sectPr that closes it and its references in
// text order.
struct SectionNoteRefs {
    std::string_view sect_pr;
    std::vector<NoteRef> refs;
};

// note_marks from references already collected per section, so that a caller that
// keeps each block's references need not write the body out again.
std::vector<NoteMark> note_marks_of_sections(std::span<const SectionNoteRefs> sections, std::string_view settings_text,
                                             NoteKind kind);

// The settings text with the kind's note settings listing the separator notes -1 and
// 0 after what they held; unchanged when they already list notes or there is no
// w:settings element.
std::string add_note_separators(std::string_view settings_text, NoteKind kind);

// The run properties of a new note reference: the character style when there is
// one, else plain superscript.
std::string note_reference_rpr(std::optional<std::string_view> style_id);

}  // namespace docx
