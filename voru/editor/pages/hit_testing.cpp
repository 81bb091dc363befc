/*
 * Turns a point into a document place, and a place back into a caret rectangle. A view point is
 * narrowed to one page frame by row, then page, then column, and converted to layout px from that
 * frame's margins and its start in the continuous body. The layout search then picks a block by
 * its vertical box and a character inside it, going through the cells first when the block is a
 * table. Nothing is kept between calls. Layout boxes and document blocks are matched by index, so
 * both must describe the same state of the document.
 */
#include "voru/editor/pages/hit_testing.hpp"

#include "docx/body/table.hpp"
#include "voru/layout/text/caret_geometry.hpp"
#include "voru/layout/tables/cell_paragraphs.hpp"

#include <algorithm>
#include <limits>

namespace voru {
namespace {

// Distance from `v` to [low, high]: 0 inside.
float span_distance(float v, float low, float high) {
    if (v < low) return low - v;
    if (v > high) return v - high;
    return 0;
}

// The earliest frame that `member` admits and whose `distance` is smallest; `member`
// admits at least one.
template <class Member, class Distance>
const PageFrame& nearest_frame(std::span<const PageFrame> frames, Member member, Distance distance) {
    const PageFrame* best = nullptr;
    float best_distance = 0;
    for (const PageFrame& frame : frames) {
        if (!member(frame)) continue;
        const float d = distance(frame);
        if (best == nullptr || d < best_distance) {
            best = &frame;
            best_distance = d;
        }
    }
    // Dereferenced without a test: both calls below compare against a frame taken from the same
    // span, so at least that frame is admitted.
    return *best;
}

// Null for an index past the end, an empty block, a paragraph, or an element that is not a table.
// The pointer is borrowed from the document.
const docx::Table* document_table(const docx::Body& document, std::size_t index) {
    if (index >= document.blocks.size() || !document.blocks[index]) return nullptr;
    const docx::ElementBlock* element = document.blocks[index]->element();
    return element ? element->table.get() : nullptr;
}

bool is_document_paragraph(const docx::Body& document, std::size_t index) {
    return index < document.blocks.size() && document.blocks[index] && document.blocks[index]->paragraph();
}

bool holds_paragraph(const docx::Body& body) {
    return std::ranges::any_of(body.blocks, [](const docx::BlockPtr& b) { return b && b->paragraph(); });
}

// The place in a table block under local point (x, y), or none when no cell with a
// paragraph is laid out.
std::optional<Place> place_in_table(const docx::Table& table, const TableLayout& layout, std::size_t index, float x,
                                    float y) {
    // Pulls y into the table, half a pixel short of its bottom. With height 40, y = 55 becomes
    // 39.5 and y = -3 becomes 0; a table lower than half a pixel gives 0.
    const float yc = std::min(std::max(layout.height - 0.5F, 0.0F), std::max(y, 0.0F));
    const CellLayout* best = nullptr;
    const docx::Body* best_body = nullptr;
    float best_score = 0;
    for (const CellLayout& cell : layout.cells) {
        // The layout's row and cell numbers index the document's table, so a cell the document
        // does not have is passed over.
        if (cell.row >= table.rows.size() || cell.cell >= table.rows[cell.row].cells.size()) continue;
        const docx::Body& body = table.rows[cell.row].cells[cell.cell].body;
        if (!holds_paragraph(body)) continue;
        // The weight keeps the point in its row: a cell 300 px to the side in the same row scores
        // 300, while one directly above but 1 px away scores 1000.
        const float score =
            span_distance(yc, cell.rect.y0, cell.rect.y1) * 1000 + span_distance(x, cell.rect.x0, cell.rect.x1);
        // Both ends of a span count as inside, so on a border shared by two cells the scores tie
        // and the earlier cell stays.
        if (best == nullptr || score < best_score) {
            best = &cell;
            best_body = &body;
            best_score = score;
        }
    }
    if (best == nullptr) return std::nullopt;
    // Laid-out paragraph i of the cell stands for block blocks[i] of the cell's body; the loop
    // stops at the shorter of the two lists.
    const std::vector<std::size_t> blocks = cell_paragraph_blocks(*best_body);
    const CellParagraph* chosen = nullptr;
    std::size_t chosen_block = 0;
    float chosen_distance = 0;
    for (std::size_t i = 0; i < best->paragraphs.size() && i < blocks.size(); ++i) {
        if (!best_body->blocks[blocks[i]]->paragraph()) continue;
        const CellParagraph& paragraph = best->paragraphs[i];
        // A paragraph without height still counts as 1 px tall.
        const float distance = span_distance(yc, paragraph.y, paragraph.y + std::max(paragraph.lines.height, 1.0F));
        if (chosen == nullptr || distance < chosen_distance) {
            chosen = &paragraph;
            chosen_block = blocks[i];
            chosen_distance = distance;
        }
    }
    if (chosen == nullptr) return std::nullopt;
    // Uses the clamped yc, so a point below the table reads the line at its lower edge. x is not
    // clamped here.
    const std::size_t at = char_at_point_in_paragraph(chosen->lines, x - chosen->x, yc - chosen->y);
    // The two indices count in different lists: `index` is the table's block in the document,
    // chosen_block the paragraph's block in the cell's own body.
    return Place{CellRef{index, best->row, best->cell}, Pos{chosen_block, at}};
}

}  // namespace

std::optional<Place> place_at_screen_point(std::span<const PageFrame> frames, std::span<const BlockLayout> layout,
                                           const docx::Body& document, const ViewFlags& view, float x, float y) {
    if (frames.empty()) return std::nullopt;
    const float scale = px_per_point(view);
    // Takes the first frame whose bottom is not above the point, which relies on frames running
    // from top to bottom. A page ending at 800 takes points down to 808; below the last page the
    // last frame is used.
    const auto row_hit = std::ranges::find_if(
        frames, [y](const PageFrame& frame) { return frame.page_rect.bottom + kPageHitSlack >= y; });
    const PageFrame& row = row_hit == frames.end() ? frames.back() : *row_hit;

    const float row_top = row.page_rect.top;
    const PageFrame& page = nearest_frame(
        frames, [row_top](const PageFrame& frame) { return frame.page_rect.top == row_top; },
        [x](const PageFrame& frame) { return span_distance(x, frame.page_rect.left, frame.page_rect.right); });

    const PageRect page_rect = page.page_rect;
    // The margin is in points and needs the scale, while the column offset is added as it is,
    // already in px.
    const auto column_left = [scale](const PageFrame& frame) {
        return frame.page_rect.left + frame.setup.margin_left * scale + frame.column_offset;
    };
    const PageFrame& column = nearest_frame(
        frames, [&page_rect](const PageFrame& frame) { return frame.page_rect == page_rect; },
        [&](const PageFrame& frame) {
            const float left = column_left(frame);
            // Without a column width the column has no right edge, so only a point left of it has
            // a distance above 0.
            const float right =
                frame.column_width ? left + *frame.column_width : std::numeric_limits<float>::infinity();
            return span_distance(x, left, right);
        });

    const float layout_x = x - column_left(column);
    const float below_top = std::max(y - column.page_rect.top - column.setup.margin_top * scale, 0.0F);
    // A click on header rows drawn again at the frame's top lands in the rows themselves.
    if (below_top < column.repeated_header && column.start_block < layout.size() &&
        layout[column.start_block].table()) {
        const BlockLayout& table = layout[column.start_block];
        // The repeated rows are the table's first rows, so the offset into the drawn header is
        // counted from the top of row 0 in the continuous layout.
        const float header_top = table.origin_y + table.table()->row_extents.front().first;
        return place_at_layout_point(document, layout, layout_x, header_top + below_top);
    }
    const float below_header = std::max(below_top - column.repeated_header, 0.0F);
    // Stops half a pixel before end_y, because a box does not hold its bottom and end_y itself
    // could fall in the next frame's first block. With start_y 600, end_y 900 and a 24 px header,
    // below_top 100 gives 676 and 500 gives 899.5.
    const float layout_y = std::min(below_header + column.start_y, column.end_y - 0.5F);
    return place_at_layout_point(document, layout, layout_x, layout_y);
}

std::optional<Place> place_at_layout_point(const docx::Body& document, std::span<const BlockLayout> layout, float x,
                                           float y) {
    // Whether a block is a candidate costs a look into the document, so it is asked only
    // of boxes that matter: first those holding y, then, when none of them is a
    // candidate, every box by its distance. The answer is that of one pass in order.
    const auto candidate = [&](std::size_t i) { return layout[i].table() || is_document_paragraph(document, i); };
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < layout.size() && !found; ++i) {
        const BlockLayout& block = layout[i];
        // A box holds its top but not its bottom, which is the next block's top: a frame
        // starting there starts with the next block.
        if (block.block_top <= y && y < block.block_top + block.block_height && candidate(i)) found = i;
    }
    if (!found) {
        float found_distance = 0;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const BlockLayout& block = layout[i];
            const float distance = span_distance(y, block.block_top, block.block_top + block.block_height);
            // The distance is compared first, so the document is asked only about boxes that would
            // win. Ties keep the earlier block: for boxes 0 to 20 and 30 to 50, y = 24 is 4 from
            // the first and 6 from the second.
            if ((!found || distance < found_distance) && candidate(i)) {
                found = i;
                found_distance = distance;
            }
        }
    }
    if (!found) return std::nullopt;
    const std::size_t index = *found;
    const BlockLayout& block = layout[index];
    const float local_x = x - block.origin_x;
    const float local_y = y - block.origin_y;
    if (!block.table())
        return Place{std::nullopt, Pos{index, char_at_point_in_paragraph(block.lines, local_x, local_y)}};

    const docx::Table* table = document_table(document, index);
    // A table that gives no place, for instance because no cell with a paragraph is laid out,
    // falls through to the paragraphs around it.
    if (!block.table()->cells.empty() && table && !table->rows.empty())
        if (auto place = place_in_table(*table, *block.table(), index, local_x, local_y)) return place;
    if (auto after = nearest_paragraph_place(document, Place{}, index, true)) return after;
    return nearest_paragraph_place(document, Place{}, index, false);
}

