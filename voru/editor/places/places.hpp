#pragma once
// Positions in the document: a place in the body or in a cell of a body table, a
// selection of two places, and the lookups that find paragraphs near a position and
// keep positions valid after the document changed. Positions are plain values that
// edits never update; clamp_place repairs one that no longer exists.

#include "docx/body/body.hpp"
#include "docx/body/pos.hpp"

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace voru {

using docx::Pos;

// A cell of a table that is a block of the document body: the table's block index,
// the row, and the cell's index in the row's cell list (not its grid column).
struct CellRef {
    std::size_t table = 0;
    std::size_t row = 0;
    std::size_t cell = 0;

    bool operator==(const CellRef&) const = default;
};

// Without a cell, `pos` indexes the body's blocks; with one, the cell's blocks.
struct Place {
    std::optional<CellRef> cell;
    Pos pos;

    bool operator==(const Place&) const = default;
};

// Document order: by (outer, row, cell, block, at), where outer is the table's block
// for a place in a cell and the place's own block in the body.
std::strong_ordering compare_places(const Place& a, const Place& b);

struct Selection {
    Place anchor;
    Place focus;  // where the caret is drawn; what moves when the selection is extended

    bool collapsed() const { return anchor == focus; }
    // The earlier of the two places (the anchor when equal) and the later one (the
    // focus when equal).
    const Place& start() const;
    const Place& end() const;

    bool operator==(const Selection&) const = default;
};

// A paragraph: a place without its character offset.
struct ParagraphAddress {
    std::optional<CellRef> cell;
    std::size_t block = 0;

    bool operator==(const ParagraphAddress&) const = default;
};

// The cells spanned while a selection is extended from one cell of a table into
// another cell of the same table.
struct CellRangeSelection {
    std::size_t table = 0;
    std::size_t anchor_row = 0;
    std::size_t anchor_cell = 0;
    std::size_t focus_row = 0;
    std::size_t focus_cell = 0;

    bool operator==(const CellRangeSelection&) const = default;
};

// The cells of the range's table in the rectangle between its two corner cells: the
// rows between them, and in each the cells that cover any of the grid columns between
// them; in row order. Empty when the table or a corner cell does not exist.
std::vector<CellRef> cells_in_range(const docx::Body& body, const CellRangeSelection& range);

// The table of the body's block `index`; null when that block is no table.
const docx::Table* table_at(const docx::Body& body, std::size_t index);

// The block list a place's cell part names: the body itself, or the nested body of
// that cell; null when the table, row or cell does not exist.
const docx::Body* container_of(const docx::Body& body, const std::optional<CellRef>& cell);

// The start of the container's first paragraph (first) or the end of its last.
std::optional<Place> edge_paragraph_place(const docx::Body& body, const std::optional<CellRef>& cell, bool first);

// In the container of `place`: forward, the start of the first paragraph at or after
// `index`; backward, the end of the last paragraph at or before it.
std::optional<Place> nearest_paragraph_place(const docx::Body& body, const Place& place, std::size_t index,
                                             bool forward);

// Walks the body's blocks from `index`; a table is entered at its first cell going
// forward and its last going backward.
std::optional<Place> nearest_body_paragraph_place(const docx::Body& body, std::size_t index, bool forward);

// The first paragraph start (first) or last paragraph end of the table's cells.
std::optional<Place> table_edge_place(const docx::Body& body, std::size_t table, bool first);

// The next (or previous) cell of the table with a paragraph in it, in row order,
// passing over cells that continue a vertical merge: Tab and Shift+Tab.
std::optional<Place> adjacent_cell_place(const docx::Body& body, const CellRef& cell, bool next);

// The place itself when it still lies in a paragraph (its offset lowered to the
// paragraph's length), else the nearest paragraph place there is.
Place clamp_place(const docx::Body& body, const Place& place);

// Every paragraph of the body and of the cells of its tables, in reading order.
std::vector<ParagraphAddress> paragraph_addresses(const docx::Body& body);

// Whether the block is a paragraph kept as written: shown like any paragraph, its text
// found and selected, but never changed here.
bool is_kept_paragraph(const docx::Block& block);

// The same with the paragraphs kept as written in their places: every paragraph whose
// text the page shows.
std::vector<ParagraphAddress> shown_paragraph_addresses(const docx::Body& body);

// The characters of a block's text; empty when the container or block does not exist.
std::u32string paragraph_chars(const docx::Body& body, const std::optional<CellRef>& cell, std::size_t index);

// Whether each character of a paragraph block, kept as written or not, lies in a
// tracked deletion; empty for any other block.
std::vector<bool> deleted_characters(const docx::Body& container, std::size_t index);
// The place itself, or, when it lies inside a tracked deletion, the end of that
// deletion: new text never goes into text that is deleted.
Place outside_deletion(const docx::Body& body, const Place& place);

// The character length of a paragraph block; none for any other block.
std::optional<std::size_t> paragraph_length(const docx::Body& container, std::size_t index);

}  // namespace voru
