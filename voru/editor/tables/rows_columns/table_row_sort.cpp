/*
 * Works out a new order of row indexes from the cell texts, then carries it out as XML edits that
 * move the rows. The checks run before the order is computed, so a refusal costs no edit.
 */
#include "voru/editor/tables/rows_columns/table_row_sort.hpp"

#include "docx/tables/table_convert.hpp"
#include "docx/tables/table_row_moves.hpp"

#include <algorithm>
#include <numeric>
#include <vector>

namespace voru {

std::expected<TableEdit, std::string> sort_rows_edit(std::string_view table, const TableTarget& target,
                                                     std::uint64_t column, bool descending, bool header_row) {
    auto grid = docx::TableGrid::parse(table);
    if (!grid) return std::unexpected(std::move(grid.error()));
    if (column >= grid->column_count()) return std::unexpected(std::string(kNoColumnThere));
    const auto merged_down = [](const docx::GridRow& row) {
        return std::ranges::any_of(row.cells, [](const docx::GridCell& cell) { return cell.vmerge != docx::VMerge::None; });
    };
    // A cell merged down depends on the row above it, which a sort could move away. The header row
    // is tested too.
    if (std::ranges::any_of(grid->rows, merged_down)) return std::unexpected(std::string(kRowsMergedDown));
    auto texts = docx::table_cell_texts(table);
    if (!texts) return std::unexpected(std::move(texts.error()));

    // An empty table keeps `first` at 0, so the subtraction below cannot wrap.
    const std::size_t first = header_row && !grid->rows.empty() ? 1 : 0;
    std::vector<std::size_t> rows(grid->rows.size() - first);
    // Starts from the present order: four rows with a header give 1, 2, 3.
    std::iota(rows.begin(), rows.end(), first);
    const docx::TableSortContext context{*grid, column, *texts};
    const std::vector<std::size_t> order = docx::sorted_row_order(context, descending, std::move(rows));
    // Gives one edit per call until none is left.
    docx::MovedRows moves{*grid, order, first};
    std::vector<docx::XmlEdit> edits;
    while (auto edit = docx::moved_rows_next(moves)) edits.push_back(std::move(*edit));
    return TableEdit{docx::apply_xml_edits(table, std::move(edits)), target.start_row, target.start_cell};
}

}  // namespace voru
