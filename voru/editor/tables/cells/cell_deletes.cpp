/*
 * Deletes the selected cells of a table and closes the gap from the right or from below.
 * delete_cells_edit resolves the selection to a set of cells, refuses vertical merges and hands
 * the set to one of two helpers. Shifting left removes cells from the XML, while shifting up keeps
 * every cell and moves only contents. The helpers return edits against the original text, which
 * are applied together only when the whole operation succeeds, so a refusal changes nothing.
 */
#include "voru/editor/tables/cells/cell_deletes.hpp"

#include "docx/tables/table_cell_sets.hpp"
#include "docx/tables/table_edit.hpp"
#include "voru/editor/tables/frame/table_cell_ranges.hpp"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace voru {

namespace {

using Outcome = std::expected<TableEdit, std::string>;

// Used only when shifting left, since shifting up never removes a cell and leaves blank ones
// instead.
constexpr std::string_view kEveryCell = "Deleting every cell deletes the table. Use Delete Table instead.";
constexpr std::string_view kNotInLine = "These cells do not line up as a rectangle, so they cannot be merged.";

bool in_vertical_merge(const docx::GridCell& cell) { return cell.vmerge != docx::VMerge::None; }

// Covers only what lies inside the cell, without the cell's own properties, so moving it to
// another cell leaves that cell's formatting in place.
std::string_view content_of(std::string_view table, const docx::GridCell& cell) {
    return table.substr(cell.content.start, cell.content.end - cell.content.start);
}

// The cells of `set` grouped by row, each group's cell indices ascending.
std::vector<std::pair<std::size_t, std::vector<std::size_t>>> cells_by_row(const std::vector<docx::CellPos>& set) {
    // Relies on the set being in row order: a new group starts whenever the row changes, so a row
    // that came back later would form a second group.
    std::vector<std::pair<std::size_t, std::vector<std::size_t>>> rows;
    for (const docx::CellPos pos : set) {
        if (rows.empty() || rows.back().first != pos.row) rows.push_back({pos.row, {}});
        rows.back().second.push_back(pos.cell);
    }
    return rows;
}

std::expected<std::vector<docx::XmlEdit>, std::string> shift_left_edits(std::string_view table,
                                                                        const docx::TableGrid& grid,
                                                                        const std::vector<docx::CellPos>& set) {
    std::vector<docx::XmlEdit> edits;
    std::size_t emptied = 0;
    for (const auto& [r, cells] : cells_by_row(set)) {
        const docx::GridRow& row = grid.rows[r];
        // A row that loses all its cells is removed whole. The count of such rows is compared with
        // the table's rows at the end, where the edits are dropped if nothing would remain.
        if (cells.size() == row.cells.size()) {
            edits.push_back({row.span.start, row.span.end, {}});
            ++emptied;
            continue;
        }
        // A cell that moves to another grid column would leave the merge it belongs to.
        for (std::size_t c = cells.front() + 1; c < row.cells.size(); ++c)
            if (!std::ranges::binary_search(cells, c) && in_vertical_merge(row.cells[c]))
                return std::unexpected(std::string(kCellsInVerticalMerge));
        // The columns given up are added to the grid columns already left empty at the row's end,
        // so the row still accounts for the same total. With spans 1, 2 and 1 and no gap, deleting
        // the middle cell writes a w:gridAfter of 2, and the last cell moves from column 3 to
        // column 1.
        std::uint64_t lost = row.grid_after;
        for (const std::size_t c : cells) lost += row.cells[c].grid_span;
        const std::string grid_after = "<w:gridAfter w:val=\"" + std::to_string(lost) + "\"/>";
        if (auto edit = docx::trpr_child_edit(table, row, "w:gridAfter", grid_after)) edits.push_back(std::move(*edit));
        for (const std::size_t c : cells) edits.push_back({row.cells[c].span.start, row.cells[c].span.end, {}});
    }
    if (emptied == grid.rows.size()) return std::unexpected(std::string(kEveryCell));
    return edits;
}

std::expected<std::vector<docx::XmlEdit>, std::string> shift_up_edits(std::string_view table,
                                                                      const docx::TableGrid& grid,
                                                                      const std::vector<docx::CellPos>& set) {
    using Column = std::pair<std::uint64_t, std::uint64_t>;  // first grid column, span
    // Keyed by first column and span, so several deleted cells in one column are handled in a
    // single pass and each column gets one set of edits.
    std::set<Column> columns;
    for (const docx::CellPos pos : set) {
        const docx::GridCell& cell = grid.rows[pos.row].cells[pos.cell];
        columns.insert({cell.grid_col, cell.grid_span});
    }
    std::vector<docx::XmlEdit> edits;
    for (const auto& [column, span] : columns) {
        // Ascending because the set is, so the front is the topmost deleted row and the binary
        // search below works.
        std::vector<std::size_t> deleted_rows;
        for (const docx::CellPos pos : set) {
            const docx::GridCell& cell = grid.rows[pos.row].cells[pos.cell];
            if (cell.grid_col == column && cell.grid_span == span) deleted_rows.push_back(pos.row);
        }
        // The column's cells from the first deleted one down to the table's foot.
        std::vector<const docx::GridCell*> chain;
        // Each row adds exactly one cell or ends the whole operation, so chain[k] is the cell in
        // row deleted_rows.front() + k. The spans must be equal down to the foot, otherwise
        // content would move into a cell of another width.
        for (std::size_t r = deleted_rows.front(); r < grid.rows.size(); ++r) {
            const std::optional<std::size_t> c = docx::cell_at_column(grid.rows[r], column);
            if (!c || grid.rows[r].cells[*c].grid_span != span) return std::unexpected(std::string(kNotInLine));
            if (in_vertical_merge(grid.rows[r].cells[*c])) return std::unexpected(std::string(kCellsInVerticalMerge));
            chain.push_back(&grid.rows[r].cells[*c]);
        }
        std::vector<std::string_view> kept;
        for (std::size_t k = 0; k < chain.size(); ++k)
            if (!std::ranges::binary_search(deleted_rows, deleted_rows.front() + k))
                kept.push_back(content_of(table, *chain[k]));
        // The kept contents are written from the top of the chain and the cells left over at the
        // foot become blank. With B deleted from a column A, B, C, D, the chain B, C, D becomes C,
        // D, blank, and A is not touched. Cells whose content stays the same get no edit.
        for (std::size_t k = 0; k < chain.size(); ++k) {
            const std::string_view current = content_of(table, *chain[k]);
            std::string content = k < kept.size() ? std::string(kept[k]) : docx::blank_paragraph_like(current);
            if (content != current) edits.push_back({chain[k]->content.start, chain[k]->content.end, std::move(content)});
        }
    }
    return edits;
}

}  // namespace

Outcome delete_cells_edit(std::string_view table, const TableTarget& target, CellShift shift) {
    const std::vector<docx::CellPos> range = table_cells_in_range(table, target);
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    auto set = docx::collect_cell_set(grid->rows, range);
    if (!set) return std::unexpected(std::move(set.error()));
    // Tests the selected cells themselves, for both directions. The helpers rely on this and look
    // only at the other cells that would move or take new content.
    if (std::ranges::any_of(*set, [&](docx::CellPos p) { return in_vertical_merge(grid->rows[p.row].cells[p.cell]); }))
        return std::unexpected(std::string(kCellsInVerticalMerge));
    auto edits = shift == CellShift::Left ? shift_left_edits(table, *grid, *set) : shift_up_edits(table, *grid, *set);
    if (!edits) return std::unexpected(std::move(edits.error()));
    return TableEdit{docx::apply_xml_edits(table, std::move(*edits)), target.start_row, target.start_cell};
}

}  // namespace voru
