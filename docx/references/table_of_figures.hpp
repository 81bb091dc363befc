#pragma once
// Captions and tables of figures: the caption paragraphs of one label (paragraphs
// holding a SEQ field for it), the label a TOC field lists, and the table's entry
// paragraphs as a generated field block. Entries are table-of-contents entries; page
// numbers come from the caller, one per body block.

#include "docx/references/field_blocks.hpp"
#include "docx/references/table_of_contents.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

struct Document;
struct FieldInstruction;

// True when some field of the text is a SEQ field whose first argument, lower-cased,
// is `label_lower`.
bool is_caption_xml(std::string_view xml, std::string_view label_lower);

// The caption paragraphs of a label (case does not matter), in body order, level 1
// and without pages; each keeps a "_Toc" bookmark it already holds.
std::vector<TocEntry> collect_caption_entries(const Document& document, std::string_view label);

// The caption label a TOC field lists: its \c value, else its \a value; none for
// another field or without a value.
std::optional<std::string> toc_caption_label(const FieldInstruction& instruction);

// One paragraph per entry in the TableofFigures style.
std::vector<FieldBlockParagraph> figure_entry_paragraph(std::span<const TocEntry> entries, std::string_view instruction,
                                                        std::uint32_t tab_position);

// The whole table as a field block whose end stands in a paragraph of its own.
std::string build_table_of_figures(std::span<const TocEntry> entries, std::string_view instruction,
                                   std::uint32_t tab_position);

// Inserts a table of figures for `label` before body block `before`; without captions
// it holds a placeholder until a rebuild finds some. `pages` holds one page number per
// body block; `tab_position` is the right tab in twips. The number of entries, or why
// nothing was inserted.
std::expected<std::size_t, std::string> insert_table_of_figures(Document& document, std::size_t before,
                                                                std::string_view label,
                                                                std::span<const std::uint32_t> pages,
                                                                std::uint32_t tab_position);

// Rebuilds every top-level table of figures, the captions of a label collected once
// for all its tables; an entry without a page in `pages` keeps the page its old table
// showed. The number of tables rebuilt, or
// why nothing changed.
std::expected<std::size_t, std::string> update_tables_of_figures(Document& document,
                                                                 std::span<const std::uint32_t> pages,
                                                                 std::uint32_t tab_position);

}  // namespace docx
