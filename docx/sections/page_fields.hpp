#pragma once
// Page-number fields (PAGE, NUMPAGES, SECTIONPAGES) in raw runs, the numbers layout
// fills them with for one page, and a section's page numbering (w:pgNumType).

#include "docx/body/body.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace docx {

enum class PageFieldKind : std::uint8_t { Page = 0, NumPages = 1, SectionPages = 2 };

struct PageNumberField {
    PageFieldKind kind = PageFieldKind::Page;
    // The w:numFmt name the field's format switch picks; none without a known switch.
    std::optional<std::string> num_fmt;
    bool operator==(const PageNumberField&) const = default;
};

// The numbers of the page being laid out, as layout counts them.
struct PageFieldNumbers {
    std::string num_fmt = "decimal";  // the section's page-number format, for PAGE
    std::int64_t page = 1;
    std::int64_t total_pages = 1;
    std::int64_t section_pages = 1;
};

// A section's page numbering: w:fmt as written ("decimal" when missing) and w:start.
struct PageNumType {
    std::string format = "decimal";
    std::optional<std::uint32_t> start;
    bool operator==(const PageNumType&) const = default;
};

// The page-number field that one raw run's XML holds: a w:fldSimple, or a complex
// field whose outer instruction (before its separator) names one.
std::optional<PageNumberField> parse_page_number_field(std::string_view xml);

// The first w:pgNumType of a w:sectPr text.
PageNumType section_page_num_type(std::string_view sect_pr);

// The text a page-number field shows on a page with these numbers: PAGE in the
// section's format, the counts in decimal, each in the field's own switch when it has one.
std::string page_field_text(const PageNumberField& field, const PageFieldNumbers& numbers);

// Whether the block (a paragraph, or a table with one in its cells) holds a page-number field.
bool holds_page_fields(const Block& block);

// Whether any paragraph of the body, also inside tables, holds a page-number field: a
// body without one shows the same on every page.
bool has_page_fields(const Body& body);

// Gives every page-number field in the paragraphs, also inside tables, the number for
// one page as its display text; the XML stays as it is. Meant for a copy of a header
// or footer body made for that page.
void fill_page_fields(Body& body, const PageFieldNumbers& numbers);
// The same for one block, which is copied first when it holds such a field.
void fill_page_fields(BlockPtr& block, const PageFieldNumbers& numbers);

}  // namespace docx
