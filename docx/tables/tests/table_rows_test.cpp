/*
 * Exercises the row edits that take a table's XML and return new XML or an error text: evening out
 * row heights, switching a header row and splitting a table in two. Inputs are put together with
 * the tbl, tr and tc helpers, and most results are compared as exact strings, so a stray change to
 * a neighbouring row or property fails too. Where the merge structure or cell texts matter, the
 * result is read back with read_table first.
 */
#include "docx/tables/table_rows.hpp"

#include "docx/tests/table_xml_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::cell_shapes;
using test::cell_texts;
using test::read_table;
using test::tbl;
using test::tc;
using test::tr;
using Shapes = std::vector<std::vector<std::string>>;

// A failed edit is reported with its error text and gives an empty string, so the caller's
// comparison still runs instead of reading a value that is not there.
std::string row_edit_result(const std::expected<std::string, std::string>& result) {
    EXPECT_TRUE(result) << (result ? "" : result.error());
    return result ? *result : std::string();
}

TEST(DistributeRowHeights, EveryRowGetsTheTallestHeight) {
    const std::string cells = tc("", "a");
    // The tallest height is 400.4, which rounds to 400. Each row gets it as a fresh w:trHeight:
    // the exact rule of the first row goes, the missing one is added and the unreadable "tall" is
    // replaced.
    const std::string table = tbl(tr(R"(<w:trHeight w:val="300" w:hRule="exact"/>)", cells) +
                                  tr(R"(<w:cantSplit/><w:trHeight w:val="400.4"/>)", cells) + tr("", cells) +
                                  tr(R"(<w:trHeight w:val="tall"/>)", cells));
    const std::string_view height = R"(<w:trHeight w:val="400"/>)";
    EXPECT_EQ(row_edit_result(distribute_row_heights(table)),
              tbl(tr(height, cells) + tr("<w:cantSplit/>" + std::string(height), cells) + tr(height, cells) +
                  tr(height, cells)));

    // Without a height that rounds to at least 1 there is nothing to hand out, so the table comes
    // back unchanged. That holds for no heights at all, for -300 and for 0.4, which rounds to 0.
    for (const std::string& unchanged : {
             tbl(tr("<w:cantSplit/>", cells) + tr("", cells)),
             tbl(tr(R"(<w:trHeight w:val="-300"/>)", cells) + tr(R"(<w:trHeight w:val="0.4"/>)", cells)),
         }) {
        EXPECT_EQ(row_edit_result(distribute_row_heights(unchanged)), unchanged);
    }
    // 0.5 rounds up to 1 and is therefore the smallest height here that still counts.
    EXPECT_EQ(row_edit_result(distribute_row_heights(tbl(tr(R"(<w:trHeight w:val="0.5"/>)", cells)))),
              tbl(tr(R"(<w:trHeight w:val="1"/>)", cells)));
}

TEST(ToggleHeaderRow, SwitchesOneRow) {
    const std::string other = tr("<w:tblHeader/>", tc(""));
    struct Case {
        std::string_view trpr;
        std::string_view expected;
    };
    // A w:tblHeader that is switched off is replaced by a plain one, not removed. Any other value
    // here, even "yes", counts as on and is removed, while neighbouring properties stay in place.
    for (const Case& c : {
             Case{R"(<w:tblHeader w:val="false"/>)", "<w:tblHeader/>"},
             Case{R"(<w:tblHeader w:val="off"/>)", "<w:tblHeader/>"},
             Case{R"(<w:tblHeader w:val="0"/>)", "<w:tblHeader/>"},
             Case{"", "<w:tblHeader/>"},
             Case{R"(<w:cantSplit/>)", "<w:cantSplit/><w:tblHeader/>"},
             Case{"<w:tblHeader/>", ""},
             Case{R"(<w:tblHeader w:val="1"/><w:hidden/>)", "<w:hidden/>"},
             Case{R"(<w:tblHeader w:val="yes"/>)", ""},
         }) {
        const std::string table = tbl(tr(c.trpr, tc("")) + other);
        EXPECT_EQ(row_edit_result(toggle_header_row(table, 0)), tbl(tr(c.expected, tc("")) + other)) << c.trpr;
    }
    // Row 1 is one past the end of this one-row table. The assertion has to come first, since
    // error() may only be called on a result without a value.
    const auto missing = toggle_header_row(tbl(other), 1);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "There is no row there.");
}

