#pragma once
// The header and the footer of one page: which parts the page shows (first page, even
// page or default, inherited from earlier sections), their page-number fields filled
// with the page's numbers, their paragraphs and tables laid out across the text width
// and placed at the section's header and footer distances.
//
// Lengths are layout pixels at the view's zoom; placed items are page-absolute in the
// same pixels as the frame's page rectangle.

#include "docx/document/document.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/pages/page_numbering.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/session/placed_galley.hpp"
#include "voru/layout/tables/table_layout.hpp"

#include <memory>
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

// The header and footer of the page `frame` begins. Every call reads the parts again;
// the page view goes through a HeaderFooterCache instead.
HeaderFooterLayout layout_page_header_footer(LayoutSession& session, const docx::Document& document,
                                             const PageFrame& frame, const PageNumberInfo& info);

}  // namespace voru
