#pragma once
// Paragraph borders (w:pBdr) and shading (w:shd) of the body paragraphs on one frame of
// a page, as page shapes.

#include "docx/document/document.hpp"
#include "docx/drawings/paragraph_borders.hpp"
#include "platform/text_format.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/paint/items/page_shapes.hpp"
#include "voru/layout/session/view_flags.hpp"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace voru {

// The borders and shading of a body paragraph: its own, else its style chain's.
struct ParagraphBox {
    docx::ParagraphBorders borders;
    std::optional<platform::Rgba> shading;  // the w:shd fill, when it is a colour
    bool operator==(const ParagraphBox&) const = default;
};

// Per body block, the box of a paragraph that has borders or shading; null for others.
std::vector<std::shared_ptr<const ParagraphBox>> read_paragraph_boxes(const docx::Document& document);
// The same for the `count` body blocks from `first` on (those the body has).
std::vector<std::shared_ptr<const ParagraphBox>> read_paragraph_boxes(const docx::Document& document,
                                                                      std::size_t first, std::size_t count);

// For each laid-out paragraph on the frame with a box in `boxes` (per body block), in
// block order: its shading, then its top, left, right and bottom border lines. The box reaches from 4 points left of
// the paragraph (further for a hanging first line) to 4 points right of the text column and is cut at the frame. A
// paragraph that follows a bordered one draws no top line unless it has a between border; a paragraph that goes on past
// the frame draws no bottom line on it. Tables and blocks kept as written get none.
PageShapes paint_paragraph_borders(std::span<const std::shared_ptr<const ParagraphBox>> boxes, const ViewFlags& view,
                                   std::span<const BlockLayout> blocks, const PageFrame& frame);

}  // namespace voru
