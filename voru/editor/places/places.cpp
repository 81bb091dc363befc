/*
 * Finds, orders and corrects places in a document, a place being an optional table cell, a block
 * index in that container and a character offset. Lookups start with `table_at` and
 * `container_of`, which turn indices into a table or a block list and give null when they do not
 * fit the body. The searches for neighbouring paragraphs, table edges and adjacent cells build on
 * these, and `clamp_place` uses them to bring a stale place back to a paragraph. Further functions
 * list paragraph addresses and deal with tracked deletions. Nothing here changes the document.
 */
#include "voru/editor/places/places.hpp"

#include "docx/body/block_text.hpp"
#include "docx/body/run.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/body/table.hpp"
#include "docx/xml/numbers.hpp"
#include "voru/editor/text/utf32_text.hpp"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace voru {

namespace {

// Makes body and cell places comparable by giving a body place its block index in the table
// position too. Body block 1 at offset 4 gives (1, 0, 0, 1, 4), which sorts before the first cell
// of a table at block 2, (2, 0, 0, 0, 0). The zeros are spelled as `std::size_t` because both
// returns must deduce the same tuple type.
auto order_key(const Place& place) {
    if (place.cell)
        return std::tuple(place.cell->table, place.cell->row, place.cell->cell, place.pos.block, place.pos.at);
    return std::tuple(place.pos.block, std::size_t{0}, std::size_t{0}, place.pos.block, place.pos.at);
}

// Every cell of a table in row order, optionally without vertical-merge continuations.
std::vector<CellRef> table_cells(const docx::Table& table, std::size_t index, bool skip_continuations) {
    std::vector<CellRef> cells;
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        for (std::size_t c = 0; c < table.rows[r].cells.size(); ++c)
            if (!skip_continuations || !table.rows[r].cells[c].vmerge_continue) cells.push_back({index, r, c});
    return cells;
}

}  // namespace

// Null for an index past the end, a paragraph or an element that is not a table. The pointer
// refers into `body` and must not outlive that block.
const docx::Table* table_at(const docx::Body& body, std::size_t index) {
    if (index >= body.blocks.size()) return nullptr;
    const docx::ElementBlock* element = body.blocks[index]->element();
    return element ? element->table.get() : nullptr;
}

// Returns the cells that touch the rectangle spanned by two corner cells, measured in grid columns
// rather than cell indices, since merged cells shift the indices from row to row. If either corner
// does not exist, the result is empty.
std::vector<CellRef> cells_in_range(const docx::Body& body, const CellRangeSelection& range) {
    std::vector<CellRef> cells;
    const docx::Table* table = table_at(body, range.table);
    const auto corner = [&](std::size_t row, std::size_t cell) -> const docx::TableCell* {
        if (!table || row >= table->rows.size() || cell >= table->rows[row].cells.size()) return nullptr;
        return &table->rows[row].cells[cell];
    };
    const docx::TableCell* anchor = corner(range.anchor_row, range.anchor_cell);
    const docx::TableCell* focus = corner(range.focus_row, range.focus_cell);
    if (!anchor || !focus) return cells;
    // Grid columns [first, end) of the rectangle; spans read from a file may be huge.
    const auto end_of = [](const docx::TableCell& cell) { return docx::add_saturating(cell.grid_col, cell.grid_span); };
    // With corners at column 0 spanning 1 and column 1 spanning 2, the range is [0, 3): a cell at
    // column 2 is taken, one at column 3 is not. Without the saturating sum a huge span could wrap
    // round to a small end and lose cells.
    const std::uint64_t first_column = std::min(anchor->grid_col, focus->grid_col);
    const std::uint64_t end_column = std::max(end_of(*anchor), end_of(*focus));
    // The bindings refer to the members of `range`. Both rows were checked by `corner`, so the
    // loop stays inside the table.
    const auto [first_row, last_row] = std::minmax(range.anchor_row, range.focus_row);
    for (std::size_t row = first_row; row <= last_row; ++row) {
        const std::vector<docx::TableCell>& row_cells = table->rows[row].cells;
        // Half-open ranges overlap when each starts before the other ends. A wide cell that
        // overlaps only partly is taken, but it does not widen the rectangle for other rows.
        for (std::size_t cell = 0; cell < row_cells.size(); ++cell)
            if (row_cells[cell].grid_col < end_column && first_column < end_of(row_cells[cell]))
                cells.push_back({range.table, row, cell});
    }
    return cells;
}

std::strong_ordering compare_places(const Place& a, const Place& b) { return order_key(a) <=> order_key(b); }

// When both ends are equal, this returns the anchor and `end` the focus. The reference points into
// the selection itself.
const Place& Selection::start() const { return compare_places(focus, anchor) < 0 ? focus : anchor; }

