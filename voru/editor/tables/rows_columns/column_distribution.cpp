/*
 * Shares the total of a table's grid widths equally between its columns, writing the grid and the
 * cell widths as one batch of edits on the original XML.
 */
#include "voru/editor/tables/rows_columns/column_distribution.hpp"

#include "docx/tables/table_edit.hpp"
#include "docx/tables/table_grid.hpp"
#include "docx/xml/numbers.hpp"
#include "voru/editor/tables/frame/table_cell_ranges.hpp"

#include <algorithm>
#include <vector>

namespace voru {

std::expected<TableEdit, std::string> distribute_columns_edit(std::string_view table, const TableTarget& target) {
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    // At least 1, so that the division below is defined for a table without columns.
    const std::uint64_t n = std::max<std::uint64_t>(grid->column_count(), 1);
    if (n > docx::kMaxGridColumns) return std::unexpected(std::string(docx::kNotAChangeableTable));
    std::int64_t total = 0;
    for (const std::int64_t width : grid->grid_widths) total = docx::add_saturating(total, width);
    if (total == 0) total = docx::kDefaultTableWidth;
    // Widths of 1000, 2000 and 2000 give 5000 / 3 = 1666 each, so the new grid totals 4998.
    const std::int64_t each = total / static_cast<std::int64_t>(n);
    const std::vector<std::int64_t> widths(n, each);

    std::vector<docx::XmlEdit> edits;
    edits.push_back(grid->tbl_grid_edit(widths));
    for (const docx::GridRow& row : grid->rows) {
        for (const docx::GridCell& cell : row.cells) {
            // Only columns inside the grid count: with n = 4, a span of 3 from column 2 counts as
            // 2. Testing grid_col first keeps the subtraction from wrapping.
            const std::uint64_t spanned = cell.grid_col < n ? std::min(cell.grid_span, n - cell.grid_col) : 0;
            const std::int64_t width = std::max<std::int64_t>(static_cast<std::int64_t>(spanned) * each, 0);
            if (auto edit = docx::tcpr_edit(table, cell, docx::with_tcw(cell_tcpr(table, cell), width)))
                edits.push_back(std::move(*edit));
        }
    }
    return TableEdit{docx::apply_xml_edits(table, std::move(edits)), target.start_row, target.start_cell};
}

}  // namespace voru
