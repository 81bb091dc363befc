/*
 * Converts laid-out text and tables from view pixels into paint items in points, appended in the
 * order they are to be painted. Glyphs gather in a pending segment, which is flushed when the
 * format or baseline changes and at the end of a row. Table painting first selects the cells in
 * the window, then makes its passes over that selection, calling the galley and leader painters
 * for lines of text and itself for nested tables.
 */
#include "voru/layout/paint/text/text_painters.hpp"

#include "docx/xml/utf8.hpp"
#include "voru/layout/paint/items/paint_colours.hpp"
#include "voru/layout/paint/text/tab_leader_marks.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace voru {

namespace {

// Text under half a pixel is collapsed (tracked deletions) or hidden: not exported.
constexpr float kMinVisibleSize = 0.5F;

// Text of one format on one row, collected glyph by glyph.
struct PendingSegment {
    std::size_t section = 0;
    float x = 0, y = 0;  // baseline start, points
    std::string text;
    float right = 0;  // points
    float row_top = 0, row_bottom = 0;  // points
};

bool all_white_space(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size())
        if (!docx::is_white_space(docx::next_char_or_replacement(text, at))) return false;
    return true;
}

// Empties `pending` before the checks that can drop the segment, so the caller can start a new one
// whether or not an item was made. With nothing pending it does nothing.
void flush_text_segment(std::vector<PaintItem>& items, const LayoutSession& session,
                        std::span<const platform::LayoutSection> sections, float scale,
                        std::optional<PendingSegment>& pending) {
    if (!pending) return;
    PendingSegment segment = *std::move(pending);
    pending.reset();
    if (segment.section >= sections.size()) return;
    const platform::TextFormat& format = sections[segment.section].format;
    if (!(format.size >= kMinVisibleSize)) return;
    // The background comes before the white-space test, so highlighted spaces still get their
    // rectangle, and before the text, so it lies behind it. It fills the height of the row, not
    // just that of the glyphs.
    if (format.background.a != 0) {
        const Rgb fill = opaque_rgb(format.background);
        items.push_back({PaintRect{segment.x, segment.row_top, segment.right - segment.x,
                                   segment.row_bottom - segment.row_top, fill.r, fill.g, fill.b}});
    }
    if (all_white_space(segment.text)) return;
    const Rgb colour = export_rgb(format.colour);
    // Format lengths are still in view pixels here: a size of 24 at 2 pixels per point becomes 12
    // points. The segment's coordinates were converted when it was collected.
    items.push_back({PaintText{std::move(segment.text), segment.x, segment.y, format.size / scale,
                               format.underline.width > 0, format.strikethrough.width > 0,
                               static_cast<std::uint8_t>(session.families.face_number(format.family)), colour.r,
                               colour.g, colour.b, format.letter_spacing / scale, format.underline.doubled}});
}

}  // namespace