const Place& Selection::end() const { return compare_places(anchor, focus) > 0 ? anchor : focus; }

// No cell means the body itself. Null means the cell reference no longer fits the document, so
// callers have to test the result.
const docx::Body* container_of(const docx::Body& body, const std::optional<CellRef>& cell) {
    if (!cell) return &body;
    const docx::Table* table = table_at(body, cell->table);
    if (!table || cell->row >= table->rows.size() || cell->cell >= table->rows[cell->row].cells.size()) return nullptr;
    return &table->rows[cell->row].cells[cell->cell].body;
}

// An empty paragraph gives 0 and a block that is not a paragraph gives nothing. Callers test for
// presence, not for a non-zero length, so empty paragraphs remain valid targets.
std::optional<std::size_t> paragraph_length(const docx::Body& container, std::size_t index) {
    if (index >= container.blocks.size()) return std::nullopt;
    const docx::Paragraph* paragraph = container.blocks[index]->paragraph();
    if (!paragraph) return std::nullopt;
    return docx::runs_char_len(paragraph->runs);
}

std::optional<Place> edge_paragraph_place(const docx::Body& body, const std::optional<CellRef>& cell, bool first) {
    const docx::Body* container = container_of(body, cell);
    // The test for an empty container also keeps `size() - 1` below from wrapping round.
    if (!container || container->blocks.empty()) return std::nullopt;
    return nearest_paragraph_place(body, Place{cell, {}}, first ? 0 : container->blocks.size() - 1, first);
}

// Searches from `index`, itself included, within the container of `place` and does not enter
// tables. Forward lands at a paragraph's start, backward at its end.
std::optional<Place> nearest_paragraph_place(const docx::Body& body, const Place& place, std::size_t index,
                                             bool forward) {
    const docx::Body* container = container_of(body, place.cell);
    if (!container || container->blocks.empty()) return std::nullopt;
    const std::size_t count = container->blocks.size();
    if (forward) {
        for (std::size_t i = index; i < count; ++i)
            if (paragraph_length(*container, i)) return Place{place.cell, {i, 0}};
        return std::nullopt;
    }
    // Starts one above and decrements in the test, so the unsigned index can reach 0 and stop.
    // With 3 blocks and index 9 it visits 2, 1, 0.
    for (std::size_t i = std::min(index, count - 1) + 1; i-- > 0;)
        if (auto length = paragraph_length(*container, i)) return Place{place.cell, {i, *length}};
    return std::nullopt;
}

std::optional<Place> nearest_body_paragraph_place(const docx::Body& body, std::size_t index, bool forward) {
    const std::size_t count = body.blocks.size();
    if (count == 0) return std::nullopt;
    // A table is entered at its near edge, the first cell going forward and the last going
    // backward. One without any direct paragraph in its cells yields nothing, and the search goes
    // on past it.
    auto try_block = [&](std::size_t i) -> std::optional<Place> {
        if (auto length = paragraph_length(body, i)) return Place{std::nullopt, {i, forward ? 0 : *length}};
        if (table_at(body, i)) return table_edge_place(body, i, forward);
        return std::nullopt;
    };
    if (forward) {
        for (std::size_t i = index; i < count; ++i)
            if (auto place = try_block(i)) return place;
        return std::nullopt;
    }
    for (std::size_t i = std::min(index, count - 1) + 1; i-- > 0;)
        if (auto place = try_block(i)) return place;
    return std::nullopt;
}

std::optional<Place> table_edge_place(const docx::Body& body, std::size_t table, bool first) {
    const docx::Table* found = table_at(body, table);
    if (!found) return std::nullopt;
    // Vertical-merge continuations are included here, unlike in `adjacent_cell_place`, so an edge
    // place can lie in one.
    const std::vector<CellRef> cells = table_cells(*found, table, false);
    if (first) {
        for (const CellRef& cell : cells)
            if (auto place = edge_paragraph_place(body, cell, true)) return place;
        return std::nullopt;
    }
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        if (auto place = edge_paragraph_place(body, *it, false)) return place;
    return std::nullopt;
}

// Steps to the next cell's start or the previous cell's end in row order, passing over merge
// continuations and cells without a paragraph. Nothing is returned at the table's edge, or when
// `cell` is itself a continuation.
std::optional<Place> adjacent_cell_place(const docx::Body& body, const CellRef& cell, bool next) {
    const docx::Table* found = table_at(body, cell.table);
    if (!found) return std::nullopt;
    const std::vector<CellRef> cells = table_cells(*found, cell.table, true);
    const auto at = std::find(cells.begin(), cells.end(), cell);
    if (at == cells.end()) return std::nullopt;
    if (next) {
        for (auto it = at + 1; it != cells.end(); ++it)
            if (auto place = edge_paragraph_place(body, *it, true)) return place;
        return std::nullopt;
    }
    // A reverse iterator made from `at` refers to the element before it, so the search begins with
    // the previous cell and not with `cell`.
    for (auto it = std::make_reverse_iterator(at); it != cells.rend(); ++it)
        if (auto place = edge_paragraph_place(body, *it, false)) return place;
    return std::nullopt;
}

