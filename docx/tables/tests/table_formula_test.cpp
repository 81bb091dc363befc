/*
 * Checks the helpers that turn a formula's range into cell positions and its result into text. The
 * column collectors take the rows of a parsed grid, because they must find which cell covers a
 * grid column; the row helpers take plain numbers and simply count. Ranges are half-open, and the
 * up and desc forms list cells from the far end back.
 */
#include "docx/tables/table_formula.hpp"

#include "docx/tests/table_xml_support.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

namespace docx {
namespace {

using test::tbl;
using test::tc;
using test::tr;

using Cells = std::vector<CellPos>;

// Row 0: three single cells; row 1: one cell spanning columns 0-1, then column 2;
// row 2: skips column 0 (gridBefore) and covers 1-2 with one cell.
const std::string kTable =
    tbl(tr("", tc("", "a") + tc("", "b") + tc("", "c")) + tr("", tc(R"(<w:gridSpan w:val="2"/>)", "d") + tc("", "e")) +
        tr(R"(<w:gridBefore w:val="1"/>)", tc(R"(<w:gridSpan w:val="2"/>)", "f")));

TEST(FormulaCells, ColumnCellsFollowSpansAndSkipRowsWithout) {
    const auto grid = TableGrid::parse(kTable);
    ASSERT_TRUE(grid);
    const std::span<const GridRow> rows = grid->rows;
    // The second number of a position is a cell index, not a grid column: column 1 is cell 1 in
    // row 0 but cell 0 in rows 1 and 2.
    EXPECT_EQ(collect_column_cells_up(rows, 1, 0, 3), (Cells{{2, 0}, {1, 0}, {0, 1}}));
    EXPECT_EQ(collect_column_cells_up(rows, 0, 0, 3), (Cells{{1, 0}, {0, 0}}));
    EXPECT_EQ(collect_column_cells_down(rows, 2, 0, 3), (Cells{{0, 2}, {1, 1}, {2, 0}}));
    EXPECT_EQ(collect_column_cells_down(rows, 0, 1, 3), (Cells{{1, 0}}));
    // Ranges past the last row, and empty ranges, name only what exists.
    EXPECT_EQ(collect_column_cells_down(rows, 2, 2, 50), (Cells{{2, 0}}));
    EXPECT_EQ(collect_column_cells_up(rows, 2, 1, 50), (Cells{{2, 0}, {1, 1}}));
    EXPECT_TRUE(collect_column_cells_up(rows, 0, 2, 2).empty());
    EXPECT_TRUE(collect_column_cells_down(rows, 0, 3, 1).empty());
    EXPECT_TRUE(collect_column_cells_down(rows, 7, 0, 3).empty());
}

TEST(FormulaCells, RowReferences) {
    EXPECT_EQ(row_refs_desc(4, 0, 3), (Cells{{4, 2}, {4, 1}, {4, 0}}));
    EXPECT_EQ(row_refs_asc(4, 1, 3), (Cells{{4, 1}, {4, 2}}));
    // An empty range (2 to 2) and a reversed one (3 to 1) must both give no cells.
    for (const auto& [from, to] : {std::pair<std::size_t, std::size_t>{2, 2}, {3, 1}}) {
        EXPECT_TRUE(row_refs_desc(0, from, to).empty());
        EXPECT_TRUE(row_refs_asc(0, from, to).empty());
    }
}

TEST(FormatFormulaResult, WholeNumbersAndTenDecimals) {
    // A value within about 1e-10 of a whole number prints as that number, without a negative zero.
    // Large values are written out in full, not with an exponent.
    const std::pair<double, std::string_view> cases[] = {
        {3.0000000001, "3"},
        {2.5, "2.5"},
        {-2.5, "-2.5"},
        {1.0 / 3.0, "0.3333333333"},
        {-0.0000000001, "0"},
        {-0.0, "0"},
        {0.0, "0"},
        {-42, "-42"},
        {1e21, "1000000000000000000000"},
        {-1e21, "-1000000000000000000000"},
        {0.1 + 0.2, "0.3"},
        {1.25e-6, "0.00000125"},
        {0.00000000004, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(format_formula_result(value), text) << value;
    // 1e308 needs a 1 and 308 more digits.
    EXPECT_EQ(format_formula_result(1e308).size(), 309u);
}

}  // namespace
}  // namespace docx
