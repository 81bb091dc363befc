/*
 * Hands the origin to selection_rects as an offset, so the rectangles come back ready to fill, all
 * in one converted colour; a range that yields no rectangle paints nothing.
 */
#include "voru/view/painters/selection_painter.hpp"

#include "platform/galley_painter.hpp"
#include "voru/layout/text/caret_geometry.hpp"

namespace voru {

void selection_rects_in_paragraph(ImDrawList& draw_list, ImVec2 origin, std::span<const LineLayout> lines,
                                  std::size_t start, std::size_t end, bool continues) {
    const ImU32 colour = platform::straight_colour(kSelectionColour);
    for (const FloatRect& r : selection_rects(origin.x, origin.y, lines, start, end, continues))
        draw_list.AddRectFilled(ImVec2(r.x0, r.y0), ImVec2(r.x1, r.y1), colour);
}

}  // namespace voru
