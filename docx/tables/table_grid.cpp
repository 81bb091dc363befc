/*
 * Parses one w:tbl text into offsets and grid columns, and builds edits against that text.
 * TableGrid::parse places each cell by summing the spans along its row, then measures the vertical
 * merges over all rows. The edit builders read the stored offsets and leave the text alone;
 * apply_xml_edits makes the collected edits in one pass. Offsets hold only for the text that was
 * parsed, so a changed text has to be parsed again before further edits are built.
 */
#include "docx/tables/table_grid.hpp"

#include "docx/body/table_walk.hpp"
#include "docx/xml/invariant.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/schema_order.hpp"

#include <algorithm>

namespace docx {

namespace {

std::string_view grid_slice(std::string_view text, ElementSpan span) {
    return text.substr(span.start, span.end - span.start);
}

std::vector<std::int64_t> read_grid_widths(std::string_view tbl_grid) {
    std::vector<std::int64_t> widths;
    // A width that does not read still gets an entry, 0, so that later widths keep their column
    // index.
    for (const std::optional<float>& width : read_grid_column_widths(tbl_grid))
        widths.push_back(width ? round_to_int64(*width) : 0);
    return widths;
}

GridCell grid_cell(std::string_view table, const CellSpans& spans) {
    GridCell cell;
    cell.tcpr = spans.tcpr;
    cell.span = spans.element;
    cell.start_tag_end = spans.start_tag_end;
    cell.content = ElementSpan{spans.content_start, spans.content_end};
    // Without a w:tcPr the cell keeps its defaults: one grid column and no vertical merge.
    if (!spans.tcpr) return cell;
    const CellGridProps props = read_cell_grid_props(grid_slice(table, *spans.tcpr));
    cell.grid_span = props.grid_span;
    cell.vmerge = props.vmerge;
    return cell;
}

GridRow grid_row(std::string_view table, const RowSpans& spans) {
    GridRow row;
    row.trpr = spans.trpr;
    row.tbl_pr_ex = spans.tbl_pr_ex;
    row.span = spans.element;
    row.start_tag_end = spans.tbl_pr_ex ? spans.tbl_pr_ex->end : spans.start_tag_end;
    row.closing_tag = spans.closing_tag;
    if (spans.trpr) {
        const RowGridProps props = read_row_grid_props(grid_slice(table, *spans.trpr));
        row.grid_before = props.grid_before;
        row.grid_after = props.grid_after;
    }
    // Skipped columns shift the whole row: with gridBefore 1 and spans 2, 1 and 3 the cells start
    // at columns 1, 3 and 4.
    std::uint64_t column = row.grid_before;
    row.cells.reserve(spans.cells.size());
    for (const CellSpans& cell_spans : spans.cells) {
        GridCell& cell = row.cells.emplace_back(grid_cell(table, cell_spans));
        cell.grid_col = column;
        // The sum saturates because a wrapped column would break the ascending order that
        // cell_at_column searches by.
        column = add_saturating(column, cell.grid_span);
    }
    return row;
}

// Every cell's vertical merge, in three linear passes instead of a walk per cell, so
// that long merge chains cost no more than the rows they cover.
void measure_vertical_merges(std::vector<GridRow>& rows) {
    // Top cells, top down: a continue cell under a merged cell at its column belongs to
    // that cell's merge; any other cell is its own top.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t k = 0; k < rows[r].cells.size(); ++k) {
            GridCell& cell = rows[r].cells[k];
            cell.merge = VMergeExtent{r, k, 1};
            if (cell.vmerge != VMerge::Continue || r == 0) continue;
            // The cell above must start at exactly this column; one that merely spans across it
            // does not pass its merge on.
            const auto above = cell_at_column(rows[r - 1], cell.grid_col);
            if (!above) continue;
            const GridCell& over = rows[r - 1].cells[*above];
            // The row above is already settled, so copying its top carries the first cell of a
            // chain down through any number of rows.
            if (over.vmerge != VMerge::None) {
                cell.merge.top_row = over.merge.top_row;
                cell.merge.top_cell = over.merge.top_cell;
            }
        }
    }
    // Rows from each cell down through the continue cells below it, bottom up.
    std::vector<std::vector<std::size_t>> reach(rows.size());
    // The test comes before the decrement, so the unsigned index ends cleanly after row 0 and an
    // empty table is not entered.
    for (std::size_t r = rows.size(); r-- > 0;) {
        reach[r].assign(rows[r].cells.size(), 1);
        if (r + 1 == rows.size()) continue;
        for (std::size_t k = 0; k < rows[r].cells.size(); ++k) {
            const auto below = cell_at_column(rows[r + 1], rows[r].cells[k].grid_col);
            // The row below is already counted, so a merge of three rows gets 1 at the bottom,
            // then 2, then 3 at its top cell.
            if (below && rows[r + 1].cells[*below].vmerge == VMerge::Continue) reach[r][k] = reach[r + 1][*below] + 1;
        }
    }
    for (GridRow& row : rows) {
        for (GridCell& cell : row.cells) {
            // Each merged cell takes the count stored at its top, so cells sharing a top agree.
            // Unmerged cells are left at 1, because reach also counts a continue cell below them
            // although that cell is its own top.
            if (cell.vmerge != VMerge::None) cell.merge.rows = reach[cell.merge.top_row][cell.merge.top_cell];
        }
    }
}

