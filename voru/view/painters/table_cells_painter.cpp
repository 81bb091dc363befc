/*
 * Paints a table in three passes whose order decides what lies on top: shading, then text with
 * nested tables, then borders and gridlines. The first and last passes collect shapes in a list
 * and hand it to paint_page_shapes, while the text pass draws straight into the painter. Nested
 * tables go through the same function with a shifted origin, so they are complete before the outer
 * table's borders are drawn. Cell positions are relative to the table's origin and are moved to
 * screen px before they are tested against the clip rectangle.
 */
#include "voru/view/painters/table_cells_painter.hpp"

#include "platform/galley_painter.hpp"
#include "voru/layout/paint/items/page_shapes.hpp"
#include "voru/view/painters/page_shapes_painter.hpp"
#include "voru/view/painters/tab_leaders_painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace voru {

namespace {

constexpr float kGridlineWidth = 1;  // dashes and gaps of three times this

// The painter's clip rectangle, to skip what it would cut away entirely.
struct Clip {
    ImVec2 min, max;
    // Touching counts as meeting: with the clip ending at x 800, a shape that starts at 800 is
    // kept.
    bool meets(float x0, float y0, float x1, float y1) const {
        return x0 <= max.x && x1 >= min.x && y0 <= max.y && y1 >= min.y;
    }
};

// A cell's side from `a` to `b` (left to right or top to bottom) and its border.
struct Edge {
    const std::optional<CellBorder>* border;
    ImVec2 a, b;
};

// Whether one of the borders lies along the whole edge: a neighbour's border on the side
// they share, which a dashed gridline drawn over it would break up.
bool covered(std::span<const Edge> borders, const Edge& edge) {
    // Positions may differ by rounding, so half a pixel is allowed. An edge from x 10 to 50 at y
    // 20 is covered by a border from 9.8 to 60 at y 20.3. One border must span the whole edge: two
    // that cover half each do not count.
    constexpr float kSlack = 0.5F;
    const bool across = edge.a.y == edge.b.y;
    for (const Edge& border : borders) {
        if ((border.a.y == border.b.y) != across) continue;
        const float line = across ? edge.a.y : edge.a.x;
        const float border_line = across ? border.a.y : border.a.x;
        const auto [from, to] = across ? std::minmax(edge.a.x, edge.b.x) : std::minmax(edge.a.y, edge.b.y);
        const auto [border_from, border_to] =
            across ? std::minmax(border.a.x, border.b.x) : std::minmax(border.a.y, border.b.y);
        if (std::abs(line - border_line) < kSlack && border_from <= from + kSlack && border_to >= to - kSlack)
            return true;
    }
    return false;
}

void push_edge(PageShapes& shapes, const Clip& clip, const std::optional<CellBorder>& border, bool show_gridlines,
               ImVec2 a, ImVec2 b) {
    ShapeLine line;
    line.x1 = a.x;
    line.y1 = a.y;
    line.x2 = b.x;
    line.y2 = b.y;
    if (border) {
        line.width = border->width;
        line.colour = border->colour;
    } else if (show_gridlines) {
        line.width = kGridlineWidth;
        line.colour = kGridlineColour;
        line.dashed = true;
    } else {
        return;
    }
    const float half = line.width / 2;
    if (!clip.meets(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
                    std::max(a.y, b.y) + half))
        return;
    shapes.push_back({line});
}

}  // namespace

