#pragma once
// The index: XE marks (written, and read back from a document text), whole-word
// matching for marking every occurrence, and the index paragraphs built from the marks
// with letter headings, subentries, cross-references and merged page numbers. Page
// numbers come from the caller, one per body block.

#include "docx/references/field_blocks.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

struct Document;

struct IndexMark {
    std::string main{};
    std::string sub{};  // empty for none
    std::string cross_reference{};  // such as "See Fruit"; empty for none
    bool bold = false;
    bool italic = false;
};

struct IndexPage {
    std::string text;  // decimal
    bool bold = false;
    bool italic = false;

    bool operator==(const IndexPage&) const = default;
};

struct IndexSubentry {
    std::string text;
    std::vector<IndexPage> pages{};  // in mark order
    std::vector<std::string> cross_references{};  // each text once
};

struct IndexEntry {
    std::string text;
    std::vector<IndexPage> pages{};  // in mark order
    std::vector<std::string> cross_references{};  // each text once
    std::vector<IndexSubentry> subentries{};  // each text once
};

// Generated paragraphs in output order, and whether a mark that needed a page had none.
struct IndexBlocks {
    std::vector<FieldBlockParagraph> paragraphs{};
    bool missing_pages = false;
};

// The three hidden runs of a field without a result: begin, the instruction, end.
std::string hidden_mark_runs(std::string_view instruction);

// The runs of an XE field for a mark.
std::string xe_field_xml(const IndexMark& mark);

// True when `pattern` stands at `position` of `chars` with no letter or digit just
// before or just after it. The pattern must fit within `chars` from `position`.
bool is_whole_word_at(std::span<const char32_t> chars, std::span<const char32_t> pattern, std::size_t position);

// The page part of an entry line: repeated pages dropped, the rest by number, each a
// text run (bold and italic as marked) and ", " between them; with `merge_ranges`
// consecutive numbers of the same look become one "first–last" item.
std::string index_page_runs(std::vector<IndexPage> pages, bool merge_ranges);

// The index paragraphs of every XE mark of a document text. `pages` holds one page
// number per body block; `tab_position` is the right tab in twips when the page
// numbers are right-aligned.
IndexBlocks build_index_blocks(std::string_view document_xml, bool letter_headings, bool right_aligned,
                               std::span<const std::uint32_t> pages, std::uint32_t tab_position);

// The width of one of `columns` columns over `text_width` twips with 720 twips
// between them; 0 when the gaps take the whole width.
std::uint32_t index_column_width(std::uint32_t text_width, std::uint32_t columns);

// Inserts a two-column index before body block `before`, in a continuous section of
// its own between two parts of the section it goes into (the part after it made
// continuous too), with an empty paragraph after it at the end of the body. Its
// first result has no letter headings, though the field asks for them. `text_width`
// is the section's text width in twips. Why nothing was inserted, if so.
std::expected<void, std::string> insert_index(Document& document, std::size_t before,
                                              std::span<const std::uint32_t> pages, std::uint32_t text_width);

// Rebuilds every top-level index for its own switches. The number of indexes rebuilt,
// or why nothing changed.
std::expected<std::size_t, std::string> update_indexes(Document& document, std::span<const std::uint32_t> pages,
                                                       std::uint32_t text_width);

}  // namespace docx
