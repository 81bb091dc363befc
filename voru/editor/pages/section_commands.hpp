#pragma once
// The section that holds the caret: its properties and text width, the text of the
// headers and footers it references, those references themselves, and its line
// numbering. Header and footer text lives in parts of its own: rewriting it takes no
// undo step, while every change of a section's properties takes one.

#include "docx/sections/header_footer.hpp"
#include "docx/sections/page_fields.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/layout/paint/decorations/page_decorations.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

// The caret section's w:sectPr as written; empty when it has none.
std::string section_properties_at_caret(const Editor& editor);
// The usable text width, in points, of the section holding body block `block`.
float section_text_width(const Editor& editor, std::size_t block);

// A header's or footer's text: its blocks' texts joined by line feeds, its page-number
// fields showing `numbers` where given (else their stored results).
std::string header_footer_text(const Editor& editor, std::string_view id,
                               const std::optional<docx::PageFieldNumbers>& numbers = std::nullopt);
// The relationship id of the caret section's header (or footer) of `kind`, made with
// a new part when the section has none; a creation is one undo step.
std::expected<std::string, std::string> ensure_header_footer(Editor& editor, bool footer, docx::HeaderFooterKind kind);
// Drops the caret section's reference of that kind (the part stays in the package).
void remove_header_footer_reference(Editor& editor, bool footer, docx::HeaderFooterKind kind);
inline constexpr const char* kHeaderFooterNotPlain =
    "A line with page numbers, fields or a table cannot be changed here: leave it as it is and edit the other "
    "lines, or choose a page number below.";

// Rewrites a header or footer from lines of text. Lines that equal a paragraph at the
// same place (its text as header_footer_text shows it with `numbers`) keep it as
// written; pictures, drawings and objects of the paragraphs that changed move into the
// first paragraph rather than being lost. A changed line whose paragraph holds a field,
// or that stands for a table, is refused with kHeaderFooterNotPlain and nothing changes.
std::expected<void, std::string> set_header_footer_text(Editor& editor, std::string_view id, std::string_view text,
                                                        const std::optional<docx::PageFieldNumbers>& numbers = {});

// Switches different headers and footers for odd and even pages for the whole document
// in its settings part (made when missing). Settings are no part of the undo history, so
// this takes no undo step; a settings part that cannot be changed is left alone and the
// status message says so.
void set_even_and_odd_pages(Editor& editor, bool on);

// The w:lnNumType element a request writes.
std::string line_numbering_xml(const LineNumbering& numbering);
// Sets, or without a request removes, the caret section's line numbering.
void set_line_numbering(Editor& editor, const std::optional<LineNumbering>& numbering);
// Keeps the caret paragraph out of the line numbering.
void toggle_suppress_line_numbers(Editor& editor);

}  // namespace voru
