#pragma once
// The export drawing of a whole document, as PDF, PNG and print show it: its pages laid
// out and painted back to front, with its pictures and text boxes.

#include "docx/document/document.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/paint/export_painting.hpp"
#include "voru/layout/paint/items/paint_items.hpp"
#include "voru/layout/session/view_flags.hpp"

#include <cstdint>
#include <vector>

namespace voru {

// The document laid out at zoom 1 in page geometry with tracked changes shown in
// `markup`, and without formatting marks, merge-field shading, text spacing or the dark
// page. A picture is painted from its part inside the package; one whose part is
// missing, external or cannot be read is left out and the rest of its page painted.
// The session's view flags are the same afterwards as before, whatever happens on the
// way; its layout cache then holds the export's layout, so the next screen frame lays
// out again.
PaintList paint_document_for_export(LayoutSession& session, const docx::Document& document, std::uint64_t document_id,
                                    std::uint64_t revision, MarkupMode markup);

// The two halves of paint_document_for_export, for callers that time them apart. Both
// run with the session's view flags set to print_view_flags by the caller.
struct ExportDrawingLayout {
    ExportPages pages;
    // Per frame, its pictures (read from their parts) and text boxes.
    std::vector<FrameObjects> objects;
};
ExportDrawingLayout lay_out_export_drawing(LayoutSession& session, const docx::Document& document,
                                           std::uint64_t document_id, std::uint64_t revision);
PaintList paint_export_drawing(const LayoutSession& session, const docx::Document& document,
                               const ExportDrawingLayout& laid_out, unsigned threads = 0);

}  // namespace voru
