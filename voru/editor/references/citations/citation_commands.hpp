#pragma once
// The citation style of the document's sources and the bibliography block: choosing
// a style rewrites the style attributes of the sources part and refreshes every
// citation and bibliography; inserting writes a BIBLIOGRAPHY field inside two
// content controls, under an optional heading.

#include "docx/references/sources_part.hpp"
#include "voru/editor/core/editor.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

inline constexpr const char* kNoSourcesToList = "There are no sources to list. Add a source first.";

// The heading choices of insert_bibliography; any other value gives "Bibliography".
inline constexpr std::uint8_t kHeadingReferences = 1;
inline constexpr std::uint8_t kHeadingWorksCited = 2;
inline constexpr std::uint8_t kNoHeading = 3;

// A sources root's start tag (from its "<" to its first ">", the ">" left out) with
// the SelectedStyle, StyleName and Version attributes of `style`: a value written is
// replaced, a missing attribute goes right after the element name. None when a value
// is not closed by its quote.
std::optional<std::string> with_citation_style(std::string_view start_tag, docx::CitationStyle style);

// Writes the style into the sources part (making the part when there is none) and
// refreshes the body's citations and bibliographies, as one undo step that brings
// the sources part back too. A sources part without a readable root is left alone.
void set_citation_style(Editor& editor, docx::CitationStyle style);

// Brings every citation and bibliography up to date with the sources, as one undo step
// that brings the parts back too; when they cannot be, the status message says why.
void update_bibliography(Editor& editor);

// Inserts a bibliography of the document's sources before the caret's block (a
// table's block when the caret is in a cell, the first block without a caret), as
// one undo step. The numbered style (IEEE) lists the cited sources only.
void insert_bibliography(Editor& editor, std::uint8_t heading_choice);

}  // namespace voru
