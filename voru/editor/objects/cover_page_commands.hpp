#pragma once
// The cover page: a block-level content control of the "Cover Pages" gallery at the
// very start of the body, in one of three designs filled from the document's
// properties, and taking it out again.

#include "docx/package/document_properties.hpp"
#include "voru/editor/core/editor.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace voru {

inline constexpr const char* kNoCoverPage = "This document has no cover page.";

enum class CoverDesign : std::uint8_t { Simple, Banded, Facet };

// The design's paragraphs with the title, subject, author, company and date; a blank
// value shows its placeholder ("[Document title]" and so on).
std::string cover_page_paragraphs(CoverDesign design, const docx::DocumentProperties& properties,
                                  std::string_view date);

// Puts a cover page of the design before the first body block, in place of the one
// there is, as one undo step; the caret then goes to the start of the document. A
// result that does not read leaves the body and the caret as they were.
void insert_cover_page(Editor& editor, CoverDesign design, std::string_view date);

// Takes the cover page out as one undo step; says so when there is none.
void remove_cover_page(Editor& editor);

}  // namespace voru
