/*
 * Checks the two helpers that work on sets of cells: one turns a selection into an ordered list
 * without duplicates or refuses it, the other slices one cell's content out of each kept row.
 */
#include "docx/tables/table_cell_sets.hpp"

#include "docx/tests/table_xml_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::tbl;
using test::tc;
using test::tr;

TEST(CellSets, CollectOrdersAndChecksPositions) {
    const std::string table = tbl(tr("", tc("") + tc("")) + tr("", tc("")));
    const auto grid = TableGrid::parse(table);
    ASSERT_TRUE(grid);
    struct Case {
        std::vector<CellPos> positions;
        std::expected<std::vector<CellPos>, std::string> expected;
    };
    // A single bad position refuses the whole set: {0, 0} exists, but {1, 1} does not because row
    // 1 has one cell.
    for (const Case& c : {
             Case{{{0, 1}, {0, 1}, {0, 0}}, std::vector<CellPos>{{0, 0}, {0, 1}}},
             Case{{{1, 0}, {0, 1}}, std::vector<CellPos>{{0, 1}, {1, 0}}},
             Case{{}, std::unexpected(std::string("Select at least one cell."))},
             Case{{{0, 0}, {1, 1}}, std::unexpected(std::string("There is no cell there."))},
             Case{{{2, 0}}, std::unexpected(std::string("There is no cell there."))},
         }) {
        EXPECT_EQ(collect_cell_set(grid->rows, c.positions), c.expected);
    }
}

TEST(CellSets, KeptRowCells) {
    const std::string table = tbl(tr("", tc("", "a0") + tc("", "a1")) + tr("", tc("", "b0") + tc("", "b1")) +
                                  tr("", tc("", "c0")) + tr("", tc("", "d0") + tc("", "d1")));
    const auto grid = TableGrid::parse(table);
    ASSERT_TRUE(grid);
    // One cell index per row, starting at row 1: b1, c0 and d1. The skipped numbers are table
    // rows, not positions in this list, so row 2 drops c0 and row 0 changes nothing.
    const std::vector<std::size_t> cells{1, 0, 1};
    const std::vector<std::size_t> skipped{0, 2};
    const std::vector<std::string_view> kept = kept_row_cells(table, grid->rows, cells, 1, skipped);
    EXPECT_EQ(kept, (std::vector<std::string_view>{"<w:p><w:r><w:t>b1</w:t></w:r></w:p>",
                                                   "<w:p><w:r><w:t>d1</w:t></w:r></w:p>"}));
}

}  // namespace
}  // namespace docx
