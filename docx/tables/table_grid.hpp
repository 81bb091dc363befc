#pragma once
// A light index over one w:tbl text for the structural table edits: where its
// properties, grid, rows and cells lie and which grid columns each cell covers. It
// measures the text and never copies it. Edits are collected as XmlEdits against the
// unchanged text and applied together in one pass, so that no offset moves while an
// operation is still building its changes.
//
// Rows and cells are the ones Table::parse reads (both walk the table through
// walk_table), so indices pass between the body model and these edits unchanged.

#include "docx/body/table_walk.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// The refusals the table edits share: a text they cannot work on, and a row or cell
// index that names nothing.
inline constexpr std::string_view kNotAChangeableTable = "This is not a table that can be changed here.";
inline constexpr std::string_view kNoRowThere = "There is no row there.";
inline constexpr std::string_view kNoCellThere = "There is no cell there.";

// A cell of a table: its row index and its index among that row's w:tc elements.
struct CellPos {
    std::size_t row = 0;
    std::size_t cell = 0;
    auto operator<=>(const CellPos&) const = default;
};

// The vertical merge a cell belongs to: the row and cell index of its top cell, and
// the rows it covers. An unmerged cell is its own top and covers 1 row.
struct VMergeExtent {
    std::size_t top_row = 0;
    std::size_t top_cell = 0;
    std::size_t rows = 1;
    bool operator==(const VMergeExtent&) const = default;
};

// One w:tc; offsets are into the table's text.
struct GridCell {
    std::optional<ElementSpan> tcpr;  // its first w:tcPr
    ElementSpan span;  // the whole w:tc
    std::size_t start_tag_end = 0;
    // From the end of the w:tcPr (else the start tag) to the cell's own "</w:tc>".
    ElementSpan content;
    std::uint64_t grid_col = 0;  // the first grid column covered
    std::uint64_t grid_span = 1;  // grid columns covered, at least 1
    VMerge vmerge = VMerge::None;
    VMergeExtent merge;  // what TableGrid::vmerge_extent gives for this cell
};

// One w:tr.
struct GridRow {
    std::optional<ElementSpan> trpr;  // its w:trPr before the first cell
    std::optional<ElementSpan> tbl_pr_ex;  // its w:tblPrEx before the first cell
    std::vector<GridCell> cells;
    ElementSpan span;  // the whole w:tr
    // Just past the start tag, or past a w:tblPrEx before the first cell, so that a
    // new w:trPr lands after it.
    std::size_t start_tag_end = 0;
    std::uint64_t grid_before = 0;
    std::uint64_t grid_after = 0;
    std::size_t closing_tag = 0;  // where its own "</w:tr>" begins, else its end
};

// One pending replacement of the bytes [start, end) of a text; start == end inserts,
// an empty text deletes.
struct XmlEdit {
    std::size_t start = 0;
    std::size_t end = 0;
    std::string text;
};

// One child of a w:tblPr to set (with its new XML) or remove (without).
struct TblPrChange {
    std::string_view name;
    std::optional<std::string_view> child;
};

class TableGrid {
public:
    // Fails with kNotAChangeableTable unless the text starts as a w:tbl element ("<w:tbl"
    // then ">" or white space) and has a w:tr child. The grid refers to `table`, which
    // must outlive it.
    static std::expected<TableGrid, std::string> parse(std::string_view table);

    // The vertical merge the cell belongs to; the cell must exist.
    VMergeExtent vmerge_extent(std::size_t row, std::size_t cell) const;

    // The grid columns the table uses: the grid's width count or the widest row's extent
    // with its gridAfter, whichever is larger.
    std::uint64_t column_count() const;

    // Writes a new w:tblGrid with these widths in twips (below 1 written as 1).
    XmlEdit tbl_grid_edit(std::span<const std::int64_t> widths) const;
    // Sets (or removes, without XML) one child of the w:tblPr in schema order; the
    // table keeps a w:tblPr even when it becomes empty.
    XmlEdit tblpr_child_edit(std::string_view name, std::optional<std::string_view> child) const;
    // The same for several children, applied in order, as one edit.
    XmlEdit tblpr_edit(std::span<const TblPrChange> changes) const;

    std::string_view source;
    std::optional<ElementSpan> tblpr;  // the first w:tblPr before the first row
    std::optional<ElementSpan> tbl_grid;  // the first w:tblGrid before the first row
    std::vector<std::int64_t> grid_widths;  // twips, one per w:gridCol
    std::vector<GridRow> rows;
    std::size_t start_tag_end = 0;  // just past the w:tbl start tag
};

// The index of the row's first cell starting at grid column `column`.
std::optional<std::size_t> cell_at_column(const GridRow& row, std::uint64_t column);

// Whether the row after `row` exists and its first cell at grid column `column`
// continues a vertical merge.
bool merge_continues_below(const TableGrid& grid, std::size_t row, std::uint64_t column);

// The text with every edit made. Edits are taken in order of (start, end), those with
// equal ranges in the order given; an edit starting inside an earlier one's range
// goes right after it, so overlapped text is dropped once and never repeated. Every
// edit must lie within the text.
std::string apply_xml_edits(std::string_view text, std::vector<XmlEdit> edits);

// Sets (or removes, without XML) one child of the row's w:trPr in schema order; no
// edit when the w:trPr stays as it is. A w:trPr left empty is removed.
std::optional<XmlEdit> trpr_child_edit(std::string_view table, const GridRow& row, std::string_view name,
                                       std::optional<std::string_view> child);

// Replaces the cell's w:tcPr with `tcpr` (inserts it when the cell has none); no edit
// when nothing changes.
std::optional<XmlEdit> tcpr_edit(std::string_view table, const GridCell& cell, std::string_view tcpr);

// An edit inserting `inner` at `at`, just inside the element (past its start tag or
// before its end tag). An empty-element tag ("<w:tc/>") has no inside, so it is
// rewritten as a start tag and an end tag named `name` around `inner`.
XmlEdit insert_into(std::string_view table, ElementSpan element, std::size_t at, std::string inner,
                    std::string_view name);

// The element's start tag (through `start_tag_end`) ready to take content: an
// empty-element tag loses its "/".
std::string open_start_tag(std::string_view table, ElementSpan element, std::size_t start_tag_end);

}  // namespace docx
