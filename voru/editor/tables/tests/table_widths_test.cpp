// The widths the column edits write: distributing columns, splitting merged and
// plain cells, and narrowing a cell that loses one of its columns.

#include "voru/editor/tables/cells/cell_split.hpp"
#include "voru/editor/tables/rows_columns/column_distribution.hpp"
#include "voru/editor/tables/rows_columns/row_column_deletes.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

std::string table_of(std::string_view grid, std::string_view rows) {
    return "<w:tbl><w:tblPr/>" + std::string(grid) + std::string(rows) + "</w:tbl>";
}

std::string grid_of(std::initializer_list<int> widths) {
    std::string xml = "<w:tblGrid>";
    for (int w : widths) xml += "<w:gridCol w:w=\"" + std::to_string(w) + "\"/>";
    return xml + "</w:tblGrid>";
}

TableTarget at(std::size_t row, std::size_t cell) { return {0, row, cell, row, cell}; }

TEST(TableWidths, DistributeColumns) {
    const std::string table = table_of(grid_of({3000, 3000, 3026}),
                                       test::row(test::tc("<w:gridSpan w:val=\"2\"/>", "a") + test::tc("", "b")));
    const auto edited = distribute_columns_edit(table, at(0, 0));
    ASSERT_TRUE(edited);
    EXPECT_TRUE(edited->xml.contains(grid_of({3008, 3008, 3008}))) << edited->xml;
    EXPECT_TRUE(edited->xml.contains(R"(<w:tcW w:w="6016" w:type="dxa"/><w:gridSpan w:val="2"/>)")) << edited->xml;
    // Already even: the same text comes back.
    EXPECT_EQ(distribute_columns_edit(edited->xml, at(0, 0))->xml, edited->xml);

    // Without a grid: 9026 twips shared, the grid put after w:tblPr.
    const std::string bare = "<w:tbl><w:tblPr/>" + test::row(test::tc("", "a") + test::tc("", "b")) + "</w:tbl>";
    const auto shared = distribute_columns_edit(bare, at(0, 0));
    ASSERT_TRUE(shared);
    EXPECT_TRUE(shared->xml.starts_with("<w:tbl><w:tblPr/>" + grid_of({4513, 4513}))) << shared->xml;
}

TEST(TableWidths, SplitCells) {
    // A cell over three columns comes apart into one cell per column.
    const std::string spanned = table_of(grid_of({2000, 3000, 4000}),
                                         test::row(test::tc("<w:gridSpan w:val=\"3\"/>", "all")));
    const auto apart = split_cell_edit(spanned, at(0, 0));
    ASSERT_TRUE(apart);
    EXPECT_EQ(test::grid_shape(apart->xml), "0 1 2");
    for (int w : {2000, 3000, 4000})
        EXPECT_TRUE(apart->xml.contains("<w:tcW w:w=\"" + std::to_string(w) + "\" w:type=\"dxa\"/>")) << w;
    EXPECT_FALSE(apart->xml.contains("w:gridSpan"));
    EXPECT_EQ(test::cell_texts(apart->xml), (std::vector<std::string>{"all", "", ""}));

    // A plain cell halves its column, the odd twip to the right; the row above widens.
    const std::string plain = table_of(grid_of({4513, 1000}), test::row(test::tc("", "x") + test::tc("", "y")) +
                                                                  test::row(test::tc("", "p") + test::tc("", "q")));
    const auto halved = split_cell_edit(plain, at(1, 0));
    ASSERT_TRUE(halved);
    EXPECT_TRUE(halved->xml.contains(grid_of({2256, 2257, 1000}))) << halved->xml;
    EXPECT_EQ(test::grid_shape(halved->xml), "0x2 2|0 1 2");

    // Without a grid: 9026 over four columns.
    const std::string four = "<w:tbl><w:tblPr/>" +
                             test::row(test::tc("", "a") + test::tc("", "b") + test::tc("", "c") + test::tc("", "d")) +
                             "</w:tbl>";
    const auto quarter = split_cell_edit(four, at(0, 1));
    ASSERT_TRUE(quarter);
    EXPECT_TRUE(quarter->xml.contains(grid_of({2256, 1128, 1128, 2256, 2256}))) << quarter->xml;

    // A merge whose rows do not line up is refused.
    const std::string crooked = table_of(grid_of({1000, 1000}),
                                         test::row(test::tc("<w:gridSpan w:val=\"2\"/><w:vMerge w:val=\"restart\"/>", "m")) +
                                             test::row(test::tc("<w:vMerge/>", "") + test::tc("", "z")));
    EXPECT_EQ(split_cell_edit(crooked, at(0, 0)).error(),
              "This merged cell does not line up with the cells below it, so it cannot be split here.");
}

TEST(TableWidths, DeletedColumnNarrowsASpanningCell) {
    const std::string table = table_of(
        grid_of({1000, 2000, 3000, 4000}),
        test::row(test::tc("", "a") + test::tc("<w:gridSpan w:val=\"3\"/>", "wide")) +
            test::row(test::tc("", "b") + test::tc("", "c") + test::tc("", "d") + test::tc("", "e")) +
            test::row(test::tc("<w:gridSpan w:val=\"2\"/>", "pair") + test::tc("", "f") + test::tc("", "g")));
    const auto edited = delete_columns_edit(table, at(1, 2));
    ASSERT_TRUE(edited);
    EXPECT_TRUE(edited->xml.contains(grid_of({1000, 2000, 4000}))) << edited->xml;
    EXPECT_TRUE(edited->xml.contains(R"(<w:tcW w:w="6000" w:type="dxa"/><w:gridSpan w:val="2"/>)")) << edited->xml;
    EXPECT_EQ(test::grid_shape(edited->xml), "0 1x2|0 1 2|0x2 2");

    // Without a grid the cells change and no grid is written.
    const std::string bare = "<w:tbl><w:tblPr/>" + test::row(test::tc("", "a") + test::tc("", "b")) + "</w:tbl>";
    const auto narrowed = delete_columns_edit(bare, at(0, 1));
    ASSERT_TRUE(narrowed);
    EXPECT_EQ(narrowed->xml, "<w:tbl><w:tblPr/>" + test::row(test::tc("", "a")) + "</w:tbl>");
}

}  // namespace
}  // namespace voru
