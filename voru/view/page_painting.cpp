/*
 * Paints the page frames that meet a clip rectangle into an ImGui draw list. Each frame maps a
 * stretch of the running layout, from start_y to end_y, onto a page or a column of it, and the
 * frame's origin turns layout coordinates into screen coordinates. Later calls cover earlier ones,
 * so paper and decorations come first, then selection highlights, then text, then formatting
 * marks, and last the pictures that do not lie behind the text. Nested clip rectangles keep a
 * frame from showing its neighbours' content, and each push needs its pop.
 */
#include "voru/view/page_painting.hpp"

#include "docx/body/block_text.hpp"
#include "platform/galley_painter.hpp"
#include "platform/text_system.hpp"
#include "voru/editor/places/places.hpp"
#include "voru/layout/text/caret_geometry.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/layout/tables/cell_paragraphs.hpp"
#include "voru/layout/paint/export_painting.hpp"
#include "voru/layout/paint/decorations/page_decoration_painters.hpp"
#include "voru/layout/paint/decorations/paragraph_borders_paint.hpp"
#include "voru/layout/paint/text/text_painters.hpp"
#include "voru/layout/tables/cell_paragraphs.hpp"
#include "voru/layout/text/caret_geometry.hpp"
#include "voru/view/painters/comment_marks.hpp"
#include "voru/view/painters/formatting_marks.hpp"
#include "voru/view/painters/page_colours.hpp"
#include "voru/view/painters/page_shapes_painter.hpp"
#include "voru/view/painters/selection_painter.hpp"
#include "voru/view/painters/tab_leaders_painter.hpp"
#include "voru/view/painters/table_cells_painter.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace voru {

namespace {

// The narrowest text width lengths are measured from, points.
constexpr float kMinTextPoints = 36.0F;
// A column's body reaches this far past its sides, px.
constexpr float kColumnSlack = 12.0F;
// The box of a block kept as written: inset from the block's top and bottom, its
// corner radius, where its label starts and the label's size.
constexpr float kPlaceholderInset = 4.0F;
constexpr float kPlaceholderRadius = 8.0F;
constexpr float kPlaceholderLabelOffset = 8.0F;
constexpr float kPlaceholderLabelSize = 11.0F;
// How far past its line's band a glyph may reach (tall glyphs in exact line spacing),
// points: lines this close outside the clip are painted too.
constexpr float kLineOverhangPoints = 72.0F;

ImU32 colour(platform::Rgba rgba) { return platform::straight_colour(rgba); }

// The comparisons are strict: a page that merely touches the clip's edge is not painted.
bool meets(const PageRect& page, ImVec2 min, ImVec2 max) {
    return page.left < max.x && min.x < page.right && page.top < max.y && min.y < page.bottom;
}

// Here touching edges do count as meeting, unlike in the overload above.
bool meets(const FloatRect& rect, const PageRect& page) {
    return rect.x0 <= page.right && page.left <= rect.x1 && rect.y0 <= page.bottom && page.top <= rect.y1;
}

// The body place a place in the body or in a cell of a body table lies in.
std::size_t outer_block(const Place& place) { return place.cell ? place.cell->table : place.pos.block; }

// Text rows whose every colour is the header and footer colour: the vertices the galley
// added are recoloured after it is drawn.
void paint_faded_galley(platform::TextSystem& text, ImDrawList& painter, const platform::Galley& galley,
                        ImVec2 origin) {
    // The draw list already holds the vertices of earlier painting; from this index on they belong
    // to this galley.
    const int first = painter.VtxBuffer.Size;
    platform::paint_galley(text, painter, galley, origin, kHeaderFooterColour);
    const ImU32 faded = colour(kHeaderFooterColour);
    for (int i = first; i < painter.VtxBuffer.Size; ++i) painter.VtxBuffer[i].col = faded;
}

// Paints one frame after another with the same object. paint() sets the origin and the body window
// for its frame, and the private methods read them, so they may run only from within paint(). The
// object keeps references to the painting, its scene and its editor, which must outlive it.
class FramePainter {
public:
    FramePainter(ImDrawList& painter, const PagePainting& painting)
        : painter_(painter),
          painting_(painting),
          text_(painting.context.text()),
          scene_(painting.scene),
          editor_(painting.editor),
          z_(px_per_point(painting.scene.view)) {
        const std::optional<Selection>& selection = editor_.selection();
        // A caret without a range leaves the pointer null, so the highlight code needs to test
        // just the pointer. It points into the editor's own selection, which must not be replaced
        // while the frames are painted.
        if (selection && !selection->collapsed()) selection_ = &*selection;
    }

