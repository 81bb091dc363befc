#pragma once
// Section breaks the editor inserts at the caret, and the break kind a section's
// properties carry.

#include "docx/body/body.hpp"
#include "docx/sections/sections.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace docx {

// A w:sectPr text with its break kind set: a next-page break has no w:type. Blank
// text counts as an empty w:sectPr, and the result is never empty, so that storing
// it cannot take a section break away.
std::string set_section_type(std::string_view sect_pr, SectionBreak kind);

// Ends a section at a caret: splits the paragraph there; the first part ends the
// caret's section with its properties, and the section after it gets the same
// properties with this break kind. False, with nothing changed, when the block is
// not a paragraph or the following section cannot be stored.
bool insert_section_break(Body& body, std::size_t block, std::size_t at, SectionBreak kind);

}  // namespace docx