void galley_to_paint_items(std::vector<PaintItem>& items, const LayoutSession& session, const platform::Galley& galley,
                           ViewPoint origin, ViewPoint page) {
    const float scale = px_per_point(session.view);
    const platform::LayoutJob job = galley.job();
    const std::string& text = job.text;
    const std::vector<platform::LayoutSection>& sections = job.sections;
    // The characters of the text with their byte offsets, line feeds left out.
    std::vector<std::pair<char32_t, std::size_t>> chars;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t offset = at;
        const char32_t c = docx::next_char_or_replacement(text, at);
        if (c != U'\n') chars.emplace_back(c, offset);
    }
    // Section ranges are half open, and the first one holding the offset wins. An offset in none
    // of them falls back to section 0; if there are no sections at all, the flush drops the
    // segment.
    const auto section_of = [&](std::size_t offset) -> std::size_t {
        for (std::size_t i = 0; i < sections.size(); ++i)
            if (sections[i].begin <= offset && offset < sections[i].end) return i;
        return 0;
    };
    // A glyph's format is found by matching its character to the text, each search starting just
    // after the last match. If "a b" has no glyph for the space, `a` takes index 0, `b` passes
    // over index 1 and takes 2, and the next search starts at 3. This relies on glyphs coming in
    // text order.
    std::size_t search = 0;
    std::optional<PendingSegment> pending;
    for (const platform::Row& row : galley.rows()) {
        const float row_top = (row.rect.y + origin.y - page.y) / scale;
        const float row_bottom = (row.rect.y + row.rect.height + origin.y - page.y) / scale;
        for (const platform::Glyph& glyph : row.glyphs) {
            // An optional hyphen inside a line shows nothing (line building puts a hyphen
            // in its place where a line ends at it); the shaper must not draw one either.
            if (glyph.chr == kOptionalHyphenCharacter) continue;
            // A character not found ahead keeps offset 0, and so the format at the start of the
            // text, and leaves `search` in place for the next glyph.
            std::size_t offset = 0;
            for (std::size_t i = search; i < chars.size(); ++i) {
                if (chars[i].first != glyph.chr) continue;
                offset = chars[i].second;
                search = i + 1;
                break;
            }
            const std::size_t section = section_of(offset);
            const float x = (glyph.x + row.rect.x + origin.x - page.x) / scale;
            const float y = (glyph.y + row.rect.y + origin.y - page.y) / scale;
            const float right = (glyph.x + glyph.advance + row.rect.x + origin.x - page.x) / scale;
            // The tolerance, in points, keeps rounding from splitting a run. Joining a glyph moves
            // only the right edge; the start and the row's edges stay those set by the first
            // glyph.
            if (pending && pending->section == section && std::abs(pending->y - y) <= 0.01F) {
                docx::append_utf8(pending->text, glyph.chr);
                pending->right = right;
                continue;
            }
            flush_text_segment(items, session, sections, scale, pending);
            pending = PendingSegment{section, x, y, {}, right, row_top, row_bottom};
            docx::append_utf8(pending->text, glyph.chr);
        }
        // Flushing here keeps a segment from joining glyphs of the next row, whose top and bottom
        // differ, and leaves nothing pending after the last row.
        flush_text_segment(items, session, sections, scale, pending);
    }
}

void paint_tab_leaders(std::vector<PaintItem>& items, const LayoutSession& session, std::span<const TabLeader> leaders,
                       ViewPoint line, ViewPoint page) {
    const float s = px_per_point(session.view);
    const auto px = [&](float x) { return (x + line.x - page.x) / s; };
    const auto py = [&](float y) { return (y + line.y - page.y) / s; };
    for (const TabLeader& leader : leaders) {
        const LeaderMarks marks = tab_leader_marks(leader);
        const Rgb c = export_rgb(leader.colour);
        // Radii and widths are lengths, so they are divided by `s` without the page offset. A dot
        // of radius 1 at 2 pixels per point becomes a square with sides of 1 point.
        for (const LeaderDot& dot : marks.dots)
            items.push_back({PaintRect{px(dot.x - dot.radius), py(dot.y - dot.radius), 2 * dot.radius / s,
                                       2 * dot.radius / s, c.r, c.g, c.b}});
        for (const LeaderStroke& stroke : marks.strokes)
            items.push_back(
                {PaintLine{px(stroke.x1), py(stroke.y), px(stroke.x2), py(stroke.y), stroke.width / s, c.r, c.g, c.b}});
    }
}

bool cell_in_window(float top, float bottom, float clip_top, float clip_bottom) {
    // Take a slack of 0.5 and windows 0 to 700 and 700 to 1400. A top at 699.7 is not below 699.5,
    // so the first window leaves it; the second takes it, as 699.5 <= 699.7. A cell from 600 to
    // 900 is painted in the first for its top and in the second as continued, since 600 < 699.5
    // and 900 > 700.5.
    const bool top_inside = clip_top - kEdgeSlack <= top && top < clip_bottom - kEdgeSlack;
    const bool continued = top < clip_top - kEdgeSlack && bottom > clip_top + kEdgeSlack;
    return top_inside || continued;
}

