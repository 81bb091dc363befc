#pragma once
// The table of contents: the heading paragraphs of a document, "_Toc" bookmarks on
// them, the switches of a TOC instruction, the entry paragraphs (dot-leader tab and
// PAGEREF page number), the content control that holds them, and finding an
// existing table together with the page numbers it shows. Inserting and updating a
// table put these together; page numbers come from the caller, one per body block.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docx {

struct Document;

struct TocEntry {
    std::string text;  // white space collapsed
    std::optional<std::string> bookmark;  // a "_Toc" bookmark on the source paragraph
    std::optional<std::string> page;  // the page-number text to show
    std::size_t block_index = 0;  // of the source paragraph, counting every block
    std::uint8_t level = 1;  // 1..9; 0 is read as 1, above 9 as 9

    bool operator==(const TocEntry&) const = default;
};

struct TocSwitches {
    bool use_levels = true;  // take paragraphs by style outline level (\o)
    std::uint8_t min_level = 1;
    std::uint8_t max_level = 9;
    bool outline_levels = false;  // \u: a paragraph's own w:outlineLvl counts
    bool hyperlinks = false;  // \h
    bool omit_page_numbers = false;  // \n

    bool operator==(const TocSwitches&) const = default;
};

// Where a table of contents lies in a document text: the spans of the children of
// the container holding its field (a w:sdtContent, else the body without w:sectPr),
// and the children holding its begin and end characters.
struct TocLocation {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::string instruction;  // trimmed
    std::size_t first = 0;
    std::size_t last = 0;

    bool operator==(const TocLocation&) const = default;
};

// A w:outlineLvl read from paragraph properties: none, body text, or a level 1..9.
struct OutlineLevel {
    std::optional<std::uint8_t> level;  // none means body text
    bool operator==(const OutlineLevel&) const = default;
};

TocSwitches parse_toc_switches(std::string_view instruction);

// A block's text as an entry shows it: control characters become spaces, U+FFFC
// goes, and white space collapses to one space.
std::string normalized_heading_text(std::string_view text);

// The level named by the first direct w:outlineLvl child of a w:pPr text: none
// without a readable one, body text for values 9 and up, else the value plus one.
std::optional<OutlineLevel> ppr_outline_level(std::string_view ppr);

// The body's heading paragraphs for an instruction, in body order, without pages.
std::vector<TocEntry> collect_headings(const Document& document, std::string_view instruction);

// Gives every entry without a bookmark whose block is a paragraph a new "_Toc"
// bookmark around the whole paragraph, and stores the name in the entry.
void add_toc_bookmarks(Document& document, std::vector<TocEntry>& entries);

// "_Toc" and one more than the largest number among the "_Toc{number}" names, at
// least 100000001.
std::string next_toc_bookmark_name(std::span<const std::string> names);

// The paragraph styles a table needs: "TOCHeading" (with `with_heading`), then
// "TOC{level}" for each level present, in entry order.
std::vector<std::string> toc_style_ids(std::span<const TocEntry> entries, bool with_heading);

std::string toc_entry_paragraph(const TocEntry& entry, bool hyperlinks, bool omit_page_numbers,
                                std::uint32_t tab_position, std::string_view prefix);

// The entry paragraphs, the first one opened by `begin_xml`; a placeholder paragraph
// holding `begin_xml` when there are no entries.
std::string toc_entry_paragraphs(std::span<const TocEntry> entries, bool hyperlinks, bool omit_page_numbers,
                                 std::uint32_t tab_position, std::string_view begin_xml);

// The whole table: a "Table of Contents" content control with a "Contents" heading,
// the entries carrying the field, and the field's end in a paragraph of its own.
std::string toc_block_xml(std::span<const TocEntry> entries, std::string_view instruction, std::uint32_t tab_position);

// The first table of contents of a document text: in a content control, else as a
// top-level field among the body's children.
std::optional<TocLocation> find_toc_sdt(std::string_view document_xml);

// (bookmark name, page text) of each PAGEREF field result in a text, in text order;
// blank results are left out.
std::vector<std::pair<std::string, std::string>> cached_pageref_pages(std::string_view xml);

// Inserts a table of contents with `levels` heading levels (clamped to 1..9) before
// body block `before`. `pages` holds one page number per body block; `tab_position`
// is the right tab in twips. The number of entries, or why nothing was inserted.
std::expected<std::size_t, std::string> insert_table_of_contents(Document& document, std::size_t before,
                                                                 unsigned levels, std::span<const std::uint32_t> pages,
                                                                 std::uint32_t tab_position);

// Rebuilds the entries of the first table of contents for its own instruction; an
// entry without a page in `pages` keeps the page the old table showed for its
// bookmark. A locked table is left as it is. The number of entries, or why nothing changed.
std::expected<std::size_t, std::string> update_table_of_contents(Document& document,
                                                                 std::span<const std::uint32_t> pages,
                                                                 std::uint32_t tab_position);

}  // namespace docx
