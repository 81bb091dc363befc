#pragma once
// Header and footer layouts kept between frames. The page view lays out the headers and
// footers of every visible page in every frame; the cache reads and parses each part
// once per document revision and lays it out once per set of page numbers and width,
// so a frame that shows the same pages again only places what it already has.

#include "docx/document/document.hpp"
#include "voru/layout/pages/header_footer_layout.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/pages/page_numbering.hpp"
#include "voru/layout/pages/pagination.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace voru {

class HeaderFooterCache {
public:
    HeaderFooterCache();
    ~HeaderFooterCache();
    HeaderFooterCache(HeaderFooterCache&&) noexcept;
    HeaderFooterCache& operator=(HeaderFooterCache&&) noexcept;

    // What layout_page_header_footer gives for the page. Whatever was kept is dropped
    // when the document, its revision or the view flags change.
    HeaderFooterLayout layout(LayoutSession& session, const docx::Document& document, std::uint64_t document_id,
                              std::uint64_t revision, const PageFrame& frame, const PageNumberInfo& info);

    // How many header and footer parts were laid out since the cache was made.
    std::size_t parts_laid_out() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace voru
