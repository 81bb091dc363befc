#pragma once
// The inside of a set of polylines under the non-zero winding rule, as SVG fills a path:
// the toolkit fills only convex polygons, and the icons' filled outlines have holes.

#include "ui/icons/icon_layers.hpp"

#include <span>

namespace ui {

// Each subpath counts as closed. The trapezoids come from a sweep over the distinct y of the
// points (and of edge crossings, where edges cross); a trapezoid continues downwards while
// the same two edges bound it.
IconArea fill_area(std::span<const IconSubpath> subpaths);

}  // namespace ui
