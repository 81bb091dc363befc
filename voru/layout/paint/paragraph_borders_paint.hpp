#pragma once
// Paragraph borders (w:pBdr) and shading (w:shd) of the body paragraphs on one frame of
// a page, as page shapes.

#include "docx/document/document.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/paint/page_shapes.hpp"
#include "voru/layout/session/view_flags.hpp"

#include <span>

namespace voru {

// For each laid-out paragraph on the frame, in block order: its shading, then its top,
// left, right and bottom border lines. Borders and shading come from the paragraph's own
// properties, else from its style chain. The box reaches from 4 points left of the
// paragraph (further for a hanging first line) to 4 points right of the text column
// and is cut at the frame. A paragraph that follows a bordered one draws no top line
// unless it has a between border; a paragraph that goes on past the frame draws no
// bottom line on it. Tables and blocks kept as written get none.
PageShapes paint_paragraph_borders(const docx::Document& document, const ViewFlags& view,
                                   std::span<const BlockLayout> blocks, const PageFrame& frame);

}  // namespace voru
