#pragma once
// Counting the words, characters and paragraphs of a document's running text: the body
// and its table cells, not headers, footers, notes, comments or text boxes.

#include "docx/body/body.hpp"

#include <cstdint>
#include <string_view>

namespace voru {

struct WordCount {
    std::uint64_t words = 0;
    std::uint64_t characters_without_spaces = 0;
    std::uint64_t characters_with_spaces = 0;
    std::uint64_t paragraphs = 0;

    bool operator==(const WordCount&) const = default;
};

// Adds one paragraph's characters to the count. Objects (U+FFFC) count for nothing;
// a paragraph counts when something other than white space is left; control characters
// other than the tab are no characters (so a column break counts in neither character
// count, and the tab only with spaces); words are the runs between white space and
// control characters, so a line break parts two words.
void count_paragraph(WordCount& count, std::u32string_view chars);

// Every paragraph of the body and of its tables' cells, nested tables included (cells
// continuing a vertical merge left out), paragraphs kept as written too, each by its
// shown text: text in tracked deletions is no longer the document's and counts for nothing.
WordCount count_words(const docx::Body& body);

}  // namespace voru
