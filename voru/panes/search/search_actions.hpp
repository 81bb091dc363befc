#pragma once
// What the Find, Replace, Go to and Navigation panes do to the document, apart from
// drawing: selecting a match, stepping through the matches, replacing, reading a page
// number and finding the heading at the caret.

#include "voru/editor/core/editor.hpp"
#include "voru/editor/format/paragraphs/outline_commands.hpp"

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

// Selects the match (as typed selections are: no cell range, no pending format, no
// typing step to continue) as a caret jump, which the page view brings into sight. Not an edit:
// no undo step, the revision stays. A match in a paragraph kept as written is selected
// where it is, to be seen; edits refuse that selection.
void select_match(Editor& editor, const FindMatch& match);

// The position after Next (forward) or Previous, wrapping around; `count` is not 0.
std::size_t stepped_position(std::size_t position, std::size_t count, bool forward);

// The line under the search field, quoting the text as typed up to its last visible
// character: none for an empty text.
std::optional<std::string> find_status_line(std::string_view find_text, std::size_t count, std::size_t position);

// Replace: when the selection is exactly one of the matches it becomes `replacement`
// (one undo step); then the match at the position, clamped, is selected. A refusal, or
// a match in a paragraph kept as written or in a field result or link text, is said in
// the editor's status message.
void replace_current(Editor& editor, std::string_view find_text, bool match_case, std::size_t position,
                     std::string_view replacement);

struct ReplaceAllResult {
    std::size_t replaced = 0;
    // What was left, one clause each: how many matches in paragraphs kept as written,
    // and how many in field results or link text, with why; empty when none was left.
    std::vector<std::string> left;

    // One sentence: "Replaced N", then what was left.
    std::string line() const;
};

// Replace all: every match that can be edited, last first, as one undo step (none when
// there is no such match). A match in a paragraph kept as written, in a field result or
// link text, or whose deletion is refused, is left as it was.
ReplaceAllResult replace_all(Editor& editor, std::string_view find_text, bool match_case,
                             std::string_view replacement);

// The page the Go to field asks for: none for a blank field, else a whole number above 0
// (a leading "+" allowed) or the sentence that asks for one.
std::expected<std::optional<unsigned>, std::string> requested_page(std::string_view field);

inline constexpr const char* kTypeAPageNumber = "Type a page number, such as 3.";

// The index in `headings` of the last heading at or before the caret's top-level block
// (a table's own block when the caret is in one of its cells); none without a caret or
// such a heading.
std::optional<std::size_t> current_heading(const Editor& editor, const std::vector<HeadingRow>& headings);

// The body's headings, in order.
std::vector<HeadingRow> document_headings(const Editor& editor);

}  // namespace voru