    // Layers are laid down from the paper upwards, so moving a step changes what covers what. The
    // page's clip stays pushed from the page's decorations to the end; the body's clip is pushed
    // and popped separately for the paragraph borders and for the blocks, so that line numbers and
    // pictures can reach outside the body.
    void paint(std::size_t index) {
        const PageFrame& frame = scene_.frames[index];
        const PageRect& page = frame.page_rect;
        const docx::PageSetup& setup = frame.setup;
        const ImVec2 page_min{page.left, page.top};
        const ImVec2 page_max{page.right, page.bottom};
        // The paper and its outline before the page's clip, whose scissor rounds the page's
        // fractional right edge down and would cut the outline's right side away.
        if (frame.column_offset == 0) {
            // Only a frame with offset 0 paints the paper: further columns of a page have frames
            // of their own, and filling the page again would cover the columns painted before.
            painter_.AddRectFilled(page_min, page_max, colour(page_colour(painting_.settings, painting_.decorations)));
            painter_.AddRect(page_min, page_max, colour(kPageBorderColour), 0, 0, 1);
        }
        painter_.PushClipRect(page_min, page_max, true);
        origin_x_ = page.left + z_ * setup.margin_left + frame.column_offset;
        // With the content top at 100 and start_y 700 the origin is -600, so a block at layout
        // height 720 lands at 120 on the screen.
        origin_y_ = frame_content_top(frame, z_) - frame.start_y;

        if (frame.column_offset == 0) paint_sheet(index);
        paint_page_shapes(text_, painter_,
                          frame_note_shapes(scene_.view, scene_.frames, index, scene_.layout.footnotes.get(),
                                            scene_.layout.endnotes.get()));

        const float header_top = page.top + z_ * setup.margin_top;
        // Repeated header rows take the strip between header_top and body_top. With header_top
        // 100, 20 px of repeated rows and a frame from 700 to 1300, the body window runs from 120
        // to 720.
        const float body_top = header_top + frame.repeated_header;
        float body_bottom = std::min(page.bottom, body_top + (frame.end_y - frame.start_y));
        // If body_top lies below the page's bottom the window would be upside down; it becomes
        // empty instead.
        if (!(body_bottom >= body_top)) body_bottom = body_top;
        ImVec2 body_min{page.left, body_top};
        ImVec2 body_max{page.right, body_bottom};
        if (frame.column_width) {
            // A column is clipped at its own sides plus the slack, since the whole page's width
            // would let its content run over the neighbouring columns.
            body_min.x = origin_x_ - kColumnSlack;
            body_max.x = origin_x_ + *frame.column_width + kColumnSlack;
        }

        // Kept for paint_cells_in_window, which drops and trims cells by this window instead of
        // relying on the clip alone.
        body_top_ = body_top;
        body_bottom_ = body_bottom;
        painter_.PushClipRect(body_min, body_max, true);
        const std::span<const BlockLayout> blocks = scene_.layout.layout->blocks;
        paint_page_shapes(text_, painter_,
                          paint_paragraph_borders(painting_.decorations.paragraph_boxes, scene_.view, blocks, frame));
        painter_.PopClipRect();
        // The list of line numbers may be shorter than the list of frames, or empty.
        if (index < painting_.line_numbers.size()) paint_page_shapes(text_, painter_, painting_.line_numbers[index]);

        paint_pictures(page, true, setup);
        painter_.PushClipRect(body_min, body_max, true);
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const BlockLayout& block = blocks[b];
            // A block that ends exactly at start_y, such as one from 650 to 700 in a frame from
            // 700, is left out. A block that crosses the boundary is painted in both frames, each
            // showing its part through its clip.
            if (block.block_top + block.block_height > frame.start_y && block.block_top < frame.end_y)
                paint_block(b, block, setup);
        }
        painter_.PopClipRect();
        if (frame.repeated_header > 0) {
            painter_.PushClipRect({body_min.x, header_top}, {body_max.x, body_top}, true);
            // start_block is used as an index without a check, so a frame with a repeated header
            // has to name a block of the layout.
            paint_repeated_header(blocks[frame.start_block], header_top);
            painter_.PopClipRect();
        }
        paint_pictures(page, false, setup);
        painter_.PopClipRect();
    }

private:
    ImDrawList& painter_;
    const PagePainting& painting_;
    platform::TextSystem& text_;
    const PageViewScene& scene_;
    const Editor& editor_;
    const Selection* selection_ = nullptr;  // a selection that is not empty
    float z_;
    float origin_x_ = 0, origin_y_ = 0;  // the frame's text origin
    float body_top_ = 0, body_bottom_ = 0;  // the frame's window onto the body

