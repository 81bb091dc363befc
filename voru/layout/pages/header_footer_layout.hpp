#pragma once
// The header and the footer of one page: which parts the page shows (first page, even
// page or default, inherited from earlier sections), their page-number fields filled
// with the page's numbers, their paragraphs and tables laid out across the text width
// and placed at the section's header and footer distances.
//
// Lengths are layout pixels at the view's zoom; placed items are page-absolute in the
// same pixels as the frame's page rectangle.

#include "docx/document/document.hpp"
#include "docx/sections/page_fields.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/pages/page_numbering.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/session/placed_galley.hpp"
#include "voru/layout/tables/table_layout.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace voru {

struct PlacedTable {
    float x = 0;  // the table's origin; its cells' x already hold the table's own offset
    float y = 0;
    std::shared_ptr<const TableLayout> layout;
};

struct HeaderFooterLayout {
    std::vector<PlacedGalley> lines;  // one per line, header lines before footer lines
    std::vector<PlacedTable> tables;  // header tables before footer tables
};

// The header and footer references of every section, read once from the document.
struct HeaderFooterSources {
    struct Section {
        bool title_page = false;  // w:titlePg is on
        // Relationship ids by HeaderFooterKind: the section's own, else those of the
        // nearest section before it that names one.
        std::optional<std::string> headers[3];
        std::optional<std::string> footers[3];
    };
    std::vector<Section> sections;  // in body order
    bool even_and_odd = false;
};

HeaderFooterSources header_footer_sources(const docx::Document& document);

// The relationship ids of the header and footer a page shows. A page of a first or
// even kind that no section up to its own defines has none: there is no fallback to
// another kind.
struct PageHeaderFooter {
    std::optional<std::string> header;
    std::optional<std::string> footer;
};

PageHeaderFooter page_header_footer(const HeaderFooterSources& sources, const PageNumberInfo& info);

// Per section of the body, the room its tallest header and footer take (any of the
// first, odd and even pages' parts), for the body to keep clear of them.
std::vector<SectionChrome> section_chrome(LayoutSession& session, const docx::Document& document);

// The header and footer of the page `frame` begins. Every call reads the parts again;
// the page view goes through a HeaderFooterCache instead.
HeaderFooterLayout layout_page_header_footer(LayoutSession& session, const docx::Document& document,
                                             const PageFrame& frame, const PageNumberInfo& info);

}  // namespace voru