void paint_cells(std::vector<PaintItem>& items, const LayoutSession& session, std::span<const CellLayout> cells,
                 ViewPoint table, ViewPoint page, float clip_top, float clip_bottom) {
    const float s = px_per_point(session.view);
    const auto pt = [&](float x, float y) { return ViewPoint{(x + table.x - page.x) / s, (y + table.y - page.y) / s}; };
    // A cell in the window: its corners in points, cut to the window, and whether it is cut.
    struct Placed {
        const CellLayout* cell;
        ViewPoint l, r;
        bool cut;
    };
    std::vector<Placed> placed;
    placed.reserve(cells.size());
    for (const CellLayout& cell : cells) {
        const float top = table.y + cell.rect.y0;
        const float bottom = table.y + cell.rect.y1;
        if (!cell_in_window(top, bottom, clip_top, clip_bottom)) continue;
        const bool cut_above = top < clip_top - kEdgeSlack;
        const bool cut_below = bottom > clip_bottom + kEdgeSlack;
        // `pt` adds `table.y`, so a clip edge has to be given relative to the table. With the
        // table at 50 and the clip top at 100, 50 goes in and becomes 100 again before the page
        // offset and scale apply.
        placed.push_back({&cell, pt(cell.rect.x0, cut_above ? clip_top - table.y : cell.rect.y0),
                          pt(cell.rect.x1, cut_below ? clip_bottom - table.y : cell.rect.y1), cut_above || cut_below});
    }
    // Every cell's shading before any text or border, as the screen paints them: a cell's
    // shading never covers the border of the cell before it.
    for (const Placed& at : placed)
        if (const std::optional<platform::Rgba>& shading = at.cell->look->shading) {
            const Rgb c = export_rgb(*shading);
            items.push_back({PaintRect{at.l.x, at.l.y, at.r.x - at.l.x, at.r.y - at.l.y, c.r, c.g, c.b}});
        }
    for (const Placed& at : placed) {
        const CellLayout& cell = *at.cell;
        // Of a cut cell, what starts inside the window alone; all of a whole one.
        const auto starts_inside = [&](float y) {
            const float top = table.y + y;
            return !at.cut || (clip_top - kEdgeSlack <= top && top < clip_bottom - kEdgeSlack);
        };
        for (const CellParagraph& paragraph : cell.paragraphs) {
            if (paragraph.marker && starts_inside(paragraph.y + paragraph.marker->y)) {
                const PlacedGalley& marker = *paragraph.marker;
                galley_to_paint_items(items, session, *marker.galley,
                                      {table.x + paragraph.x + marker.x, table.y + paragraph.y + marker.y}, page);
            }
            for (const LineLayout& line : paragraph.lines.lines) {
                if (!shown_in_cell(cell, paragraph.y + line.y, line.text_height)) continue;
                if (!starts_inside(paragraph.y + line.y)) continue;
                const ViewPoint origin{table.x + paragraph.x + line.x, table.y + paragraph.y + line.y};
                if (const std::shared_ptr<const platform::Galley> galley = line.galley())
                    galley_to_paint_items(items, session, *galley, origin, page);
                paint_tab_leaders(items, session, line.leaders(), origin, page);
            }
        }
        // A nested table belongs to its cell: painted whole with it.
        constexpr float kInfinity = std::numeric_limits<float>::infinity();
        // Infinite clip edges let nested cells with finite positions pass the window test uncut.
        // Their shading, text and borders are all added here, over the outer cell's shading and
        // before the outer borders.
        for (const NestedTable& nested : cell.tables)
            if (nested.layout && shown_in_cell(cell, nested.y, nested.layout->height) && starts_inside(nested.y))
                paint_cells(items, session, nested.layout->cells, {table.x + nested.x, table.y + nested.y}, page,
                            -kInfinity, kInfinity);
    }
    for (const Placed& at : placed) {
        const auto border = [&](const std::optional<CellBorder>& side, ViewPoint a, ViewPoint b) {
            if (!side) return;
            const Rgb c = export_rgb(side->colour);
            items.push_back({PaintLine{a.x, a.y, b.x, b.y, side->width / s, c.r, c.g, c.b}});
        };
        // Cells in the window must have a look, since this pass and the shading pass both
        // dereference it. The corners are already cut to the window, so a cut cell's border lies
        // on the clip edge.
        const CellLook& look = *at.cell->look;
        const ViewPoint l = at.l;
        const ViewPoint r = at.r;
        border(look.top, l, {r.x, l.y});
        border(look.bottom, {l.x, r.y}, r);
        border(look.left, l, {l.x, r.y});
        border(look.right, {r.x, l.y}, r);
    }
}

}  // namespace voru