    // The cells in the frame's window by the export's rule: a row at a page's foot is not
    // drawn again under the next page's clip, and the part of a row taller than a page
    // that this page shows has its borders drawn around it.
    void paint_cells_in_window(ImVec2 origin, std::span<const CellLayout> cells, bool gridlines) {
        std::vector<CellLayout> shown;
        for (const CellLayout& cell : cells) {
            if (!cell_in_window(origin.y + cell.rect.y0, origin.y + cell.rect.y1, body_top_, body_bottom_)) continue;
            // The cell is copied because its rectangle may be trimmed below, while the layout is
            // shared by the frames and has to stay as it is.
            CellLayout& part = shown.emplace_back(cell);
            // In a window from 100 to 900, a cell reaching from 50 to 1000 on the screen gets the
            // edges 100 and 900. The bounds are taken back into the table's coordinates by
            // subtracting the origin. Overshoots up to kEdgeSlack are left alone, and a cell with
            // cuts_content keeps its own bottom edge.
            if (origin.y + cell.rect.y0 < body_top_ - kEdgeSlack) part.rect.y0 = body_top_ - origin.y;
            if (origin.y + cell.rect.y1 > body_bottom_ + kEdgeSlack && !cell.cuts_content)
                part.rect.y1 = body_bottom_ - origin.y;
        }
        paint_table_cells(text_, painter_, origin, shown, gridlines, kPageTextColour);
    }

    // The header rows of the table the frame continues, drawn again from `top` down.
    void paint_repeated_header(const BlockLayout& block, float top) {
        // front() below needs at least one row extent, and a block that is no table has nothing to
        // repeat.
        if (!block.table() || block.table()->row_extents.empty()) return;
        // Shifts the table so that its first row starts at `top`: if that row begins at 30 and top
        // is 100, the origin is 70.
        const ImVec2 origin{origin_x_, top - block.table()->row_extents.front().first};
        paint_table_cells(text_, painter_, origin, header_row_cells(*block.table()), painting_.settings.table_gridlines,
                          kPageTextColour);
    }

    void paint_sheet(std::size_t index) {
        const PageFrame& frame = scene_.frames[index];
        const std::span<const BlockLayout> blocks = scene_.layout.layout->blocks;
        // In the other geometry modes a page gets no border, watermark, header or footer.
        if (scene_.view.geometry_mode == PageGeometryMode::Document) {
            paint_page_shapes(text_, painter_,
                              paint_page_border_and_watermark(painting_.session, painting_.decorations, frame,
                                                              frame_section(blocks, frame)));
            // The header and footer are laid out with the page's numbers, so a frame without them
            // gets neither.
            if (index < scene_.page_numbers.size() && scene_.page_numbers[index]) paint_header_footer(frame, index);
        }
    }

    void paint_header_footer(const PageFrame& frame, std::size_t index) {
        // Lines without a galley and tables without a layout are skipped below. The tables are
        // drawn without gridlines, whatever the view setting says.
        const HeaderFooterLayout laid_out =
            painting_.header_footers.layout(painting_.session, editor_.document(), editor_.document_id(),
                                            editor_.revision(), frame, *scene_.page_numbers[index]);
        for (const PlacedGalley& line : laid_out.lines)
            if (line.galley) paint_faded_galley(text_, painter_, *line.galley, {line.x, line.y});
        for (const PlacedTable& table : laid_out.tables)
            if (table.layout)
                paint_table_cells(text_, painter_, {table.x, table.y}, table.layout->cells, false, kHeaderFooterColour);
    }

