/*
 * Lays the document out in a session of its own, paginates the resulting blocks and cuts their
 * text where the frames start. Pagination uses the same session's view, so both steps work from
 * one set of view settings.
 */
#include "voru/shell/page_summary/document_page_texts.hpp"

#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/shell/page_summary/frame_texts.hpp"

namespace voru {

namespace {

// Where the page view puts the first page below the top of its area.
constexpr float kPagesTop = 24.0F;

}  // namespace

std::vector<std::string> document_page_texts(platform::GuiContext& context, const platform::FrameRegion& region,
                                             const docx::Document& document, std::uint64_t document_id,
                                             std::uint64_t revision) {
    LayoutSession session(context.text());
    const LayoutResult laid_out = layout_document(session, document, document_id, revision);
    // These pointers are borrowed, so laid_out must outlive the pagination.
    const PageNotes notes{laid_out.footnotes.get(), laid_out.endnotes.get()};
    // A region from x = 100 to 900 centres the pages on 500.
    const float centre_x = (region.min.x + region.max.x) / 2;
    const std::vector<PageFrame> frames = paginate(laid_out.layout->blocks, laid_out.layout->section_setups, centre_x,
                                                   region.min.y + kPagesTop, session.view, notes);
    return frame_texts(frames, laid_out.layout->blocks, document.body);
}

}  // namespace voru
