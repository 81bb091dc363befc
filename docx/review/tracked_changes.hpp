#pragma once
// Tracked changes in the XML text of one body block: listing them, and accepting or
// rejecting one or all of them. Everything is a pure function over text; a
// TrackedChange holds offsets valid only for the text it was listed from.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docx {

enum class ChangeKind : std::uint8_t {
    Insert,
    Delete,
    MoveTo,
    MoveFrom,
    RunFormat,
    ParagraphFormat,
    ParagraphMarkInsert,
    ParagraphMarkDelete,
};

struct TrackedChange {
    ChangeKind kind = ChangeKind::Insert;
    std::string id;  // w:id as written
    std::optional<std::string> author;  // decoded
    std::optional<std::string> date;
    std::string text;  // the plain text the change concerns
    std::size_t start = 0;  // the change element's span
    std::size_t end = 0;
    // The w:rPr or w:pPr holding a formatting change (the properties it records).
    std::optional<std::pair<std::size_t, std::size_t>> container;
};

struct Resolution {
    std::string text;
    // The text's own paragraph mark went away: the paragraph continues into the next
    // one, which the caller joins. A paragraph inside the text (in a table cell) joins
    // the next one of its container here.
    bool mark_removed = false;
};

// The changes of the text in the order of their start tags, outer ones first.
std::vector<TrackedChange> list_changes(std::string_view xml);

// The text with one change listed from it accepted or rejected.
Resolution resolve_change(std::string_view xml, const TrackedChange& change, bool accept);

// The text with every change accepted or rejected, and the empty-element move range
// marks removed; `mark_removed` when any step removed a paragraph mark.
Resolution resolve_all_changes(std::string_view xml, bool accept);

// The content of one element's text, between its start tag and its last "</".
std::string_view element_inner_xml(std::string_view element);

// A paragraph whose mark a resolution removed, continued into the paragraph after it:
// the first one's content before the next one's, under the next one's start tag and
// properties, which belong to the mark that is left. None when either text is not a
// w:p, or when the first carries a section break, which the join would lose.
std::optional<std::string> join_paragraph_xml(std::string_view first, std::string_view next);

// Removes a paragraph mark change and then the w:rPr and w:pPr it leaves empty.
Resolution resolve_paragraph_mark(std::string_view xml, const TrackedChange& change, bool mark_removed);

}  // namespace docx
