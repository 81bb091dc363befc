#pragma once
// The rows and cells of one w:tbl text as spans into that text. Every reader of a
// table's structure walks it through here, so that they all agree on which elements
// are rows and which are cells. Direct children are listed as child_elements lists
// them (comments are stepped over); anything else between rows or between cells
// (content controls, bookmarks) is neither a row nor a cell.

#include "docx/props.hpp"

#include <cstddef>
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

// None when the text has no ">", has no w:tr child, or a row's start tag has no ">".
std::optional<TableSpans> walk_table(std::string_view table);

}  // namespace docx
