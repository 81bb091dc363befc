#pragma once
// The paragraph-style listings the style and list panes build on: the document's own
// styles, the body paragraphs of one style, and paragraph properties moved to
// another list. Each gives its entries in block order.

#include "docx/body/body.hpp"
#include "docx/document/document.hpp"
#include "docx/lists/numbering.hpp"
#include "docx/styles/styles.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

namespace voru {

// (style id, name) as a style list shows it.
using StyleEntry = std::pair<std::string, std::string>;

// Whether a style id is one every document has: "Normal", "Title", "Subtitle",
// "Heading1", "Heading2", "Heading3".
bool is_builtin_style(std::string_view id);

// The entries whose id is a style of the document other than the built-in ones.
std::vector<StyleEntry> custom_styles(std::span<const StyleEntry> entries, const docx::Styles& styles);

// The list a paragraph is in: its own w:numPr first, else its style's.
std::optional<docx::ListLevel> paragraph_list_level(const docx::Paragraph& paragraph, const docx::Styles& styles,
                                                    const docx::Numbering& numbering);

struct StyledParagraph {
    std::optional<docx::ListLevel> list;
    std::size_t block = 0;
    std::string ppr;
};

// The top-level body paragraphs whose w:pStyle is `style_id`, byte for byte.
std::vector<StyledParagraph> paragraphs_with_style(const docx::Body& body, std::string_view style_id,
                                                   const docx::Numbering& numbering, const docx::Styles& styles);

// A paragraph's block index with its w:pPr rewritten for another list.
struct ParagraphNumbering {
    std::size_t block = 0;
    std::string ppr;
    bool operator==(const ParagraphNumbering&) const = default;
};

// For each (block index, numId) naming a top-level body paragraph that is in a list:
// its w:pPr with a w:numPr for that numId at the paragraph's current level.
std::vector<ParagraphNumbering> paragraph_numbering(std::span<const std::pair<std::size_t, std::string>> entries,
                                                    const docx::Document& document, const docx::Numbering& numbering);

// For each index naming a paragraph of `blocks`: its w:pPr with a w:numPr for `num_id`
// at its own w:ilvl (0 without one). Nothing without a block list.
std::vector<ParagraphNumbering> find_list_paragraph_numbering(std::span<const std::size_t> indices,
                                                              const std::vector<docx::BlockPtr>* blocks,
                                                              std::string_view num_id);

}  // namespace voru
