#pragma once
// Page shapes made for export turned into paint items: points from the page's top-left
// corner, opaque colours.

#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/paint/items/page_shapes.hpp"
#include "voru/layout/paint/items/paint_items.hpp"
#include "voru/layout/paint/text/text_painters.hpp"

#include <span>
#include <vector>

namespace voru {

// One item per shape, except a galley, which gives the items of its text (its clip
// rectangle is not used). `origin` is the page's top-left corner in view pixels.
std::vector<PaintItem> shapes_to_paint_items(const LayoutSession& session, std::span<const PageShape> shapes,
                                             ViewPoint origin);

}  // namespace voru
