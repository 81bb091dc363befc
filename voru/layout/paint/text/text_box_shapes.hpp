#pragma once
// A laid-out text box as page shapes: its fill, its text and its outline, in view pixels.

#include "voru/layout/text/line_building.hpp"
#include "voru/layout/paint/items/page_shapes.hpp"
#include "voru/layout/objects/text_box_layout.hpp"
#include "voru/layout/session/view_flags.hpp"

namespace voru {

// Appends the shapes of `box` drawn in `rect` (view px), back to front: the fill, the
// text clipped to the rectangle, then the outline along its four edges.
void push_text_block_shapes(PageShapes& shapes, const ViewFlags& view, const TextBoxLayout& box, const FloatRect& rect);

}  // namespace voru
