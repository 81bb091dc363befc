/*
 * Turns the deletion of rows or grid columns into edits against the original table text, applied
 * together at the end, so every offset refers to the unedited XML. Both operations parse the grid
 * first and refuse a target that covers every row or every column. Deleting rows also rewrites
 * cells in the row below that continue a merge begun in the deleted rows. Deleting columns
 * recomputes the span and width of cells that are only partly covered.
 */
#include "voru/editor/tables/rows_columns/row_column_deletes.hpp"

#include "docx/tables/table_edit.hpp"
#include "docx/tables/table_grid.hpp"
#include "docx/xml/numbers.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace voru {

namespace {

constexpr std::string_view kEveryRow = "Deleting every row deletes the table. Use Delete Table instead.";
constexpr std::string_view kEveryColumn = "Deleting every column deletes the table. Use Delete Table instead.";

std::string_view deletes_slice(std::string_view text, docx::ElementSpan span) {
    return text.substr(span.start, span.end - span.start);
}

// Empty text for a cell without properties, so callers can build new properties on it without
// testing for tcpr.
std::string_view deletes_tcpr_text(std::string_view table, const docx::GridCell& cell) {
    return cell.tcpr ? deletes_slice(table, *cell.tcpr) : std::string_view();
}

// The cells of the row below the deleted rows that continue a merge begun in them
// take the merge's content and start it anew, or end it when the next row does not
// continue it.
void carry_merges_down(const docx::TableGrid& grid, std::size_t first, std::size_t last,
                       std::vector<docx::XmlEdit>& edits) {
    const std::size_t below = last + 1;
    // When the deleted rows reach the end of the table, no row is left to take over a merge.
    if (below >= grid.rows.size()) return;
    const std::string_view table = grid.source;
    for (std::size_t k = 0; k < grid.rows[below].cells.size(); ++k) {
        const docx::GridCell& cell = grid.rows[below].cells[k];
        if (cell.vmerge != docx::VMerge::Continue) continue;
        const docx::VMergeExtent merge = grid.vmerge_extent(below, k);
        // Only a merge whose top cell is deleted loses its start. With rows 2 and 3 deleted, a
        // merge over rows 1 to 5 keeps its top cell and stays as it is, while one over rows 3 to 5
        // must start again in row 4.
        if (merge.top_row < first || merge.top_row > last) continue;
        const bool goes_on = docx::merge_continues_below(grid, below, cell.grid_col);
        std::string text = docx::set_tcpr_child(
            deletes_tcpr_text(table, cell), "w:vMerge",
            goes_on ? std::optional<std::string_view>(R"(<w:vMerge w:val="restart"/>)") : std::nullopt);
        text.append(deletes_slice(table, grid.rows[merge.top_row].cells[merge.top_cell].content));
        // One edit replaces the properties and the content together. It begins after the start tag
        // when the cell has no properties, and the continuing cell's own content gives way to the
        // merge's.
        const std::size_t from = cell.tcpr ? cell.tcpr->start : cell.start_tag_end;
        edits.push_back({from, cell.content.end, std::move(text)});
    }
}

}  // namespace

std::expected<TableEdit, std::string> delete_rows_edit(std::string_view table, const TableTarget& target) {
    const std::size_t first = std::min(target.start_row, target.end_row);
    const std::size_t last = std::max(target.start_row, target.end_row);
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    // Keeps the row indexes below in range, and also refuses a table without rows.
    if (last >= grid->rows.size()) return std::unexpected(std::string(docx::kNoRowThere));
    if (first == 0 && last + 1 == grid->rows.size()) return std::unexpected(std::string(kEveryRow));

    std::vector<docx::XmlEdit> edits;
    for (std::size_t r = first; r <= last; ++r) edits.push_back({grid->rows[r].span.start, grid->rows[r].span.end, {}});
    // These edits touch only the row after `last`, so they cannot overlap the row deletions.
    carry_merges_down(*grid, first, last, edits);
    return TableEdit{docx::apply_xml_edits(table, std::move(edits)), target.start_row, target.start_cell};
}

