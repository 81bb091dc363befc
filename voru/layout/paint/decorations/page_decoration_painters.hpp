#pragma once
// The page decorations that belong to no paragraph: the section's page border and text
// watermark, and the line numbers beside the body text. Both painters give page shapes
// in view pixels; the page view paints them, export turns them into paint items.

#include "docx/document/document.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/paint/decorations/page_decorations.hpp"
#include "voru/layout/paint/items/page_shapes.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace voru {

// The section of a frame: that of its first block, 0 when that block is past the list.
std::size_t frame_section(std::span<const BlockLayout> blocks, const PageFrame& frame);

// The page border of `section` (its lines, then its shadow) and then its watermark, for
// the page of `frame`. Nothing for a section without them or past the decorations.
PageShapes paint_page_border_and_watermark(const LayoutSession& session, const PageDecorations& decorations,
                                           const PageFrame& frame, std::size_t section);

// The line numbers of every frame, one list per frame in frame order (empty for a frame
// whose section numbers no lines). One counter runs through all frames, so numbering
// that goes on across pages and columns comes out right. Lines of tables, blocks kept
// as written and paragraphs whose own properties suppress line numbers are not counted.
std::vector<PageShapes> paint_line_numbers(const LayoutSession& session, const docx::Document& document,
                                           const PageDecorations& decorations, std::span<const BlockLayout> blocks,
                                           std::span<const PageFrame> frames);

}  // namespace voru
