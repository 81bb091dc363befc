#pragma once
// Small readers of WordprocessingML fragments that build no tree: entity references,
// start tags, the plain text of a fragment and the children of w:body. All offsets
// are bytes into the text passed.

#include "docx/xml/lexer.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// Whether the text begins with the start or empty-element tag of `name`: "<", the
// name, then a blank, ">" or "/".
bool starts_with_tag(std::string_view text, std::string_view name);

// The tag that begins at offset `lt` of the text: through the next ">", or to the
// end of the text. The fragment readers scan tags this way, without quoting rules.
std::string_view tag_at(std::string_view text, std::size_t lt);

// The plain text of a fragment: the decoded content of every w:t and a TAB for every
// empty w:tab in a run. Tab stops (w:tab inside w:tabs) and all other content give
// nothing.
std::string xml_fragment_text(std::string_view text);

// The span of the first w:body element, to its end or to the end of the text.
std::optional<ElementSpan> find_body_start_tag(std::string_view text);

// The direct children of the first w:body, w:sectPr included, with offsets into the
// whole text; empty without a w:body.
std::vector<ChildElement> body_child_elements(std::string_view text);

}  // namespace docx
