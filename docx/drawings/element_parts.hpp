#pragma once
// One element taken apart into its start tag and its direct children, so that the
// children can be rearranged and the element written again, and small edits of a
// start tag's attributes.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docx {

struct ElementParts {
    // Always ends in ">": an empty-element tag is opened.
    std::string start_tag;
    std::string name;
    // The direct children in document order, each with its whole text.
    std::vector<std::pair<std::string, std::string>> children;
};

// The element that `text` begins with. Text, white space and comments between the
// children are not kept.
ElementParts split_element(std::string_view text);

// The start tag, every child in list order and the closing tag.
std::string join_element(const ElementParts& parts);

// Every namespace declaration (" xmlns..." through its closing quote) of a start tag,
// in the order written; empty when there is none.
std::string xmlns_attributes(std::string_view start_tag);

// The start tag with attribute `name` set to `value` (escaped) in its place, or added
// before the tag's end; without a value the attribute is removed.
std::string set_tag_attribute(std::string_view start_tag, std::string_view name, std::optional<std::string_view> value);

}  // namespace docx
