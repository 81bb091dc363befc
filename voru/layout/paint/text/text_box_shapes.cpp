/*
 * Builds the drawing shapes of one text box by appending to the caller's list, whose order puts
 * later shapes on top. Each galley is offset by the rectangle's top-left corner and carries the
 * whole rectangle along as its clip. A missing fill, galley or outline just skips its own step.
 */
#include "voru/layout/paint/text/text_box_shapes.hpp"

#include <algorithm>

namespace voru {

namespace {

// The thinnest outline still drawn, px.
constexpr float kMinOutlineWidth = 0.5F;

}  // namespace

void push_text_block_shapes(PageShapes& shapes, const ViewFlags& view, const TextBoxLayout& box,
                            const FloatRect& rect) {
    if (box.fill) shapes.push_back({ShapeRect{rect.x0, rect.y0, rect.x1, rect.y1, *box.fill}});
    for (const PlacedGalley& placed : box.galleys)
        if (placed.galley)
            shapes.push_back({ShapeGalley{placed.galley, rect.x0 + placed.x, rect.y0 + placed.y, rect.x0, rect.y0,
                                          rect.x1, rect.y1}});
    if (!box.outline) return;
    // The outline lies inside the box: each edge is moved in by half its width.
    const float width = std::max(box.outline->width * px_per_point(view), kMinOutlineWidth);
    // With a rectangle from 0 to 100 and a width of 0.5, the lines run at 0.25 and 99.75, so their
    // outer sides land on 0 and 100.
    const float inset = width / 2;
    const float x0 = rect.x0 + inset;
    const float y0 = rect.y0 + inset;
    const float x1 = rect.x1 - inset;
    const float y1 = rect.y1 - inset;
    const platform::Rgba colour = box.outline->colour;
    shapes.push_back({ShapeLine{x0, y0, x1, y0, width, colour, false}});
    shapes.push_back({ShapeLine{x1, y0, x1, y1, width, colour, false}});
    shapes.push_back({ShapeLine{x1, y1, x0, y1, width, colour, false}});
    shapes.push_back({ShapeLine{x0, y1, x0, y0, width, colour, false}});
}

}  // namespace voru
