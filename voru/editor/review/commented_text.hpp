#pragma once
// Where commented text lies in the body, for the page view to mark it: the characters
// between each comment's range start and range end, paragraph by paragraph.

#include "docx/body/body.hpp"

#include <cstddef>
#include <vector>

namespace voru {

// Characters [start, end) of top-level paragraph `block` lie inside a comment's range.
struct CommentedSpan {
    std::size_t block = 0;
    std::size_t start = 0;
    std::size_t end = 0;
    bool operator==(const CommentedSpan&) const = default;
};

// The commented spans of the body's top-level paragraphs in order, overlapping ranges
// joined. A range reaches across the paragraphs (and over the tables) between its start
// and its end; one without an end reaches the end of the body. Only the runs are read,
// no XML is written.
std::vector<CommentedSpan> commented_spans(const docx::Body& body);

}  // namespace voru
