/*
 * Appends a text box's fill, galleys and outline to the page's shapes, in that order, so the
 * outline lies over the text. The four outline lines run on the rectangle's own edges, and a box
 * without an outline ends after its text.
 */
#include "voru/layout/paint/text_box_shapes.hpp"

namespace voru {

void push_text_block_shapes(PageShapes& shapes, const ViewFlags& view, const TextBoxLayout& box,
                            const FloatRect& rect) {
    if (box.fill) shapes.push_back({ShapeRect{rect.x0, rect.y0, rect.x1, rect.y1, *box.fill}});
    for (const PlacedGalley& placed : box.galleys)
        if (placed.galley)
            shapes.push_back({ShapeGalley{placed.galley, rect.x0 + placed.x, rect.y0 + placed.y, rect.x0, rect.y0,
                                          rect.x1, rect.y1}});
    if (!box.outline) return;
    // Outline widths are in points: 0.75 at 2 pixels per point gives 1.5 pixels.
    const float width = box.outline->width * px_per_point(view);
    const platform::Rgba colour = box.outline->colour;
    shapes.push_back({ShapeLine{rect.x0, rect.y0, rect.x1, rect.y0, width, colour, false}});
    shapes.push_back({ShapeLine{rect.x1, rect.y0, rect.x1, rect.y1, width, colour, false}});
    shapes.push_back({ShapeLine{rect.x1, rect.y1, rect.x0, rect.y1, width, colour, false}});
    shapes.push_back({ShapeLine{rect.x0, rect.y1, rect.x0, rect.y0, width, colour, false}});
}

}  // namespace voru
