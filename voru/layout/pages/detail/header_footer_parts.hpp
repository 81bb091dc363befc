#pragma once
// The steps of header and footer layout: choosing the parts a page shows, laying a
// part out and placing it on the page.

#include "docx/body/body.hpp"
#include "docx/document/document.hpp"
#include "docx/sections/header_footer.hpp"
#include "docx/sections/page_fields.hpp"
#include "voru/layout/pages/header_footer_layout.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/pages/page_numbering.hpp"
#include "voru/layout/pages/pagination.hpp"

#include <optional>
#include <string>
#include <vector>

namespace voru {

// The header and footer references of every section, read once from the document.
struct HeaderFooterSources {
    struct Section {
        bool title_page = false;  // w:titlePg is on
        std::optional<std::string> headers[3];  // relationship ids by HeaderFooterKind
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

// The numbers the page-number fields of the page's header and footer show.
docx::PageFieldNumbers page_field_numbers(const PageNumberInfo& info);

// A header or footer body laid out from its own top-left, before it is placed on a page.
struct HeaderFooterContent {
    std::vector<PlacedGalley> lines;
    std::vector<PlacedTable> tables;
    float height = 0;
};

// Lays out the paragraphs and tables of `body` one under the other across `width` px,
// space before and after included in full. Other blocks (content controls, any other
// element) take no room; pictures and floating objects are left out.
HeaderFooterContent layout_header_footer_content(LayoutSession& session, const docx::Styles& styles,
                                                 const docx::Body& body, float width);

// The text width of a page, px: the page width less the side margins, at least 36 pt.
float header_footer_width(const PageFrame& frame, const ViewFlags& view);

// Adds the header (at the header distance below the page top) or the footer (ending at
// the footer distance above the page bottom) to `out`, both at the left margin.
void place_header_footer(HeaderFooterLayout& out, const HeaderFooterContent& content, const PageFrame& frame,
                         bool is_footer, const ViewFlags& view);

}  // namespace voru