    // Behind the text, or every other wrap kind over it. An inline picture taller than
    // the room on its page is cut at the bottom margin, as in the export.
    void paint_pictures(const PageRect& page, bool behind, const docx::PageSetup& setup) {
        // At 2 px per point, a page at 0 with height 800 and bottom margin 50 has its foot at 1500
        // px.
        const float foot = page.top + z_ * (setup.height - setup.margin_bottom);
        for (const PlacedPicture& picture : scene_.pictures) {
            // paint() calls this once with `behind` true and once with false, so within a frame a
            // picture is painted in one of the two layers, never in both.
            if ((picture.wrap == docx::TextWrap::BehindText) != behind || !meets(picture.screen_rect, page)) continue;
            // A floating picture may reach into the bottom margin; for it the page's clip is the
            // limit.
            const bool cut = !picture.floating && picture.screen_rect.y1 > foot;
            if (cut) painter_.PushClipRect({page.left, page.top}, {page.right, foot}, true);
            paint_placed_picture(painter_, painting_.context, painting_.pictures, editor_, picture, scene_.view);
            if (cut) painter_.PopClipRect();
        }
    }

    // Compares outer blocks, so an end in a cell counts as its table and both end blocks are
    // included.
    bool in_selection(std::size_t block) const {
        return selection_ && outer_block(selection_->start()) <= block && block <= outer_block(selection_->end());
    }

    // Positions in a cell count blocks within that cell; comparing them with body indices would
    // highlight the wrong paragraphs, so both ends have to lie in the body.
    bool selection_in_body() const { return selection_ && !selection_->start().cell && !selection_->end().cell; }

    // Comment marks and highlights are painted before the marker and the lines, so that the text
    // stays readable on top of them. A block with a label is a box and nothing else, hence the
    // early return.
    void paint_block(std::size_t index, const BlockLayout& block, const docx::PageSetup& setup) {
        const ImVec2 origin{origin_x_ + block.origin_x, origin_y_ + block.origin_y};
        if (block.label()) {
            paint_placeholder(block, setup, in_selection(index));
            return;
        }
        if (!block.table()) paint_comment_marks(painter_, origin, block.lines.lines, painting_.commented, index);
        if (selection_in_body() && !block.table() && in_selection(index)) {
            const std::pair<std::size_t, std::size_t> range = docx::Body::selected_range_in_block(
                editor_.document().body.blocks, index, selection_->start().pos, selection_->end().pos);
            // The last argument tells whether the selection runs on into a later block: for a
            // selection over blocks 2 to 4 it is true for 2 and 3 and false for 4.
            selection_rects_in_paragraph(painter_, origin, block.lines.lines, range.first, range.second,
                                         index < selection_->end().pos.block);
        }
        // Tables and content controls start at the frame's text origin, without the block's own
        // origin_x that lines and markers add.
        if (block.table()) paint_table(index, *block.table(), {origin_x_, origin.y});
        // Never with gridlines: a content control's rows are no table of the document.
        if (block.content_control())
            paint_cells_in_window({origin_x_, origin.y}, block.content_control()->cells, false);
        if (block.marker())
            platform::paint_galley(text_, painter_, *block.marker(),
                                   {origin.x + block.marker_x(), origin.y + block.marker_y()}, kPageTextColour);
        const float overhang = kLineOverhangPoints * z_;
        // The clip's bounds are brought into the block's coordinates, so a long paragraph costs
        // just the lines in view. A clip from 100 to 900 with the origin at -600 asks for lines
        // between 700 and 1500, widened by the overhang at both ends.
        for (const LineLayout& line :
             lines_meeting(block.lines.lines, painter_.GetClipRectMin().y - origin.y - overhang,
                           painter_.GetClipRectMax().y - origin.y + overhang)) {
            const ImVec2 at{origin.x + line.x, origin.y + line.y};
            // The pointer is held for the whole statement, so the galley lives until it is
            // painted.
            if (const std::shared_ptr<const platform::Galley> galley = line.galley())
                platform::paint_galley(text_, painter_, *galley, at, kPageTextColour);
            draw_tab_leaders(painter_, line.leaders(), at);
        }
        if (!painting_.settings.formatting_marks) return;
        if (block.table()) {
            paint_cell_marks(index, *block.table(), {origin_x_, origin.y});
        } else if (!block.lines.lines.empty()) {
            // No cell is named, so the characters come from the body's own paragraph at this
            // index.
            const std::u32string chars = paragraph_chars(editor_.document().body, std::nullopt, index);
            paint_formatting_marks(text_, painter_, origin.x, origin.y, block.lines.lines, chars);
        }
    }

