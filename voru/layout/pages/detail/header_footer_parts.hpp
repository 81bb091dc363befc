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
