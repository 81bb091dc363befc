#pragma once
// The rows and cells of one w:tbl text as spans into that text. Every reader of a
// table's structure walks it through here, so that they all agree on which elements
// are rows and which are cells. Direct children are listed as child_elements lists
// them (comments are stepped over); anything else between rows or between cells
// (content controls, bookmarks) is neither a row nor a cell.

#include "docx/xml/lexer.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace docx {

// A w:tc of a row.
struct CellSpans {
    ElementSpan element;
    std::size_t start_tag_end = 0;  // just past the w:tc start tag (or the element's end)
    std::optional<ElementSpan> tcpr;  // its first w:tcPr child
    // The content: from the end of the w:tcPr (else the start tag) to the cell's last
    // "</w:tc>" (else its end), never ending before it starts. Searching from the end
    // keeps a nested table's closing tags inside.
    std::size_t content_start = 0;
    std::size_t content_end = 0;
};

// A w:tr of the table.
struct RowSpans {
    ElementSpan element;
    std::size_t start_tag_end = 0;  // just past the w:tr start tag
    std::size_t head_end = 0;  // where the first cell starts, or the row's end
    std::optional<ElementSpan> trpr;  // its first w:trPr before the first cell
    std::optional<ElementSpan> tbl_pr_ex;  // its last w:tblPrEx before the first cell
    // Where the row's last "</w:tr>" begins, which is its own end tag (those of nested
    // tables come earlier), or the row's end when there is none.
    std::size_t closing_tag = 0;
    std::vector<CellSpans> cells;
};

struct TableSpans {
    std::size_t start_tag_end = 0;  // just past the w:tbl start tag
    std::size_t head_end = 0;  // where the first row starts
    std::optional<ElementSpan> tbl_pr;  // the first w:tblPr before the first row
    std::optional<ElementSpan> tbl_grid;  // the first w:tblGrid before the first row
    std::vector<RowSpans> rows;
};

// A cell's w:vMerge.
enum class VMerge : std::uint8_t {
    None = 0,  // no w:vMerge
    Restart = 1,  // any w:val other than "continue"
    Continue = 2,  // no w:val, or w:val="continue"
};

// What a cell's w:tcPr says about its place in the grid.
struct CellGridProps {
    std::uint64_t grid_span = 1;  // grid columns covered, at least 1
    VMerge vmerge = VMerge::None;
};
CellGridProps read_cell_grid_props(std::string_view tcpr);

// The grid columns a row's w:trPr skips before its first cell and after its last.
struct RowGridProps {
    std::uint64_t grid_before = 0;
    std::uint64_t grid_after = 0;
};
RowGridProps read_row_grid_props(std::string_view trpr);

// The w:w of each w:gridCol directly in a w:tblGrid (a w:tblGridChange holds an
// earlier grid and adds none), none where it does not read.
std::vector<std::optional<float>> read_grid_column_widths(std::string_view tbl_grid);

// None when the text has no ">", has no w:tr child, or a row's start tag has no ">".
std::optional<TableSpans> walk_table(std::string_view table);

}  // namespace docx