    void paint_placeholder(const BlockLayout& block, const docx::PageSetup& setup, bool selected) {
        // The box is drawn from block_top, inset at the top and bottom: a block 40 px high gets a
        // box of 32 px, and one lower than 8 px gets height 0 rather than a negative one.
        const float top = origin_y_ + block.block_top + kPlaceholderInset;
        // Margins that leave almost no text width, or less than none, still give a box 36 points
        // wide.
        const float width = z_ * std::max(setup.width - setup.margin_left - setup.margin_right, kMinTextPoints);
        const float height = std::max(block.block_height - 2 * kPlaceholderInset, 0.0F);
        painter_.AddRectFilled({origin_x_, top}, {origin_x_ + width, top + height},
                               colour(selected ? kSelectionColour : kPlaceholderBoxColour), kPlaceholderRadius);
        platform::TextFormat format;
        format.family = platform::kProportional;
        format.size = kPlaceholderLabelSize;
        format.colour = kPlaceholderLabelColour;
        platform::LayoutJob job;
        job.append(*block.label(), 0, format);
        const auto label = text_.layout(std::move(job));
        platform::paint_galley(text_, painter_, *label,
                               {origin_x_ + kPlaceholderLabelOffset, top + kPlaceholderLabelOffset},
                               kPlaceholderLabelColour);
    }

    // Looks a cell up by its row and cell numbers, not by its place in the list. The result is
    // null when the layout has no such cell; otherwise it points into the table and lives as long
    // as the table's list is unchanged.
    static const CellLayout* find_cell(const TableLayout& table, std::size_t row, std::size_t cell) {
        const auto found =
            std::ranges::find_if(table.cells, [&](const CellLayout& c) { return c.row == row && c.cell == cell; });
        return found == table.cells.end() ? nullptr : &*found;
    }

    // Highlights go down first and the cells last, so that text and borders lie on top. Three
    // kinds of selection are handled apart: one running over the whole table, one within a single
    // cell, and a range of cells.
    void paint_table(std::size_t index, const TableLayout& table, ImVec2 origin) {
        const ImU32 highlight = colour(kSelectionColour);
        // The table has to lie strictly between the ends of the selection. With ends in blocks 2
        // and 5, tables at 3 and 4 are filled whole.
        if (selection_ && outer_block(selection_->start()) < index && index < outer_block(selection_->end()) &&
            !table.cells.empty()) {
            // The first cell is just the starting value. Rows may begin and end at different
            // places, so the outermost edges of all cells are looked for.
            float left = table.cells.front().rect.x0;
            float right = table.cells.front().rect.x1;
            for (const CellLayout& cell : table.cells) {
                left = std::min(left, cell.rect.x0);
                right = std::max(right, cell.rect.x1);
            }
            painter_.AddRectFilled({origin.x + left, origin.y}, {origin.x + right, origin.y + table.height}, highlight);
        }
        // The ends have to name the same cell; a selection from one cell to another does not get
        // text highlights here.
        if (selection_ && selection_->anchor.cell && selection_->anchor.cell == selection_->focus.cell &&
            selection_->anchor.cell->table == index)
            paint_cell_selection(*selection_->anchor.cell, table, origin);
        if (editor_.cell_range() && editor_.cell_range()->table == index) {
            const CellRangeSelection& range = *editor_.cell_range();
            const CellLayout* anchor = find_cell(table, range.anchor_row, range.anchor_cell);
            const CellLayout* focus = find_cell(table, range.focus_row, range.focus_cell);
            // If either corner of the range is not in the layout, nothing is highlighted.
            if (anchor && focus) {
                // The anchor may lie below or to the right of the focus, so the rectangle is built
                // from the smaller and larger edges.
                const float x0 = std::min(anchor->rect.x0, focus->rect.x0);
                const float x1 = std::max(anchor->rect.x1, focus->rect.x1);
                const float y0 = std::min(anchor->rect.y0, focus->rect.y0);
                const float y1 = std::max(anchor->rect.y1, focus->rect.y1);
                for (const CellLayout& cell : table.cells) {
                    // A cell belongs to the range when its centre lies in the rectangle, so cells
                    // of uneven width need not fit exactly. In a range from 0 to 100, a cell from
                    // 60 to 120 has its centre at 90 and is taken; one from 90 to 150, centre 120,
                    // is not.
                    const float cx = (cell.rect.x0 + cell.rect.x1) / 2;
                    const float cy = (cell.rect.y0 + cell.rect.y1) / 2;
                    if (x0 <= cx && cx <= x1 && y0 <= cy && cy <= y1)
                        painter_.AddRectFilled({origin.x + cell.rect.x0, origin.y + cell.rect.y0},
                                               {origin.x + cell.rect.x1, origin.y + cell.rect.y1}, highlight);
                }
            }
        }
        paint_cells_in_window(origin, table.cells, painting_.settings.table_gridlines);
    }

