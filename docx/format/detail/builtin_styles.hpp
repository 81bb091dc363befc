#pragma once
// The built-in styles that headings, table-of-contents, note, comment and hyperlink
// features rely on, added to a styles text when the document lacks them. Only these ids
// are known: "Heading1" to "Heading9" and "TOC1" to "TOC9" (the level may carry a
// leading "+" and leading zeros, so "TOC01" is level 1), "TOCHeading", "Hyperlink", "FootnoteText", "EndnoteText",
// "FootnoteReference", "EndnoteReference", "CommentReference" and "CommentText"; any
// other id is passed over.

#include <string>
#include <string_view>
#include <vector>

namespace docx {

// The styles text with a definition of every requested id that is missing added
// before its last "</w:styles>", in request order; the text unchanged when none is
// added or it has no "</w:styles>". A definition is based on Normal or Default
// Paragraph Font only when that style exists, and the TOC heading on Heading 1 when
// that one does.
std::string add_builtin_style_definitions(std::string_view styles_text, const std::vector<std::string>& ids);

// The requested ids, in request order and repeats included, that are missing from
// `old_text` and present in `new_text`.
std::vector<std::string> next_added_style_id(std::string_view old_text, std::string_view new_text,
                                             const std::vector<std::string>& ids);

}  // namespace docx