void paint_table_cells(platform::TextSystem& text, ImDrawList& painter, ImVec2 origin,
                       std::span<const CellLayout> cells, bool show_gridlines, platform::Rgba fallback_text_colour) {
    const Clip clip{painter.GetClipRectMin(), painter.GetClipRectMax()};
    const auto left = [&](const CellLayout& cell) { return origin.x + cell.rect.x0; };
    const auto top = [&](const CellLayout& cell) { return origin.y + cell.rect.y0; };
    const auto right = [&](const CellLayout& cell) { return origin.x + cell.rect.x1; };
    const auto bottom = [&](const CellLayout& cell) { return origin.y + cell.rect.y1; };

    PageShapes shapes;
    for (const CellLayout& cell : cells)
        if (cell.look->shading && clip.meets(left(cell), top(cell), right(cell), bottom(cell)))
            shapes.push_back({ShapeRect{left(cell), top(cell), right(cell), bottom(cell), *cell.look->shading}});
    paint_page_shapes(text, painter, shapes);

    for (const CellLayout& cell : cells) {
        for (const CellParagraph& paragraph : cell.paragraphs) {
            if (paragraph.marker) {
                const PlacedGalley& marker = *paragraph.marker;
                const ImVec2 at{origin.x + paragraph.x + marker.x, origin.y + paragraph.y + marker.y};
                const platform::Size size = marker.galley->size();
                if (clip.meets(at.x, at.y, at.x + size.width, at.y + size.height))
                    platform::paint_galley(text, painter, *marker.galley, at, fallback_text_colour);
            }
            for (const LineLayout& line : paragraph.lines.lines) {
                // This test works in the table's own coordinates, so the origin is left out here
                // and added only for the screen position below.
                if (!shown_in_cell(cell, paragraph.y + line.y, line.text_height)) continue;
                const ImVec2 at{origin.x + paragraph.x + line.x, origin.y + paragraph.y + line.y};
                if (const std::shared_ptr<const platform::Galley> galley = line.galley()) {
                    const platform::Size size = galley->size();
                    if (clip.meets(at.x, at.y, at.x + size.width, at.y + size.height))
                        platform::paint_galley(text, painter, *galley, at, fallback_text_colour);
                }
                // Kept outside the galley's tests, so a line without a galley, or with one outside
                // the clip, still has its leaders drawn.
                draw_tab_leaders(painter, line.leaders(), at);
            }
        }
        // A nested table belongs to its cell's content.
        for (const NestedTable& nested : cell.tables)
            if (nested.layout && shown_in_cell(cell, nested.y, nested.layout->height))
                paint_table_cells(text, painter, {origin.x + nested.x, origin.y + nested.y}, nested.layout->cells,
                                  show_gridlines, fallback_text_colour);
    }

    const auto edges = [&](const CellLayout& cell) {
        const ImVec2 top_left{left(cell), top(cell)};
        const ImVec2 top_right{right(cell), top(cell)};
        const ImVec2 bottom_left{left(cell), bottom(cell)};
        const ImVec2 bottom_right{right(cell), bottom(cell)};
        const CellLook& look = *cell.look;
        return std::array<Edge, 4>{Edge{&look.top, top_left, top_right}, Edge{&look.bottom, bottom_left, bottom_right},
                                   Edge{&look.left, top_left, bottom_left}, Edge{&look.right, top_right, bottom_right}};
    };
    // Only what meets the clip, so that a long table costs no more than its visible rows.
    const auto visible = [&](const Edge& edge) {
        return clip.meets(edge.a.x - 1, edge.a.y - 1, edge.b.x + 1, edge.b.y + 1);
    };
    // Gathered from all cells before any gridline is chosen, because the covering border may
    // belong to a cell that comes later. The edges point into the cells' looks, which must stay in
    // place until the painting ends.
    std::vector<Edge> bordered;
    if (show_gridlines)
        for (const CellLayout& cell : cells)
            for (const Edge& edge : edges(cell))
                if (*edge.border && visible(edge)) bordered.push_back(edge);
    // The list still holds the shading, which would otherwise be painted again over the text.
    shapes.clear();
    for (const CellLayout& cell : cells)
        for (const Edge& edge : edges(cell)) {
            // The cheap tests come first, since covered() walks every gathered border. With a
            // border on only one of two neighbours, the other's bare side is found covered and
            // adds no gridline. Real borders skip this choice and are pushed from each cell that
            // has them.
            const bool gridline = show_gridlines && !*edge.border && visible(edge) && !covered(bordered, edge);
            push_edge(shapes, clip, *edge.border, gridline, edge.a, edge.b);
        }
    paint_page_shapes(text, painter, shapes);
}

}  // namespace voru