    // Needs selection_ set with both ends in `ref`; paint_table checks this before the call.
    // Nothing is painted when the cell is missing from the layout or from the document.
    void paint_cell_selection(const CellRef& ref, const TableLayout& table, ImVec2 origin) {
        const CellLayout* cell = find_cell(table, ref.row, ref.cell);
        const docx::Body* body = container_of(editor_.document().body, ref);
        if (!cell || !body) return;
        const docx::Pos start = selection_->start().pos;
        const docx::Pos end = selection_->end().pos;
        // The positions count blocks in the cell's body, and the loop also stops at that body's
        // end.
        for (std::size_t block = start.block; block <= end.block && block < body->blocks.size(); ++block) {
            // Blocks of the cell and its laid-out paragraphs are numbered separately. A block that
            // has no paragraph number, or whose number is past the laid-out ones, gets no
            // highlight.
            const std::optional<std::size_t> paragraph = cell_paragraph_of_block(*body, block);
            if (!paragraph || *paragraph >= cell->paragraphs.size()) continue;
            const CellParagraph& laid_out = cell->paragraphs[*paragraph];
            const auto range = docx::Body::selected_range_in_block(body->blocks, block, start, end);
            selection_rects_in_paragraph(painter_, {origin.x + laid_out.x, origin.y + laid_out.y}, laid_out.lines.lines,
                                         range.first, range.second, block < end.block);
        }
    }

    void paint_cell_marks(std::size_t index, const TableLayout& table, ImVec2 origin) {
        for (const CellLayout& cell : table.cells) {
            const CellRef ref{index, cell.row, cell.cell};
            const docx::Body* body = container_of(editor_.document().body, ref);
            if (!body) continue;
            // Maps the other way round from paint_cell_selection: entry p is the block of the
            // cell's p-th paragraph. The loop ends with the shorter list, so neither is read past
            // its end.
            const std::vector<std::size_t> blocks = cell_paragraph_blocks(*body);
            for (std::size_t p = 0; p < cell.paragraphs.size() && p < blocks.size(); ++p) {
                const CellParagraph& laid_out = cell.paragraphs[p];
                const std::u32string chars = paragraph_chars(editor_.document().body, ref, blocks[p]);
                paint_formatting_marks(text_, painter_, origin.x + laid_out.x, origin.y + laid_out.y,
                                       laid_out.lines.lines, chars);
            }
        }
    }
};

}  // namespace

// The reading room's first setting goes before dark mode, and dark mode before the document's
// background. A first setting other than 1 or 2 falls through to these, and white is left when
// nothing else applies.
platform::Rgba page_colour(const ViewSettings& settings, const PageDecorations& decorations) {
    if (settings.reading_room) {
        if (settings.reading_room->first_setting == 1) return kSepiaPageColour;
        if (settings.reading_room->first_setting == 2) return kDarkPageColour;
    }
    if (settings.dark_mode) return kDarkPageColour;
    return decorations.background.value_or(kWhitePageColour);
}

// Returns the number of pages painted, not of frames: columns after the first have an offset other
// than 0 and are not counted, so a page of three columns adds 1. Without a layout nothing is
// painted and the result is 0.
std::size_t paint_page_frames(ImDrawList& painter, const PagePainting& painting, ImVec2 clip_min, ImVec2 clip_max) {
    if (!painting.scene.layout.layout) return 0;
    FramePainter frames(painter, painting);
    std::size_t pages = 0;
    for (std::size_t index = 0; index < painting.scene.frames.size(); ++index) {
        const PageFrame& frame = painting.scene.frames[index];
        if (!meets(frame.page_rect, clip_min, clip_max)) continue;
        if (frame.column_offset == 0) ++pages;
        // The index is passed on, not the frame, because page numbers and line numbers are looked
        // up by the same index.
        frames.paint(index);
    }
    return pages;
}

}  // namespace voru