// Whether the element is written as one empty-element tag ("<w:tc/>"): it has no
// inside for anything to be inserted into.
bool is_empty_element(std::string_view table, ElementSpan element) {
    const std::string_view text = grid_slice(table, element);
    const std::size_t gt = text.find('>');
    // The first ">" must also be the last character, so an element with content fails even if its
    // last child is an empty-element tag. In "<w:tc/>" it is at index 6 of 7 characters, with the
    // "/" just before it.
    return gt != std::string_view::npos && gt + 1 == text.size() && gt > 0 && text[gt - 1] == '/';
}

}  // namespace

std::optional<std::size_t> cell_at_column(const GridRow& row, std::uint64_t column) {
    // Grid columns never decrease along a row, so the cell is found by bisection.
    const auto it = std::lower_bound(row.cells.begin(), row.cells.end(), column,
                                     [](const GridCell& cell, std::uint64_t col) { return cell.grid_col < col; });
    // The search stops at the first cell starting at or after `column`. Column 3 inside a cell
    // that starts at 2 with span 2 therefore finds the next cell or the end, and gives nothing.
    if (it == row.cells.end() || it->grid_col != column) return std::nullopt;
    return static_cast<std::size_t>(it - row.cells.begin());
}

bool merge_continues_below(const TableGrid& grid, std::size_t row, std::uint64_t column) {
    if (row + 1 >= grid.rows.size()) return false;
    const GridRow& next = grid.rows[row + 1];
    const auto below = cell_at_column(next, column);
    return below && next.cells[*below].vmerge == VMerge::Continue;
}

XmlEdit insert_into(std::string_view table, ElementSpan element, std::size_t at, std::string inner,
                    std::string_view name) {
    // For an empty-element tag `at` is ignored and the edit covers the whole element. Everything
    // meant for such an element belongs in one `inner`, since a second edit would write the
    // element again.
    if (!is_empty_element(table, element)) return XmlEdit{at, at, std::move(inner)};
    const std::string_view tag = grid_slice(table, element);
    std::string text;
    text.reserve(tag.size() + inner.size() + name.size() + 3);
    // Only the closing "/>" is cut, so attributes stay: "<w:tc/>" with inner "<w:p/>" becomes
    // "<w:tc><w:p/></w:tc>".
    text.append(tag.substr(0, tag.size() - 2)).append(">").append(inner).append("</").append(name).append(">");
    return XmlEdit{element.start, element.end, std::move(text)};
}

std::string open_start_tag(std::string_view table, ElementSpan element, std::size_t start_tag_end) {
    // For a row, `start_tag_end` can lie past a w:tblPrEx, and the slice then carries that element
    // along with the tag.
    const std::string_view tag = table.substr(element.start, start_tag_end - element.start);
    if (!is_empty_element(table, element)) return std::string(tag);
    std::string open(tag.substr(0, tag.size() - 2));
    open.push_back('>');
    return open;
}

std::expected<TableGrid, std::string> TableGrid::parse(std::string_view table) {
    constexpr std::string_view open = "<w:tbl";
    // The character after the name is checked because "<w:tblPr>" begins with the same letters;
    // the size test keeps that index inside the text.
    if (!table.starts_with(open) || table.size() == open.size() ||
        !(table[open.size()] == '>' || is_xml_space(table[open.size()])))
        return std::unexpected(std::string(kNotAChangeableTable));
    const auto spans = walk_table(table);
    if (!spans) return std::unexpected(std::string(kNotAChangeableTable));
    TableGrid grid;
    grid.source = table;
    grid.start_tag_end = spans->start_tag_end;
    grid.tblpr = spans->tbl_pr;
    grid.tbl_grid = spans->tbl_grid;
    if (spans->tbl_grid) grid.grid_widths = read_grid_widths(grid_slice(table, *spans->tbl_grid));
    grid.rows.reserve(spans->rows.size());
    for (const RowSpans& row : spans->rows) grid.rows.push_back(grid_row(table, row));
    // Merges are found by comparing neighbouring rows, so all rows and their grid columns must be
    // in place first.
    measure_vertical_merges(grid.rows);
    return grid;
}

