/*
 * Lays out a document with plain pagination as the way to make page frames, leaving the other work
 * to the overload that takes that callback.
 */
#include "voru/layout/layout_driver.hpp"

namespace voru {

LayoutResult layout_document(LayoutSession& session, const docx::Document& document, std::uint64_t document_id,
                             std::uint64_t revision) {
    const FramesOf frames_of = [](const DocLayout& layout, const PageNotes& notes, const ViewFlags& view) {
        return paginate(layout.blocks, layout.section_setups, 0, 0, view, notes);
    };
    return layout_document(session, document, document_id, revision, frames_of);
}

}  // namespace voru
