/*
 * Paints the cells of a laid-out table in three passes: the shading of the whole table, then text,
 * tab leaders and nested tables, then the edges. The order keeps one cell's fill from covering a
 * neighbour's text and puts the borders on top. Nested tables go through the same function again
 * with a shifted origin. Shading, text and edges that miss the painter's clip rectangle are
 * dropped before they are drawn.
 */
#include "voru/view/table_cells_painter.hpp"

#include "platform/galley_painter.hpp"
#include "voru/layout/paint/page_shapes.hpp"
#include "voru/view/page_shapes_painter.hpp"
#include "voru/view/tab_leaders_painter.hpp"

#include <algorithm>
#include <optional>

namespace voru {

namespace {

constexpr float kGridlineWidth = 1;  // dashes and gaps of three times this

// The painter's clip rectangle, to skip what it would cut away entirely.
struct Clip {
    ImVec2 min, max;
    // Touching counts as meeting, so a line of no height lying on the clip's edge is kept.
    bool meets(float x0, float y0, float x1, float y1) const {
        return x0 <= max.x && x1 >= min.x && y0 <= max.y && y1 >= min.y;
    }
};

void push_edge(PageShapes& shapes, const Clip& clip, const std::optional<CellBorder>& border, bool show_gridlines,
               ImVec2 a, ImVec2 b) {
    ShapeLine line;
    line.x1 = a.x;
    line.y1 = a.y;
    line.x2 = b.x;
    line.y2 = b.y;
    // A real border wins over the gridline, which stands in just where the cell has none. With
    // neither, no line is added.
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
    // A line reaches half its width to either side of its coordinates. One 4 px wide at x = 100
    // covers 98 to 102 and must stay when the clip starts at 101.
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
        if (cell.shading && clip.meets(left(cell), top(cell), right(cell), bottom(cell)))
            shapes.push_back({ShapeRect{left(cell), top(cell), right(cell), bottom(cell), *cell.shading}});
    paint_page_shapes(text, painter, shapes);

    for (const CellLayout& cell : cells) {
        for (const CellParagraph& paragraph : cell.paragraphs) {
            for (const LineLayout& line : paragraph.lines.lines) {
                // Paragraph positions count from the table's origin, not from the cell's corner,
                // so `cell.rect` is not added here. The same goes for the nested tables below.
                const ImVec2 at{origin.x + paragraph.x + line.x, origin.y + paragraph.y + line.y};
                // A line may have no galley; its tab leaders are drawn all the same.
                if (line.galley) {
                    const platform::Size size = line.galley->size();
                    if (clip.meets(at.x, at.y, at.x + size.width, at.y + size.height))
                        platform::paint_galley(text, painter, *line.galley, at, fallback_text_colour);
                }
                draw_tab_leaders(painter, line.leaders, at);
            }
        }
        // A nested table belongs to its cell's content.
        for (const NestedTable& nested : cell.tables)
            if (nested.layout)
                paint_table_cells(text, painter, {origin.x + nested.x, origin.y + nested.y}, nested.layout->cells,
                                  show_gridlines, fallback_text_colour);
    }

    // The list is used again for the edges. Nested tables have painted their own by now, so the
    // outer table's edges come after them.
    shapes.clear();
    for (const CellLayout& cell : cells) {
        const ImVec2 top_left{left(cell), top(cell)};
        const ImVec2 top_right{right(cell), top(cell)};
        const ImVec2 bottom_left{left(cell), bottom(cell)};
        const ImVec2 bottom_right{right(cell), bottom(cell)};
        // Every cell adds its four sides without looking at its neighbours, so a side that two
        // cells share can be added twice.
        push_edge(shapes, clip, cell.top, show_gridlines, top_left, top_right);
        push_edge(shapes, clip, cell.bottom, show_gridlines, bottom_left, bottom_right);
        push_edge(shapes, clip, cell.left, show_gridlines, top_left, bottom_left);
        push_edge(shapes, clip, cell.right, show_gridlines, top_right, bottom_right);
    }
    paint_page_shapes(text, painter, shapes);
}

}  // namespace voru