VMergeExtent TableGrid::vmerge_extent(std::size_t row, std::size_t cell) const {
    expect_invariant(row < rows.size() && cell < rows[row].cells.size(), "vmerge_extent of a cell that exists");
    return rows[row].cells[cell].merge;
}

std::uint64_t TableGrid::column_count() const {
    std::uint64_t count = grid_widths.size();
    for (const GridRow& row : rows) {
        // The last cell ends furthest right, so it alone gives the row's extent: start 2, span 3
        // and gridAfter 1 need 6 columns. A row without cells still counts its gridBefore.
        const std::uint64_t extent =
            row.cells.empty() ? row.grid_before : add_saturating(row.cells.back().grid_col, row.cells.back().grid_span);
        count = std::max(count, add_saturating(extent, row.grid_after));
    }
    return count;
}

XmlEdit TableGrid::tbl_grid_edit(std::span<const std::int64_t> widths) const {
    std::string text = "<w:tblGrid>";
    for (const std::int64_t width : widths)
        text.append(R"(<w:gridCol w:w=")").append(std::to_string(std::max<std::int64_t>(width, 1))).append(R"("/>)");
    text += "</w:tblGrid>";
    if (tbl_grid) return XmlEdit{tbl_grid->start, tbl_grid->end, std::move(text)};
    if (tblpr) return XmlEdit{tblpr->end, tblpr->end, std::move(text)};
    // The schema puts w:tblPr ahead of w:tblGrid, so when both are absent an empty one is written
    // first.
    return XmlEdit{start_tag_end, start_tag_end, "<w:tblPr/>" + text};
}

XmlEdit TableGrid::tblpr_child_edit(std::string_view name, std::optional<std::string_view> child) const {
    const TblPrChange change{name, child};
    return tblpr_edit(std::span(&change, 1));
}

XmlEdit TableGrid::tblpr_edit(std::span<const TblPrChange> changes) const {
    // Each change works on the result of the one before. Returning one edit matters, because
    // separate edits of the same w:tblPr would each write the full element.
    std::string text(tblpr ? grid_slice(source, *tblpr) : std::string_view());
    for (const TblPrChange& change : changes)
        text = set_property_child(text, "w:tblPr", change.name, change.child, TBLPR_CHILD_ORDER);
    // An empty result means the container is gone; the table keeps a w:tblPr all the same.
    if (text.empty()) text = "<w:tblPr/>";
    if (tblpr) return XmlEdit{tblpr->start, tblpr->end, std::move(text)};
    return XmlEdit{start_tag_end, start_tag_end, std::move(text)};
}

std::string apply_xml_edits(std::string_view text, std::vector<XmlEdit> edits) {
    // At the same start an insertion sorts before a replacement, as its end is smaller, so its
    // text lands in front. The stable sort keeps several insertions at one offset in the order
    // given.
    std::stable_sort(edits.begin(), edits.end(), [](const XmlEdit& a, const XmlEdit& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    std::string out;
    out.reserve(text.size() + 256);
    std::size_t cursor = 0;
    for (const XmlEdit& edit : edits) {
        expect_invariant(edit.start <= edit.end && edit.end <= text.size(), "an XML edit lies within its text");
        if (edit.start > cursor) out.append(text.substr(cursor, edit.start - cursor));
        out.append(edit.text);
        // The cursor never moves back, even for an edit nested in an earlier one. On "abcdef",
        // replacing [1, 4) with X and [2, 5) with Y gives "aXYf".
        cursor = std::max(cursor, edit.end);
    }
    out.append(text.substr(cursor));
    return out;
}

std::optional<XmlEdit> trpr_child_edit(std::string_view table, const GridRow& row, std::string_view name,
                                       std::optional<std::string_view> child) {
    const std::string_view old = row.trpr ? grid_slice(table, *row.trpr) : std::string_view();
    std::string trpr = set_property_child(old, "w:trPr", name, child, TRPR_CHILD_ORDER);
    if (trpr == old) return std::nullopt;
    if (row.trpr) return XmlEdit{row.trpr->start, row.trpr->end, std::move(trpr)};
    // The name is used only when the row is an empty-element tag and needs an end tag written.
    return insert_into(table, row.span, row.start_tag_end, std::move(trpr), "w:tr");
}

std::optional<XmlEdit> tcpr_edit(std::string_view table, const GridCell& cell, std::string_view tcpr) {
    if (cell.tcpr) {
        if (grid_slice(table, *cell.tcpr) == tcpr) return std::nullopt;
        return XmlEdit{cell.tcpr->start, cell.tcpr->end, std::string(tcpr)};
    }
    // An empty `tcpr` deletes an existing w:tcPr above, but leaves nothing to do for a cell that
    // has none.
    if (tcpr.empty()) return std::nullopt;
    return insert_into(table, cell.span, cell.start_tag_end, std::string(tcpr), "w:tc");
}

}  // namespace docx