std::optional<FloatRect> caret_rect_for_place(std::span<const BlockLayout> layout, const docx::Body& document,
                                              const Place& place) {
    // For a place in a cell, pos.block counts inside the cell's body, so the layout box is found
    // by the table's index instead.
    const std::size_t index = place.cell ? place.cell->table : place.pos.block;
    if (index >= layout.size()) return std::nullopt;
    const BlockLayout& block = layout[index];
    const ParagraphLines* lines = &block.lines;
    float origin_x = block.origin_x;
    float origin_y = block.origin_y;
    if (place.cell) {
        if (!block.table()) return std::nullopt;
        const auto cell = std::ranges::find_if(block.table()->cells, [&](const CellLayout& c) {
            return c.row == place.cell->row && c.cell == place.cell->cell;
        });
        if (cell == block.table()->cells.end()) return std::nullopt;
        const docx::Body* cell_body = container_of(document, place.cell);
        if (!cell_body) return std::nullopt;
        // The reverse of the mapping in place_in_table: from a block of the cell's body to the
        // number of its laid-out paragraph.
        const auto paragraph = cell_paragraph_of_block(*cell_body, place.pos.block);
        if (!paragraph || *paragraph >= cell->paragraphs.size()) return std::nullopt;
        const CellParagraph& laid_out = cell->paragraphs[*paragraph];
        lines = &laid_out.lines;
        // A cell paragraph's x and y are relative to the table block's origin, so they are added
        // to it.
        origin_x += laid_out.x;
        origin_y += laid_out.y;
    }
    const FloatRect caret = caret_rect_in_paragraph(*lines, place.pos.at);
    return FloatRect{caret.x0 + origin_x, caret.y0 + origin_y, caret.x1 + origin_x, caret.y1 + origin_y};
}

}  // namespace voru
