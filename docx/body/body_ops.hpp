#pragma once
// Body edits behind the editor's commands: section breaks at the caret, table cells
// reached for editing, and object runs read and replaced.

#include "docx/sections/sections.hpp"

#include <string>
#include <string_view>

namespace docx {

// A w:sectPr text with its break kind set: a next-page break has no w:type. Blank
// text counts as an empty w:sectPr, and the result is never empty, so that storing
// it cannot take a section break away.
std::string set_section_type(std::string_view sect_pr, SectionBreak kind);

}  // namespace docx
