#pragma once
// Table layout: every cell of a table placed as a rectangle with its paragraphs broken
// into lines, its shading and its borders resolved, and one vertical extent per row.
// Pagination sees a table through its row extents: each row acts as one line, so breaks
// fall between rows, and inside a row only where it is taller than a page, between the
// lines of its cells.
//
// Lengths are layout pixels at the view's zoom. Positions are in the table's frame: x
// from the left end of the available width (the table's offset included), y from the
// table's top. A table nested in a cell is laid out as a table inside that cell, down
// to the depth the document model reads tables to.
//
// Laid out with a line basis, the cells' lines keep their positions alone and make their
// glyphs again when read (see cell_lines.hpp), as body paragraphs do.
//
// Values from the file never make the geometry negative, infinite or NaN: widths,
// heights and margins that do not read or are out of range are taken within range.

#include "docx/body/table.hpp"
#include "docx/styles/styles.hpp"
#include "platform/text_format.hpp"
#include "voru/layout/compact/rare_list.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/tables/cell_look.hpp"
#include "voru/layout/tables/cell_paragraph_list.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/layout/text/list_markers.hpp"
#include "voru/layout/text/paragraph_lines.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace voru {

// Heights within this of a row's or a frame's edge count as at it, whatever the rounding
// of the arithmetic that placed them: where rows are cut between lines and where cells
// are painted.
inline constexpr float kEdgeSlack = 0.5F;

// The list markers of paragraphs in cells, numbered in document order with the body's.
using CellListMarkers = std::unordered_map<const docx::Block*, ListMarker>;

// What cells show that the body numbers: list markers, and the marks of note references.
struct CellNumbering {
    const CellListMarkers* markers = nullptr;
    std::span<const NoteLabel> footnote_labels;  // in id order
    std::span<const NoteLabel> endnote_labels;
};

struct TableLayout;

// A table inside a cell: its own frame's origin in the enclosing table's frame.
struct NestedTable {
    float x = 0;
    float y = 0;
    std::shared_ptr<const TableLayout> layout;
};

// Row and cell indices are 32 bits: a table of more rows, or a row of more cells, takes
// far more memory than there is before it is laid out.
struct CellLayout {
    CellParagraphList paragraphs;  // the cell's paragraphs, in content order
    RareList<NestedTable> tables;  // the cell's tables, in content order; most cells have none
    SharedCellLook look;  // shading and borders
    FloatRect rect;  // x0 left, y0 top, x1 right, y1 bottom
    std::uint32_t row = 0;
    std::uint32_t cell = 0;  // counts every cell of the row, merge continuations included
    bool cuts_content = false;  // its row has an exact height: what does not fit is not shown
};

// A table may have hundreds of thousands of cells, most holding one paragraph: that
// paragraph lies in the cell, and the cell's look is one pointer.
static_assert(sizeof(CellParagraph) <= 56);
static_assert(sizeof(CellLayout) <= 112);

// Whether content of the cell from `top` down `height` px (in the table's frame) is shown:
// always, except past the bottom of a cell that cuts its content, where it would lie over
// the next row.
bool shown_in_cell(const CellLayout& cell, float top, float height);

struct TableLayout {
    // Rows in order and cells in order within a row; continuations of vertical merges
    // have no entry.
    std::vector<CellLayout> cells;
    std::vector<std::pair<float, float>> row_extents;  // (top, bottom) from the table's top
    float height = 0;
    float x_offset = 0;  // the table's left edge from the left end of the available width
    // The rows at the top marked as header rows: drawn again at the top of every page
    // and column the table continues on. Their cells lead `cells`.
    std::size_t header_rows = 0;
    // The y's from the table's top, ascending, where a row taller than a page may be cut
    // between two lines: the tops of lines that no other line or nested table crosses.
    std::vector<float> line_cuts;
};

// The cells of the header rows (those that begin in them).
std::span<const CellLayout> header_row_cells(const TableLayout& table);

// The line cuts of a laid-out table, from its cells' lines and nested tables.
std::vector<float> table_line_cuts(std::span<const CellLayout> cells);

// `basis`, when given, holds `styles` and the session's text system and view: the lines
// of the table's cells, and of the tables nested in them, then make their galleys again
// when read. Without it they keep their galleys.
TableLayout layout_table(LayoutSession& session, const docx::Styles& styles, const docx::Table& table,
                         float available_width, const CellNumbering& numbering = {},
                         std::shared_ptr<const LineBasis> basis = nullptr);

}  // namespace voru
