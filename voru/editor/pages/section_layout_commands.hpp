#pragma once
// Page-layout edits of the section that holds the caret (the first section without a
// caret): its properties rewritten, a section break put in at the caret, or the break
// after the section taken out so that the section joins the next one.

#include "docx/sections/page_borders.hpp"
#include "docx/sections/sections.hpp"
#include "voru/editor/core/editor.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

// The caret section's w:sectPr made from its current text by `edit`; stored as one
// undo step only when it differs from the current text.
void edit_caret_section(Editor& editor, const std::function<std::string(std::string_view)>& edit);

// Margins and paper of a section in twips, and whether it lies on its side.
struct SectionPageSetup {
    std::uint32_t top = 0;
    std::uint32_t bottom = 0;
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool landscape = false;
};

// The w:sectPr text with the setup's margins and paper: the shorter side across, or
// the longer one with w:orient="landscape" when the setup is landscape.
std::string sect_pr_with_page_setup(std::string_view sect_pr, const SectionPageSetup& setup);

// Writes the setup into the caret's section (edit_caret_section).
void set_caret_section_page_setup(Editor& editor, const SectionPageSetup& setup);

// Gives the caret's section a first page with headers and footers of its own, or takes
// that away (edit_caret_section).
void set_caret_section_title_page(Editor& editor, bool on);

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
