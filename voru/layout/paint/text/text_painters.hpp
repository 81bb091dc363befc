#pragma once
// Export painters for laid-out text: lines of text, tab leaders and table cells turned
// into paint items. Items are in points from the page's top-left corner: a view
// position p on a page whose top-left is at o becomes (p - o) / s, with s the view's
// pixels per point.

#include "platform/galley.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/layout/paint/items/paint_items.hpp"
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

// Whether a cell from `top` to `bottom` is painted in the window from `clip_top` to
// `clip_bottom` (one frame's body): where its top lies, and not again on the next page
// for a row at the foot of one page; but also on every later window that it reaches
// into past the window's top, where a row taller than a page continues. Positions
// within kEdgeSlack (table layout's) of an edge count as at it, whatever the rounding of
// the frame arithmetic. The screen and the export paint by this one rule.
bool cell_in_window(float top, float bottom, float clip_top, float clip_bottom);

// Appends table cells placed with the table's frame at `table`, in passes over all of
// them as the screen paints them: shading, then text and tab leaders with the tables
// nested in the cells, then borders, so that no shading covers a border. A cell in the
// window by the rule
// above is painted whole when it lies inside it; a cell cut by the window's top or
// bottom (a row taller than a page) has its shading and borders drawn around the part
// inside, and the lines, markers and nested tables whose tops lie inside.
void paint_cells(std::vector<PaintItem>& items, const LayoutSession& session, std::span<const CellLayout> cells,
                 ViewPoint table, ViewPoint page, float clip_top, float clip_bottom);

}  // namespace voru
