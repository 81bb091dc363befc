/*
 * Turns a loose cell selection into a checked, sorted list without duplicates, and gathers the
 * content of one cell per row while passing over given rows. Bad positions in a selection come
 * back as a message; a bad index in the second step is a broken invariant.
 */
#include "docx/tables/table_cell_sets.hpp"

#include "docx/xml/invariant.hpp"

#include <algorithm>

namespace docx {

std::expected<std::vector<CellPos>, std::string> collect_cell_set(std::span<const GridRow> rows,
                                                                  std::span<const CellPos> positions) {
    if (positions.empty()) return std::unexpected(std::string("Select at least one cell."));
    for (const CellPos pos : positions)
        if (pos.row >= rows.size() || pos.cell >= rows[pos.row].cells.size())
            return std::unexpected(std::string(kNoCellThere));
    std::vector<CellPos> set(positions.begin(), positions.end());
    // Unique only drops equal neighbours, so sorting comes first: (1,0), (0,2), (1,0) ends as
    // (0,2), (1,0).
    std::ranges::sort(set);
    const auto [first, last] = std::ranges::unique(set);
    set.erase(first, last);
    return set;
}

std::vector<std::string_view> kept_row_cells(std::string_view table, std::span<const GridRow> rows,
                                             std::span<const std::size_t> cells, std::size_t base_row,
                                             std::span<const std::size_t> skipped_rows) {
    expect_invariant(std::ranges::is_sorted(skipped_rows), "skipped rows are given in order");
    std::vector<std::string_view> kept;
    for (std::size_t p = 0; p < cells.size(); ++p) {
        // `p` counts skipped rows too: with base_row 2 and row 3 skipped, cells[2] still belongs
        // to row 4.
        const std::size_t row = base_row + p;
        if (std::ranges::binary_search(skipped_rows, row)) continue;
        expect_invariant(row < rows.size() && cells[p] < rows[row].cells.size(), "a kept cell exists");
        const ElementSpan content = rows[row].cells[cells[p]].content;
        kept.push_back(table.substr(content.start, content.end - content.start));
    }
    return kept;
}

}  // namespace docx