TEST(SplitTable, RefusesTheFirstRowAndRowsPastTheEnd) {
    const std::string table = tbl(tr("", tc("")) + tr("", tc("")));
    // Splitting at row 0 would leave the first table without rows, and row 2 equals the row count,
    // so only row 1 is valid here.
    for (const std::size_t row : {std::size_t{0}, std::size_t{2}, std::size_t{7}}) {
        const auto split = split_table(table, row);
        ASSERT_FALSE(split) << row;
        EXPECT_EQ(split.error(), "Choose a row below the first to split the table at.");
    }
    const auto not_a_table = split_table("<w:tblPr/>", 1);
    ASSERT_FALSE(not_a_table);
    EXPECT_EQ(not_a_table.error(), "This is not a table that can be changed here.");
}

TEST(SplitTable, TheSecondTableRepeatsTheHeadWithoutHeaderRows) {
    const std::string head =
        R"(<w:tbl><w:tblPr><w:tblStyle w:val="Grid"/></w:tblPr><w:tblGrid><w:gridCol w:w="100"/></w:tblGrid>)";
    const std::string header = tr("<w:tblHeader/>", tc("", "h"));
    const std::string split_row = tr(R"(<w:tblHeader/><w:cantSplit/>)", tc("", "a"));
    const std::string last = tr("", tc("", "b"));
    // The bookmark between the rows stays with the first table, as the second begins exactly at
    // the split row. That row loses w:tblHeader but keeps w:cantSplit.
    const std::string table =
        head + header + "<w:bookmarkStart w:id=\"1\" w:name=\"t\"/>" + split_row + last + "</w:tbl>";
    const auto split = split_table(table, 1);
    ASSERT_TRUE(split) << split.error();
    EXPECT_EQ(split->first, head + header + "<w:bookmarkStart w:id=\"1\" w:name=\"t\"/></w:tbl>");
    EXPECT_EQ(split->second, head + tr("<w:cantSplit/>", tc("", "a")) + last + "</w:tbl>");
}

TEST(SplitTable, MergesThroughTheSplitStartAnew) {
    const std::string_view restart = R"(<w:vMerge w:val="restart"/>)";
    // Column 0 merges rows 0 to 3, column 1 rows 0 and 1.
    const std::string table = tbl(
        tr("", tc(restart, "m") + tc(restart, "n") + tc("")) + tr("", tc("<w:vMerge/>") + tc("<w:vMerge/>") + tc("")) +
        tr("", tc("<w:vMerge/>") + tc("") + tc("")) + tr("", tc("<w:vMerge/>") + tc("") + tc("")));
    const auto split = split_table(table, 1);
    ASSERT_TRUE(split) << split.error();
    // The cells of the only row left cover one row each, so no merge mark shows in their shapes.
    EXPECT_EQ(cell_shapes(read_table(split->first)), (Shapes{{"0+1", "1+1", "2+1"}}));
    EXPECT_EQ(cell_shapes(read_table(split->second)),
              (Shapes{{"0+1^", "1+1", "2+1"}, {"0+1|", "1+1", "2+1"}, {"0+1|", "1+1", "2+1"}}));
    const Table second = read_table(split->second);
    // Column 0 still has continuing cells below, so its first cell turns from a continuation into
    // a restart. Column 1 has none, so its w:vMerge goes, and the emptied w:tcPr with it.
    EXPECT_EQ(second.rows[0].cells[0].tcpr, "<w:tcPr>" + std::string(restart) + "</w:tcPr>");
    EXPECT_EQ(second.rows[0].cells[1].tcpr, "");
}

TEST(SplitTable, TheLongFixtureTable) {
    const std::string table = test::fixture_tables().at(3);
    const auto split = split_table(table, 40);
    ASSERT_TRUE(split) << split.error();
    const Table first = read_table(split->first);
    const Table second = read_table(split->second);
    const Table whole = read_table(table);
    ASSERT_EQ(first.rows.size(), 40u);
    ASSERT_EQ(second.rows.size(), 40u);
    EXPECT_EQ(first.head, whole.head);
    EXPECT_EQ(second.head, whole.head);
    EXPECT_TRUE(first.rows[0].is_header);
    // The head is repeated but header rows are not, so the second half must have none.
    for (const TableRow& row : second.rows) EXPECT_FALSE(row.is_header);
    auto texts = cell_texts(first);
    const auto rest = cell_texts(second);
    // Joining the texts of both halves shows that no row was lost, doubled or moved by the split.
    texts.insert(texts.end(), rest.begin(), rest.end());
    EXPECT_EQ(texts, cell_texts(whole));
}

}  // namespace
}  // namespace docx