// Tries the nearest repair first: the same paragraph with its offset cut to the length, then a
// later one in the same container, then an earlier one, and last the first paragraph directly in
// the body.
Place clamp_place(const docx::Body& body, const Place& place) {
    if (const docx::Body* container = container_of(body, place.cell))
        if (auto length = paragraph_length(*container, place.pos.block))
            return Place{place.cell, {place.pos.block, std::min(place.pos.at, *length)}};
    if (auto found = nearest_paragraph_place(body, place, place.pos.block, true)) return *found;
    if (auto found = nearest_paragraph_place(body, place, place.pos.block, false)) return *found;
    if (auto found = edge_paragraph_place(body, std::nullopt, true)) return *found;
    // Reached when the body has no paragraph outside its tables and the place's own container
    // offers none, so the result need not point to a paragraph.
    return Place{};
}

namespace {

// The addresses of the body's and its tables' blocks that `counts`, in reading order.
template <class Counts>
std::vector<ParagraphAddress> addresses_where(const docx::Body& body, Counts counts) {
    std::vector<ParagraphAddress> addresses;
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        if (const docx::Table* table = table_at(body, i)) {
            for (const CellRef& cell : table_cells(*table, i, true)) {
                const docx::Body& cell_body = table->rows[cell.row].cells[cell.cell].body;
                // A table nested in a cell is passed to `counts` as one block and not searched,
                // whereas a table directly in the body is always searched and not tested itself.
                for (std::size_t j = 0; j < cell_body.blocks.size(); ++j)
                    if (counts(*cell_body.blocks[j])) addresses.push_back({cell, j});
            }
        } else if (counts(*body.blocks[i])) {
            addresses.push_back({std::nullopt, i});
        }
    }
    return addresses;
}

}  // namespace

std::vector<ParagraphAddress> paragraph_addresses(const docx::Body& body) {
    return addresses_where(body, [](const docx::Block& block) { return block.paragraph() != nullptr; });
}

// A `w:p` stored as a plain element instead of a parsed paragraph. `paragraph_length` gives
// nothing for it, so the place searches above pass it by.
bool is_kept_paragraph(const docx::Block& block) {
    const docx::ElementBlock* element = block.element();
    return element && element->name == "w:p" && !element->table;
}

std::vector<ParagraphAddress> shown_paragraph_addresses(const docx::Body& body) {
    return addresses_where(body, [](const docx::Block& block) { return block.paragraph() || is_kept_paragraph(block); });
}

// One flag per character, true where the run lies in a deletion wrapper: a plain "ab" followed by
// a deleted "cd" gives false, false, true, true. A missing block or one that is no paragraph gives
// an empty list.
std::vector<bool> deleted_characters(const docx::Body& container, std::size_t index) {
    std::vector<bool> deleted;
    if (index >= container.blocks.size()) return deleted;
    const docx::Block& block = *container.blocks[index];
    const docx::Paragraph* paragraph = block.paragraph();
    if (!paragraph && !is_kept_paragraph(block)) return deleted;
    for (const docx::Run& run : paragraph ? paragraph->runs : block.element()->runs)
        deleted.insert(deleted.end(), docx::run_char_len(run), run.wrapper && docx::is_deletion_wrapper(*run.wrapper));
    return deleted;
}

// Moves a place that has a deleted character right before it forward to the end of that deletion.
// With flags 0 0 1 1 0, offset 3 becomes 4, while offset 2, just before the deletion, stays.
Place outside_deletion(const docx::Body& body, const Place& place) {
    const docx::Body* container = container_of(body, place.cell);
    if (!container) return place;
    const std::vector<bool> deleted = deleted_characters(*container, place.pos.block);
    Place moved = place;
    std::size_t& at = moved.pos.at;
    // Offset 0 must be ruled out before `at - 1` is read. At or past the end there is nothing left
    // to skip, which also covers the empty list of a block without flags.
    if (at == 0 || at >= deleted.size() || !deleted[at - 1]) return place;
    while (at < deleted.size() && deleted[at]) ++at;
    return moved;
}

// UTF-32 holds one code point per element, so the text can be indexed directly. A missing cell or
// block gives an empty string, just as an empty paragraph does.
std::u32string paragraph_chars(const docx::Body& body, const std::optional<CellRef>& cell, std::size_t index) {
    const docx::Body* container = container_of(body, cell);
    if (!container || index >= container->blocks.size()) return {};
    return chars_of(docx::block_text(*container->blocks[index]));
}

}  // namespace voru
