#pragma once
// Finding, reading and extending one element of an XML text by its qualified name,
// as the text is written. Like the rest of the text helpers these build no tree;
// offsets are bytes into the text passed.

#include "docx/xml/lexer.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace docx {

// The first element named `name`: "<" and the name followed by a blank, "/" or ">"
// (so "w:r" never finds "<w:rPr"), up to its end as element_end finds it.
std::optional<ElementSpan> find_element_span(std::string_view text, std::string_view name);

// The start tag that `text` begins with: through the first ">" outside a quoted
// attribute value, or the whole text when there is none.
std::string_view start_tag_of(std::string_view text);
// The same, or none when the tag never ends.
std::optional<std::string_view> closed_start_tag(std::string_view text);

// The text with `fragment` added as the last child of the first element named
// `name`; an empty-element tag is opened for it. The text is returned unchanged when
// there is no such element, or when it is not closed by "</name>".
std::string append_child_xml(std::string_view text, std::string_view name, std::string_view fragment);

// The text, which begins with a tag, with an empty-element start tag written as a
// start and an end tag named `name`; any other text is returned unchanged.
std::string expand_empty_element(std::string_view text, std::string_view name);

}  // namespace docx
