/*
 * Turns a document into paint items page by page. lay_out_for_export lays out, paginates and
 * numbers the document, and the view its result gives through layout() is what paint_pages draws.
 * There the decorations of each frame become shapes on the calling thread first, then whole pages
 * are painted in parallel, each task filling its own page. Positions stay in view pixels until
 * shapes and galleys are turned into items, which are in points from the page's corner. The order
 * in which items are appended is the stacking order, so moving a step changes what covers what.
 */
#include "voru/layout/paint/export_painting.hpp"

#include "platform/cores.hpp"
#include "voru/layout/pages/header_footer_cache.hpp"
#include "voru/layout/pages/page_numbering.hpp"
#include "voru/layout/paint/decorations/page_decoration_painters.hpp"
#include "voru/layout/paint/paint_conversion.hpp"
#include "voru/layout/paint/decorations/paragraph_borders_paint.hpp"
#include "voru/layout/paint/text/text_painters.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace voru {

namespace {

// The narrowest text width a separator is measured from, points.
constexpr float kMinTextPoints = 36.0F;
// Separators and column rules: solid black, this wide in points.
constexpr float kRuleWidthPoints = 0.75F;
constexpr platform::Rgba kRuleColour{0, 0, 0, 255};
// Where the footnote separator sits above the first footnote, and the endnote separator
// and first endnote below the endnote start, points (pagination leaves room for them in
// points too, so that notes sit alike at every zoom).
constexpr float kSeparatorGap = 5.25F;
constexpr float kEndnoteGap = 10.5F;

// Margins that leave less than 36 pt, or even a negative width, count as 36 pt, so the line is at
// least 12 pt long before zoom. A page 612 pt wide with margins of 72 pt has 468 pt of text and
// gets a line of 156 pt times s.
float separator_length(const docx::PageSetup& setup, float s) {
    return std::max(setup.width - setup.margin_left - setup.margin_right, kMinTextPoints) * s / 3;
}

// Only the stroke width is scaled by s; the end points must already be in view pixels.
ShapeLine rule(float x1, float y1, float x2, float y2, float s) {
    return {x1, y1, x2, y2, kRuleWidthPoints * s, kRuleColour, false};
}

// Unclipped: the page's own clip holds the notes.
void push_galleys(PageShapes& shapes, const std::vector<PlacedGalley>& galleys) {
    // Zero would not do for "no clip": it is a real edge at the view's origin, while an edge that
    // is not a number is left to the painter.
    constexpr float kNoClip = std::numeric_limits<float>::quiet_NaN();
    for (const PlacedGalley& placed : galleys)
        if (placed.galley)
            shapes.push_back({ShapeGalley{placed.galley, placed.x, placed.y, kNoClip, kNoClip, kNoClip, kNoClip}});
}

// The shapes of a frame under its header and footer: the page's background, border and
// watermark on its first column, paragraph borders and shading, line numbers.
PageShapes decoration_shapes(const LayoutSession& session, const PageDecorations& decorations,
                             const ExportLayout& layout, std::size_t index, PageShapes line_numbers) {
    const PageFrame& frame = layout.frames[index];
    const PageRect& page = frame.page_rect;
    PageShapes shapes;
    const auto append = [&](PageShapes more) {
        shapes.insert(shapes.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    };
    // A zero offset marks the first column. Painting the page fill again for a later column would
    // cover the columns already drawn, and within the first column the fill has to precede the
    // border and watermark for the same reason.
    if (frame.column_offset == 0) {
        if (decorations.background)
            shapes.push_back({ShapeRect{page.left, page.top, page.right, page.bottom, *decorations.background}});
        append(paint_page_border_and_watermark(session, decorations, frame, frame_section(layout.blocks, frame)));
    }
    append(paint_paragraph_borders(decorations.paragraph_boxes, session.view, layout.blocks, frame));
    append(std::move(line_numbers));
    return shapes;
}

}  // namespace

PageShapes frame_note_shapes(const ViewFlags& view, std::span<const PageFrame> frames, std::size_t index,
                             const NotesLayout* footnotes, const NotesLayout* endnotes) {
    const float s = px_per_point(view);
    const PageFrame& frame = frames[index];
    const docx::PageSetup& setup = frame.setup;
    const PageRect& page = frame.page_rect;
    const bool first_column = frame.column_offset == 0;
    PageShapes shapes;
    // page_footnote_galleys collects the notes of all the page's columns, so running it for later
    // columns too would draw the same notes once per column.
    if (first_column && footnotes) {
        push_galleys(shapes, page_footnote_galleys(view, *footnotes, frames, index));
        if (const auto line = footnote_separator(view, *footnotes, frames, index))
            shapes.push_back({rule(line->first.x, line->first.y, line->second.x, line->second.y, s)});
    }
    if (endnotes) push_galleys(shapes, page_endnote_galleys(view, *endnotes, frame));
    // endnote_start is already in view pixels from the page's top, so only the gap is scaled. With
    // s = 1 and a start of 400 the line lies at 405.25 and page_endnote_galleys puts the first
    // note at 410.5, leaving equal room on both sides of the line.
    if (frame.endnote_start) {
        const float x = page.left + setup.margin_left * s + frame.column_offset;
        const float y = page.top + *frame.endnote_start + kSeparatorGap * s;
        shapes.push_back({rule(x, y, x + separator_length(setup, s), y, s)});
    }
    // The first column has no neighbour to its left, so n columns get n - 1 rules. With a column
    // space of 36 pt the rule stands 18 pt left of this column's text edge.
    if (!first_column && setup.column_separator) {
        // Centred in the space before this column, as tall as the body.
        const float x = page.left + setup.margin_left * s + frame.column_offset - setup.column_space * s / 2;
        const float top = page.top + setup.margin_top * s;
        // Margins that use up the page height still leave a rule 36 pt tall instead of one of zero
        // or negative height.
        const float height = std::max(setup.height - setup.margin_top - setup.margin_bottom, kMinTextPoints) * s;
        shapes.push_back({rule(x, top, x, top + height, s)});
    }
    return shapes;
}

namespace {

// The header and footer of a page, unclipped.
void paint_header_footer(std::vector<PaintItem>& items, const LayoutSession& session,
                         const HeaderFooterLayout& header_footer, ViewPoint page) {
    for (const PlacedGalley& line : header_footer.lines)
        if (line.galley) galley_to_paint_items(items, session, *line.galley, {line.x, line.y}, page);
    // paint_cells takes a top and bottom bound; infinite ones let header and footer tables reach
    // outside the body area, where they belong.
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (const PlacedTable& table : header_footer.tables)
        if (table.layout)
            paint_cells(items, session, table.layout->cells, {table.x, table.y}, page, -kInfinity, kInfinity);
}

// Takes the list by value so that temporaries are moved in and their strings are not copied.
void append_items(std::vector<PaintItem>& items, std::vector<PaintItem> more) {
    items.insert(items.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The body on one frame: every line painted on the frame where its top lies, list
// markers, tab leaders, tables and content controls, cut at the page's bottom edge.
void paint_body(std::vector<PaintItem>& items, const LayoutSession& session, std::span<const BlockLayout> blocks,
                const PageFrame& frame) {
    const float s = px_per_point(session.view);
    const ViewPoint page{frame.page_rect.left, frame.page_rect.top};
    const float left = page.x + frame.setup.margin_left * s + frame.column_offset;
    const float header_top = page.y + frame.setup.margin_top * s;
    const float body_top = frame_content_top(frame, s);
    // The band the body may fill: as tall as the frame's window, but not past the page's bottom
    // edge nor above its own top. With body_top 96, a window of 900 and a page bottom of 1056 it
    // ends at 996; a window of 2000 would be cut at 1056.
    float clip = std::max(std::min(body_top + (frame.end_y - frame.start_y), frame.page_rect.bottom), body_top);
    // A clip that is not a number would make each comparison with it false and reach paint_cells
    // as a bound, so it is replaced by a band of no height.
    if (std::isnan(clip)) clip = body_top;
    const BlockRange range = frame_blocks(blocks, frame);
    // The header rows of the table the frame continues, drawn again above its window.
    if (frame.repeated_header > 0 && frame.start_block < blocks.size() && blocks[frame.start_block].table()) {
        // The first row's top is subtracted from the origin so that this row lands exactly on the
        // top margin line, wherever the table lies in the document. The band from header_top to
        // body_top keeps the repeated rows off the continued ones.
        const TableLayout& table = *blocks[frame.start_block].table();
        if (!table.row_extents.empty())
            paint_cells(items, session, header_row_cells(table), {left, header_top - table.row_extents.front().first},
                        page, header_top, body_top);
    }
    for (const BlockLayout& block : blocks.subspan(range.first, range.last - range.first)) {
        // Written as a negated test so that a block whose position is not a number is skipped too.
        // A block starting exactly at end_y is left to a later frame, while one ending exactly at
        // start_y still passes and is sorted out by the finer tests below.
        if (!(block.block_top + block.block_height >= frame.start_y && block.block_top < frame.end_y)) continue;
        const float ox = left + block.origin_x;
        // Moves document heights into this frame's window: with body_top 96 and start_y 1000, a
        // block at 1040 is drawn at 136.
        const float oy = body_top + block.origin_y - frame.start_y;
        if (block.marker()) {
            const float y = block.marker_y() + oy;
            // Both bounds are shifted up by the same slack, so a marker lying on the seam between
            // two windows, give or take rounding, goes to the later frame and is not drawn twice.
            if (body_top - kEdgeSlack <= y && y < clip - kEdgeSlack)
                galley_to_paint_items(items, session, *block.marker(), {block.marker_x() + ox, y}, page);
        }
        for (const LineLayout& line : block.lines.lines) {
            const float top = line.y + oy;
            // A line needs more than the slack of its height inside the band to be painted, so one
            // that merely touches an edge through rounding is dropped. A line that passes is
            // painted whole, as galleys get no clip here.
            if (!(top < clip - kEdgeSlack && top + line.height > body_top + kEdgeSlack)) continue;
            const ViewPoint at{line.x + ox, top};
            if (const std::shared_ptr<const platform::Galley> galley = line.galley())
                galley_to_paint_items(items, session, *galley, at, page);
            // Outside the galley test, so that a line without text still gets its leaders.
            paint_tab_leaders(items, session, line.leaders(), at, page);
        }
        // Cells are placed from the column's left edge, without block.origin_x, and are given the
        // band because a table can run over several frames, each showing its own slice.
        if (block.table()) paint_cells(items, session, block.table()->cells, {left, oy}, page, body_top, clip);
        if (block.content_control())
            paint_cells(items, session, block.content_control()->cells, {left, oy}, page, body_top, clip);
    }
}

}  // namespace

// Works in two passes, because the notes are aligned to the bottom: the heights of all parts must
// be summed before the first one can be placed.
std::vector<PlacedGalley> page_footnote_galleys(const ViewFlags& view, const NotesLayout& footnotes,
                                                std::span<const PageFrame> frames, std::size_t index) {
    assert(index < frames.size());
    const PageFrame& frame = frames[index];
    // The columns of one page are neighbours in the frame list.
    std::size_t first = index;
    while (first > 0 && frames[first - 1].page_rect == frame.page_rect) --first;
    std::vector<std::pair<const NoteLayout*, NoteLines>> parts;
    float total = 0;
    for (std::size_t f = first; f < frames.size() && frames[f].page_rect == frame.page_rect; ++f) {
        for (const NoteLines& part : frames[f].footnotes) {
            const auto note = std::ranges::find(footnotes.notes, part.id, &NoteLayout::id);
            // A reference to a note that has no layout adds neither text nor height.
            if (note == footnotes.notes.end()) continue;
            parts.emplace_back(&*note, part);
            total += note_part_height(*note, part.first, part.end);
        }
    }
    const float s = px_per_point(view);
    const float x = frame.page_rect.left + frame.setup.margin_left * s;
    // The total is already in view pixels. With s = 1, a page 792 high, a bottom margin of 72 and
    // notes 60 high in total, the first note starts 660 below the page's top and the last ends at
    // 720.
    float y = frame.page_rect.top + (frame.setup.height - frame.setup.margin_bottom) * s - total;
    std::vector<PlacedGalley> galleys;
    for (const auto& [note, part] : parts) {
        // For a note continued from an earlier page, the height of the lines before this part is
        // taken off, so that its first line here starts at y and not further down.
        const float top = note_line_top(*note, part.first);
        const std::size_t end = std::min(part.end, note->galleys.size());
        for (std::size_t k = part.first; k < end; ++k) {
            const PlacedGalley& placed = note->galleys[k];
            galleys.push_back({x + placed.x, y + placed.y - top, placed.galley});
        }
        // Must be the same height that was summed into the total, or the last note would miss the
        // margin line.
        y += note_part_height(*note, part.first, part.end);
    }
    return galleys;
}

// Places the notes again and measures from the highest galley, so the line follows whatever
// page_footnote_galleys does.
std::optional<std::pair<ViewPoint, ViewPoint>> footnote_separator(const ViewFlags& view, const NotesLayout& footnotes,
                                                                  std::span<const PageFrame> frames,
                                                                  std::size_t index) {
    const std::vector<PlacedGalley> galleys = page_footnote_galleys(view, footnotes, frames, index);
    if (galleys.empty()) return std::nullopt;
    const PageFrame& frame = frames[index];
    const float s = px_per_point(view);
    const float y = std::ranges::min(galleys, {}, &PlacedGalley::y).y - kSeparatorGap * s;
    const float x = frame.page_rect.left + frame.setup.margin_left * s;
    return std::pair{ViewPoint{x, y}, ViewPoint{x + separator_length(frame.setup, s), y}};
}

// Notes are stacked by their full height, not by their galleys, so a note without galleys still
// takes up its room.
std::vector<PlacedGalley> page_endnote_galleys(const ViewFlags& view, const NotesLayout& endnotes,
                                               const PageFrame& frame) {
    std::vector<PlacedGalley> galleys;
    if (!frame.endnote_start) return galleys;
    const float s = px_per_point(view);
    const float x = frame.page_rect.left + frame.setup.margin_left * s + frame.column_offset;
    float y = frame.page_rect.top + *frame.endnote_start + kEndnoteGap * s;
    for (const NoteLayout& note : endnotes.notes) {
        for (const PlacedGalley& placed : note.galleys) galleys.push_back({x + placed.x, y + placed.y, placed.galley});
        y += note.height;
    }
    return galleys;
}

PaintList paint_pages(const LayoutSession& session, const docx::Document& document, const PageDecorations& decorations,
                      const ExportLayout& layout, unsigned threads) {
    std::vector<PageShapes> line_numbers =
        paint_line_numbers(session, document, decorations, layout.blocks, layout.frames);
    // The decorations first, here: a watermark is text laid out by the session's text
    // system, which only this thread may use.
    std::vector<PageShapes> decorated(layout.frames.size());
    std::vector<std::size_t> page_starts;  // the first frame of each page
    for (std::size_t index = 0; index < layout.frames.size(); ++index) {
        // The first frame opens a page even if its offset is not zero, so no frame is left without
        // a page.
        if (layout.frames[index].column_offset == 0 || page_starts.empty()) page_starts.push_back(index);
        decorated[index] = decoration_shapes(session, decorations, layout, index, std::move(line_numbers[index]));
    }
    // An end mark, so that page p covers the frames from page_starts[p] up to page_starts[p + 1].
    // Offsets 0, 300, 0 give the starts 0, 2, 3 and thus two pages; no frames give the single
    // entry 0 and no pages.
    page_starts.push_back(layout.frames.size());

    // Sized before the threads start: each task writes only to its own element, so no lock is
    // needed and the page order does not depend on which task ends first.
    PaintList pages(page_starts.size() - 1);
    platform::run_on_threads(pages.size(), threads, [&](std::size_t p) {
        const PageFrame& first = layout.frames[page_starts[p]];
        pages[p] = {{}, first.setup.width, first.setup.height};
        std::vector<PaintItem>& items = pages[p].items;
        for (std::size_t index = page_starts[p]; index < page_starts[p + 1]; ++index) {
            const PageFrame& frame = layout.frames[index];
            const ViewPoint page{frame.page_rect.left, frame.page_rect.top};
            append_items(items, shapes_to_paint_items(session, decorated[index], page));
            // The list may be shorter than the frames, and an entry is empty on frames that do not
            // begin a page.
            if (index < layout.header_footers.size() && layout.header_footers[index])
                paint_header_footer(items, session, *layout.header_footers[index], page);
            const PageShapes notes =
                frame_note_shapes(session.view, layout.frames, index, layout.footnotes, layout.endnotes);
            append_items(items, shapes_to_paint_items(session, notes, page));
            const FrameObjects* objects = index < layout.objects.size() ? &layout.objects[index] : nullptr;
            if (objects) {
                append_items(items, shapes_to_paint_items(session, objects->behind, page));
                // Pictures are paint items in points already, so they skip the conversion; they
                // are copied because the layout is only borrowed.
                items.insert(items.end(), objects->pictures.begin(), objects->pictures.end());
            }
            paint_body(items, session, layout.blocks, frame);
            if (objects) append_items(items, shapes_to_paint_items(session, objects->front, page));
        }
    });
    return pages;
}

// The result borrows from this object: it holds only while the object lives and its vectors are
// left unchanged. The objects stay empty for the caller to fill in.
ExportLayout ExportPages::layout() const {
    return {result.layout->blocks, frames, result.footnotes.get(), result.endnotes.get(), header_footers, {}};
}

// Each step feeds the next: the frames come from the laid-out blocks, the page numbers from the
// frames, and the headers and footers need both.
ExportPages lay_out_for_export(LayoutSession& session, const docx::Document& document, std::uint64_t document_id,
                               std::uint64_t revision) {
    ExportPages pages;
    pages.result = layout_document(session, document, document_id, revision);
    const DocLayout& layout = *pages.result.layout;
    pages.frames = paginate(layout.blocks, layout.section_setups, 0, 0, session.view,
                            {pages.result.footnotes.get(), pages.result.endnotes.get()});
    const std::vector<std::optional<PageNumberInfo>> numbers = number_pages(document, layout.blocks, pages.frames);
    // One cache for the whole export: each header and footer part is read once.
    HeaderFooterCache cache;
    pages.header_footers.resize(pages.frames.size());
    // Frames without a number keep the empty entry made by the resize, so the list still matches
    // the frames index by index.
    for (std::size_t i = 0; i < pages.frames.size(); ++i)
        if (i < numbers.size() && numbers[i])
            pages.header_footers[i] =
                cache.layout(session, document, document_id, revision, pages.frames[i], *numbers[i]);
    pages.decorations = read_page_decorations(document);
    return pages;
}

}  // namespace voru
