#pragma once
// Export painters for laid-out text: lines of text, tab leaders and table cells turned
// into paint items. Items are in points from the page's top-left corner: a view
// position p on a page whose top-left is at o becomes (p - o) / s, with s the view's
// pixels per point.

#include "platform/galley.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/layout/paint/paint_items.hpp"
#include "voru/layout/tables/table_layout.hpp"

#include <span>
#include <vector>

namespace voru {

// A point in view pixels.
struct ViewPoint {
    float x = 0, y = 0;
};

// Appends the text of `galley`, placed with its top-left at `origin`: one Text item per
// run of characters of one format on one row, preceded by a filled Rect over the run
// when its format has a background (highlighting). Runs of white space alone, and
// text too small to see (collapsed or hidden), give no Text item.
void galley_to_paint_items(std::vector<PaintItem>& items, const LayoutSession& session, const platform::Galley& galley,
                           ViewPoint origin, ViewPoint page);

// Appends the dots, dashes and rules of a line's tab leaders; `line` is the line's origin.
void paint_tab_leaders(std::vector<PaintItem>& items, const LayoutSession& session, std::span<const TabLeader> leaders,
                       ViewPoint line, ViewPoint page);

// Appends table cells placed with the table's frame at `table`: shading, text and tab
// leaders, tables nested in the cell, then borders. A cell is painted whole when its
// top lies between the clip top and bottom, and not at all otherwise: a row at the foot
// of one page and the top of the next belongs to the page where it begins. Tops within
// kEdgeSlack of an edge count as at it, whatever the rounding of the frame arithmetic.
inline constexpr float kEdgeSlack = 0.5F;
void paint_cells(std::vector<PaintItem>& items, const LayoutSession& session, std::span<const CellLayout> cells,
                 ViewPoint table, ViewPoint page, float clip_top, float clip_bottom);

}  // namespace voru