std::expected<TableEdit, std::string> delete_columns_edit(std::string_view table, const TableTarget& target) {
    std::size_t low_cell = target.start_cell;
    std::size_t high_cell = target.start_cell;
    // In a range over several rows the end cell's index counts cells of another row, where it may
    // stand over other grid columns, so only the start cell is used.
    if (target.start_row == target.end_row) {
        low_cell = std::min(target.start_cell, target.end_cell);
        high_cell = std::max(target.start_cell, target.end_cell);
    }
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    // The edits below change cells but not the columns a row skips at its ends, so a table with
    // such a row is refused.
    for (const docx::GridRow& row : grid->rows)
        if (row.grid_before != 0 || row.grid_after != 0) return std::unexpected(std::string(docx::kRowsSkipColumns));
    if (target.start_row >= grid->rows.size() || high_cell >= grid->rows[target.start_row].cells.size())
        return std::unexpected(std::string(docx::kNoCellThere));

    const docx::GridCell& low = grid->rows[target.start_row].cells[low_cell];
    const docx::GridCell& high = grid->rows[target.start_row].cells[high_cell];
    // Cell indexes become a half-open range of grid columns: a cell at column 1 spanning 2 and one
    // at column 3 spanning 1 give c0 = 1 and c1 = 4.
    const std::uint64_t c0 = std::min(low.grid_col, high.grid_col);
    const std::uint64_t c1 = std::max(docx::add_saturating(low.grid_col, low.grid_span),
                                      docx::add_saturating(high.grid_col, high.grid_span));
    if (c0 == 0 && c1 >= grid->column_count()) return std::unexpected(std::string(kEveryColumn));

    std::vector<std::int64_t> widths;
    // The widths that remain, in order: from four columns with c0 = 1 and c1 = 3, the first and
    // the last are kept.
    for (std::size_t i = 0; i < grid->grid_widths.size(); ++i)
        if (i < c0 || i >= c1) widths.push_back(grid->grid_widths[i]);

    std::vector<docx::XmlEdit> edits;
    if (grid->tbl_grid) edits.push_back(grid->tbl_grid_edit(widths));
    for (const docx::GridRow& row : grid->rows) {
        for (const docx::GridCell& cell : row.cells) {
            // The part of the cell inside the deleted range: a cell over columns 1 to 3 against c0
            // = 2 and c1 = 5 overlaps in 2 columns and keeps a span of 1.
            const std::uint64_t from_col = std::max(c0, cell.grid_col);
            const std::uint64_t to_col = std::min(c1, docx::add_saturating(cell.grid_col, cell.grid_span));
            if (to_col <= from_col) continue;
            const std::uint64_t overlap = to_col - from_col;
            if (overlap == cell.grid_span) {
                edits.push_back({cell.span.start, cell.span.end, {}});
                continue;
            }
            const std::uint64_t remaining = cell.grid_span - overlap;
            std::string tcpr = docx::with_grid_span(deletes_tcpr_text(table, cell), remaining);
            if (!widths.empty()) {
                // Finds the cell's first kept column among the shortened widths. Columns before c0
                // keep their index, and the first column after the range moves to c0. With c0 = 2
                // and c1 = 4, a cell at column 3 spanning 3 keeps old columns 4 and 5, now at
                // indexes 2 and 3. Both bounds are held to the vector's size because the grid can
                // list fewer widths than the rows use.
                const std::size_t from = std::min<std::uint64_t>(std::min(cell.grid_col, c0), widths.size());
                const std::size_t to = std::min<std::uint64_t>(from + remaining, widths.size());
                std::int64_t width = 0;
                for (std::size_t i = from; i < to; ++i) width = docx::add_saturating(width, widths[i]);
                tcpr = docx::with_tcw(tcpr, std::max<std::int64_t>(width, 0));
            }
            if (auto edit = docx::tcpr_edit(table, cell, tcpr)) edits.push_back(std::move(*edit));
        }
    }
    return TableEdit{docx::apply_xml_edits(table, std::move(edits)), target.start_row, target.start_cell};
}

}  // namespace voru
