#pragma once

#include "docx/body/body.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace docx {

// An element inside a body-level w:p, as the parser met it, down to the children of
// runs inside tracked changes inside tracked changes. What lies deeper only counts
// towards the marks of the elements around it.
struct InlineElement {
    std::string_view name;
    std::size_t start = 0;  // offsets in the paragraph's text
    std::size_t end = 0;
    std::size_t depth = 0;  // 1 for a child of the w:p
    bool field_mark = false;  // it is, or holds, a w:fldChar
    bool revision_mark = false;  // it is, or holds, a tracked change or formatting change
    int field_begins = 0;
    int field_ends = 0;
};

// The deepest elements of a paragraph that are kept apart.
inline constexpr std::size_t kInlineDepth = 4;

// A body-level w:p element read run by run from its text and its elements (in document
// order); none when something in it cannot be edited that way (tracked moves and
// formatting changes, a field that goes on into another paragraph), and the paragraph
// is then kept as an element.
std::optional<Paragraph> read_paragraph(std::string_view xml, std::span<const InlineElement> elements);

}  // namespace docx
