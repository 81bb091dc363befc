#pragma once
// Page-layout edits of the section that holds the caret (the first section without a
// caret): its properties rewritten, a section break put in at the caret, or the break
// after the section taken out so that the section joins the next one.

#include "docx/sections/page_borders.hpp"
#include "docx/sections/sections.hpp"
#include "voru/editor/core/editor.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

// The caret section's w:sectPr made from its current text by `edit`; stored as one
// undo step only when it differs from the current text.
void edit_caret_section(Editor& editor, const std::function<std::string(std::string_view)>& edit);

// Writes the page border of the caret's section, or removes it with none, as one undo
// step even when the section already looks so; nothing when the section cannot be stored.
void set_caret_section_page_borders(Editor& editor, const std::optional<docx::PageBorders>& borders);

// Whether the caret section has a section after it.
bool caret_section_has_next(const Editor& editor);

// A section break of `kind` at a caret outside table cells, as one undo step; the
// caret then stands at the start of the next block.
void insert_section_break_at_caret(Editor& editor, docx::SectionBreak kind);

// The properties the next section keeps when the break after the caret's section is
// taken out: its own, with the header and footer references only the caret's
// section had put first, and the caret section's break kind.
std::string joined_section_props(std::string_view caret_section, std::string_view next_section);

// Takes out the section break after the caret's section (one undo step) when the
// section ends in a paragraph and another section follows.
void remove_section_break_after_caret(Editor& editor);

}  // namespace voru
