#pragma once
// Where an element's content lies in a text: how a header or footer part's root is
// found before its content is read or replaced.

#include <cstddef>
#include <optional>
#include <string_view>

namespace docx {

// Byte offsets of an element: its "<", and the start and end of its content (equal
// for an empty-element tag).
struct ElementInner {
    std::size_t start = 0;
    std::size_t content_start = 0;
    std::size_t content_end = 0;
    bool operator==(const ElementInner&) const = default;
};

// The first element named `name` and its content up to its matching end tag; none
// when its start tag or end tag is missing.
std::optional<ElementInner> find_element_inner(std::string_view text, std::string_view name);

}  // namespace docx
