/*
 * Turns a target into cell positions and rewrites one property in those cells.
 * set_cells_tcpr_child asks table_cells_in_range for the positions, checks them against the grid
 * and gathers at most one edit per cell. cell_tcpr cuts a cell's properties out of the table text,
 * so the view it returns lasts only as long as that text.
 */
#include "voru/editor/tables/frame/table_cell_ranges.hpp"

#include "docx/tables/table_cell_sets.hpp"
#include "docx/tables/table_edit.hpp"
#include "docx/xml/numbers.hpp"

#include <algorithm>
#include <utility>

namespace voru {

std::vector<docx::CellPos> table_cells_in_range(std::string_view table, const TableTarget& target) {
    const auto grid = docx::TableGrid::parse(table);
    if (!grid) return {{target.start_row, target.start_cell}};
    std::vector<docx::CellPos> cells;
    if (target.end_row < target.start_row) return cells;
    // A row past the table's end, or one without cells, reads as a row of one cell,
    // so that the commands name the missing cell instead of doing nothing.
    const auto last_cell = [&](std::size_t row) -> std::size_t {
        if (row >= grid->rows.size() || grid->rows[row].cells.empty()) return 0;
        return grid->rows[row].cells.size() - 1;
    };
    if (target.start_row == target.end_row) {
        // The corners may come in either order: start 4 and end 1 in a row of three cells give
        // cells 1 and 2.
        const auto [low, high] = std::minmax(target.start_cell, target.end_cell);
        const std::size_t last = last_cell(target.start_row);
        for (std::size_t cell = low; cell <= std::min(high, last); ++cell) cells.push_back({target.start_row, cell});
        return cells;
    }
    for (std::size_t row = target.start_row; row <= target.end_row; ++row)
        for (std::size_t cell = 0; cell <= last_cell(row); ++cell) cells.push_back({row, cell});
    return cells;
}

std::expected<std::string, std::string> set_cells_tcpr_child(std::string_view table, const TableTarget& target,
                                                             std::string_view name,
                                                             std::optional<std::string_view> child) {
    const std::vector<docx::CellPos> cells = table_cells_in_range(table, target);
    // table_cells_in_range cannot report an unreadable table, so the parse error is returned from
    // here.
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    auto set = docx::collect_cell_set(grid->rows, cells);
    if (!set) return std::unexpected(std::move(set.error()));
    // The grid's offsets refer to the text as parsed, so the edits are collected first and applied
    // in one go.
    std::vector<docx::XmlEdit> edits;
    for (const docx::CellPos pos : *set) {
        const docx::GridCell& cell = grid->rows[pos.row].cells[pos.cell];
        if (auto edit = docx::tcpr_edit(table, cell, docx::set_tcpr_child(cell_tcpr(table, cell), name, child)))
            edits.push_back(std::move(*edit));
    }
    return docx::apply_xml_edits(table, std::move(edits));
}

std::string_view cell_tcpr(std::string_view table, const docx::GridCell& cell) {
    return cell.tcpr ? table.substr(cell.tcpr->start, cell.tcpr->end - cell.tcpr->start) : std::string_view();
}

std::int64_t spanned_width(std::span<const std::int64_t> widths, const docx::GridCell& cell) {
    std::int64_t sum = 0;
    // The saturating sum keeps a huge span from wrapping round to a small end. With widths 1000,
    // 2000 and 3000, a cell at column 1 with span 5 stops at 3 and measures 5000.
    const std::uint64_t end = std::min<std::uint64_t>(docx::add_saturating(cell.grid_col, cell.grid_span), widths.size());
    for (std::uint64_t column = cell.grid_col; column < end; ++column) sum = docx::add_saturating(sum, widths[column]);
    return sum;
}

}  // namespace voru
