/*
 * Checks row insertion, column insertion and cell merging on table XML, together with the helpers
 * that build the new cells. Small tables are written with tbl, tr and tc, edited, and then read
 * back through the body model or the grid, or compared as exact text where every byte counts. Grid
 * columns and cell indexes differ as soon as a cell spans, so layouts are compared as shapes and
 * content separately as texts. The last test runs the same edits over the fixture's tables.
 */
#include "docx/tables/table_edit.hpp"

#include "docx/body/table.hpp"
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
using Texts = std::vector<std::vector<std::string>>;

constexpr std::string_view kRestart = R"(<w:vMerge w:val="restart"/>)";

std::string edited(const std::expected<std::string, std::string>& result) {
    // The error is read only when there is no value. EXPECT lets the function go on and return an
    // empty string, so a failed edit is reported here with its message before the caller's own
    // checks fail.
    EXPECT_TRUE(result) << (result ? "" : result.error());
    return result ? *result : std::string();
}

// Each cell's w:tcW width (-1 without one), by row.
std::vector<std::vector<long>> cell_widths(const Table& table) {
    std::vector<std::vector<long>> widths;
    for (const TableRow& row : table.rows) {
        auto& out = widths.emplace_back();
        for (const TableCell& cell : row.cells) {
            // Both the w:tcW tag and its w:w attribute may be absent; either case gives -1, which
            // keeps the entry so that widths stay aligned with cells.
            const auto tag = find_child_start_tag(cell.tcpr, "w:tcW");
            const auto w = tag ? attribute_value(*tag, "w:w") : std::nullopt;
            out.push_back(w ? std::stol(std::string(*w)) : -1);
        }
    }
    return widths;
}

TEST(TableCellBuilders, ClearTrackedCellMarks) {
    struct Case {
        std::string_view tcpr;
        std::string_view expected;
    };
    // Marks of tracked insertion, deletion and merging go, and w:tcPrChange goes with the old
    // properties inside it. If nothing else remains, the w:tcPr itself is dropped. w:vMerge is a
    // real merge rather than a tracked one, so it stays.
    for (const Case& c : {
             Case{"", ""},
             Case{R"(<w:tcPr><w:cellIns w:id="1"/></w:tcPr>)", ""},
             Case{R"(<w:tcPr><w:tcW w:w="5"/><w:cellDel w:id="1"/><w:cellMerge w:id="2"/>)"
                  R"(<w:tcPrChange w:id="3"><w:tcPr/></w:tcPrChange></w:tcPr>)",
                  R"(<w:tcPr><w:tcW w:w="5"/></w:tcPr>)"},
             Case{R"(<w:tcPr><w:vMerge/></w:tcPr>)", R"(<w:tcPr><w:vMerge/></w:tcPr>)"},
         }) {
        EXPECT_EQ(clear_tracked_cell_marks(c.tcpr), c.expected) << c.tcpr;
    }
}

TEST(TableCellBuilders, BlankParagraphLike) {
    // Style, numbering and alignment together make up the look that a new cell should take over
    // from its neighbour.
    const std::string_view numbered =
        R"(<w:pPr><w:pStyle w:val="L"/><w:numPr><w:ilvl w:val="0"/><w:numId w:val="3"/></w:numPr>)"
        R"(<w:jc w:val="center"/></w:pPr>)";
    struct Case {
        std::string content;
        std::string expected;
    };
    // The paragraph's formatting is kept while its text, attributes and tracked changes are
    // dropped. Emptied elements collapse from the inside out: in the last case w:rPr loses both
    // marks and goes, then w:pPr goes, and a plain empty paragraph is left.
    for (const Case& c : {
             Case{R"(<w:p w:rsidR="1">)" + std::string(numbered) + "<w:r><w:t>Hi</w:t></w:r></w:p><w:p/>",
                  "<w:p>" + std::string(numbered) + "</w:p>"},
             Case{"<w:p><w:r><w:t>x</w:t></w:r></w:p>", "<w:p/>"},
             Case{"", "<w:p/>"},
             Case{"<w:p><w:pPr></w:pPr></w:p>", "<w:p/>"},
             // The first paragraph that is the cell's own, not one in a nested table.
             Case{tbl(tr("", tc(""))) + R"(<w:p><w:pPr><w:jc w:val="right"/></w:pPr></w:p>)",
                  R"(<w:p><w:pPr><w:jc w:val="right"/></w:pPr></w:p>)"},
             Case{R"(<w:p><w:pPr><w:jc w:val="left"/><w:rPr><w:ins w:id="1"/><w:b/><w:rPrChange w:id="4"/></w:rPr>)"
                  R"(<w:pPrChange w:id="2"><w:pPr/></w:pPrChange></w:pPr></w:p>)",
                  R"(<w:p><w:pPr><w:jc w:val="left"/><w:rPr><w:b/></w:rPr></w:pPr></w:p>)"},
             Case{R"(<w:p><w:pPr><w:rPr><w:del w:id="1"/><w:moveTo w:id="2"/></w:rPr></w:pPr></w:p>)", "<w:p/>"},
         }) {
        EXPECT_EQ(blank_paragraph_like(c.content), c.expected) << c.content;
    }
}

TEST(TableEditRefusals, Messages) {
    const std::string table = tbl(tr("", tc("") + tc("")) + tr("", tc("") + tc("")));
    // The second row has one cell and a w:gridAfter of 1, so it covers two columns but leaves the
    // last one without a cell.
    const std::string skipping = tbl(tr("", tc("") + tc("")) + tr(R"(<w:gridAfter w:val="1"/>)", tc("")));
    const std::string not_a_table = "This is not a table that can be changed here.";
    const std::string no_cell = "There is no cell there.";
    const std::string skips =
        "Some rows in this table skip columns, so its columns cannot change here. Its text can still be edited.";
    struct Case {
        std::string_view name;
        std::expected<std::string, std::string> result;
        std::string message;
    };
    // The reference row or cell must exist even when the new one goes after it: row 2 of a two-row
    // table is refused. For columns, the test for skipped columns comes before the test of the
    // position, which is why {5, 5} reports the skipping.
    for (const Case& c : {
             Case{"row in no table", insert_table_row("<w:tblPr/>", 0, false), not_a_table},
             Case{"column in no table", insert_table_column("<w:tbl></w:tbl>", 0, 0, false), not_a_table},
             Case{"merge in no table", merge_table_cells("<w:p/>", {0, 0}, {0, 1}), not_a_table},
             Case{"row past the last", insert_table_row(table, 2, true), "There is no row there."},
             Case{"column at no cell", insert_table_column(table, 1, 2, true), no_cell},
             Case{"column at no row", insert_table_column(table, 2, 0, true), no_cell},
             Case{"column in a table that skips", insert_table_column(skipping, 0, 0, true), skips},
             Case{"skipping wins over no cell", insert_table_column(skipping, 5, 5, true), skips},
             Case{"merge to no cell", merge_table_cells(table, {0, 0}, {1, 2}), no_cell},
             Case{"merge from no cell", merge_table_cells(table, {2, 0}, {0, 0}), no_cell},
         }) {
        ASSERT_FALSE(c.result) << c.name;
        EXPECT_EQ(c.result.error(), c.message) << c.name;
    }
    // A gridBefore of 0 skips nothing.
    EXPECT_TRUE(insert_table_column(tbl(tr(R"(<w:gridBefore w:val="0"/>)", tc(""))), 0, 0, true));
}

TEST(InsertTableRow, NewCellsJoinTheMergesTheyFallInto) {
    // Column 0 merges rows 0 and 1; column 1 is plain.
    const std::string table = tbl(tr("", tc(kRestart, "m") + tc("", "a")) +
                                  tr("", tc("<w:vMerge/>", "") + tc("", "b")) + tr("", tc("", "c") + tc("", "d")));
    struct Case {
        std::string_view name;
        std::size_t row;
        bool below;
        Shapes shapes;
    };
    // A shape is the cell's first grid column, a plus sign and its span; "^" marks the start of a
    // vertical merge and "|" a cell that continues one. A new row joins the merge only when it
    // falls between two merged rows: below row 0 or above row 1. Below row 1 or above row 0 it
    // lies outside, and its cell stays plain.
    for (const Case& c : {
             Case{
                 "below the restart row", 0, true, {{"0+1^", "1+1"}, {"0+1|", "1+1"}, {"0+1|", "1+1"}, {"0+1", "1+1"}}},
             Case{"below the merge's last row",
                  1,
                  true,
                  {{"0+1^", "1+1"}, {"0+1|", "1+1"}, {"0+1", "1+1"}, {"0+1", "1+1"}}},
             Case{
                 "above the restart row", 0, false, {{"0+1", "1+1"}, {"0+1^", "1+1"}, {"0+1|", "1+1"}, {"0+1", "1+1"}}},
             Case{
                 "above a continue row", 1, false, {{"0+1^", "1+1"}, {"0+1|", "1+1"}, {"0+1|", "1+1"}, {"0+1", "1+1"}}},
         }) {
        const Table result = read_table(edited(insert_table_row(table, c.row, c.below)));
        EXPECT_EQ(cell_shapes(result), c.shapes) << c.name;
        // The new row's index: inserting above puts it at the model row's own index and pushes
        // that row down.
        const std::size_t added = c.below ? c.row + 1 : c.row;
        EXPECT_EQ(cell_texts(result)[added], (std::vector<std::string>{"", ""})) << c.name;
        // The copied restart mark is dropped, so no second merge starts in the new row.
        EXPECT_EQ(result.rows[added].cells[0].tcpr.find("restart"), std::string::npos) << c.name;
    }
}

TEST(InsertTableRow, CopiesRowAndCellPropertiesWithoutTrackedMarks) {
    // The model row mixes what a copy should take over (table exceptions, height, header flag,
    // spans, alignment) with what belongs to this one row: revision ids, tracked changes,
    // bookmarks and text.
    const std::string model =
        R"(<w:tr w:rsidR="00A"><w:tblPrEx><w:tblBorders/></w:tblPrEx>)"
        R"(<w:trPr><w:gridBefore w:val="1"/><w:trHeight w:val="300"/><w:tblHeader/><w:del w:id="1"/>)"
        R"(<w:trPrChange w:id="2"><w:trPr/></w:trPrChange></w:trPr><w:bookmarkStart w:id="7" w:name="row"/>)"
        R"(<w:tc><w:tcPr><w:tcW w:w="100" w:type="dxa"/><w:gridSpan w:val="2"/><w:cellIns w:id="3"/></w:tcPr>)"
        R"(<w:p w:rsidR="1"><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:t>A</w:t></w:r></w:p>)"
        R"(<w:bookmarkEnd w:id="7"/></w:tc></w:tr>)";
    // Neither end of the bookmark is copied; a second one with id 7 would clash with the first.
    // The header flag and the skipped column are kept, so the new row lines up with its model.
    const std::string added = R"(<w:tr><w:tblPrEx><w:tblBorders/></w:tblPrEx>)"
                              R"(<w:trPr><w:gridBefore w:val="1"/><w:trHeight w:val="300"/><w:tblHeader/></w:trPr>)"
                              R"(<w:tc><w:tcPr><w:tcW w:w="100" w:type="dxa"/><w:gridSpan w:val="2"/></w:tcPr>)"
                              R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr></w:p></w:tc></w:tr>)";
    // Comparing the whole text also shows that the model row is untouched, down to its own tracked
    // marks.
    EXPECT_EQ(edited(insert_table_row(tbl(model), 0, true)), tbl(model + added));
    EXPECT_EQ(edited(insert_table_row(tbl(model), 0, false)), tbl(added + model));

    struct Case {
        std::string_view trpr;
        std::string_view expected;
    };
    // A w:trPr that held nothing but tracked marks is left out of the new row instead of being
    // written empty.
    for (const Case& c : {
             Case{R"(<w:cantSplit/><w:ins w:id="1" w:author="A"/>)", "<w:trPr><w:cantSplit/></w:trPr>"},
             Case{R"(<w:ins w:id="1" w:author="A"/>)", ""},
             Case{"", ""},
         }) {
        const std::string table = tbl(tr(c.trpr, tc("")));
        const std::string result = edited(insert_table_row(table, 0, true));
        EXPECT_EQ(result, tbl(tr(c.trpr, tc("")) + "<w:tr>" + std::string(c.expected) + "<w:tc><w:p/></w:tc></w:tr>"))
            << c.trpr;
    }
}

TEST(InsertTableColumn, EqualColumnsAndRewrittenCellWidths) {
    // The columns total 9000 twips, and a fourth column makes each 9000 / 4 = 2250. The table
    // keeps its overall width, so existing cells have to shrink.
    const std::string table = tbl(
        tr("", tc(R"(<w:tcW w:w="3000" w:type="dxa"/><w:shd w:fill="FF0000"/><w:cellIns w:id="1"/>)", "a") +
                   tc(R"(<w:tcW w:w="3000" w:type="dxa"/>)", "b") + tc(R"(<w:tcW w:w="3000" w:type="dxa"/>)", "c")) +
            tr("", tc(kRestart, "d") + tc("", "e") + tc("", "f")) + tr("", tc("<w:vMerge/>", "") + tc("") + tc("")),
        {3000, 3000, 3000});
    const std::string result = edited(insert_table_column(table, 0, 0, true));
    const auto grid = TableGrid::parse(result);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->grid_widths, (std::vector<std::int64_t>{2250, 2250, 2250, 2250}));
    const Table read = read_table(result);
    // The merge in column 0 is left alone: the insertion is to its right, so the new column gets a
    // plain cell in both merged rows.
    EXPECT_EQ(cell_shapes(read),
              (Shapes{{"0+1", "1+1", "2+1", "3+1"}, {"0+1^", "1+1", "2+1", "3+1"}, {"0+1|", "1+1", "2+1", "3+1"}}));
    EXPECT_EQ(cell_texts(read), (Texts{{"a", "", "b", "c"}, {"d", "", "e", "f"}, {"", "", "", ""}}));
    // The cells of the lower rows had no w:tcW before; the edit writes one to every cell, not just
    // to those that had a width.
    EXPECT_EQ(cell_widths(read), (std::vector<std::vector<long>>(3, {2250, 2250, 2250, 2250})));
    // The new cell copies its neighbour's properties, but not its tracked marks or merge.
    EXPECT_EQ(read.rows[0].cells[1].tcpr,
              R"(<w:tcPr><w:tcW w:w="2250" w:type="dxa"/><w:shd w:fill="FF0000"/></w:tcPr>)");
    // The neighbour here continues a vertical merge. Had its w:vMerge been copied, the new cell
    // would claim to continue a merge that does not exist in its column.
    EXPECT_EQ(read.rows[2].cells[1].tcpr, R"(<w:tcPr><w:tcW w:w="2250" w:type="dxa"/></w:tcPr>)");

    // Without a grid total, 9026 twips are shared.
    const Table shared = read_table(edited(insert_table_column(tbl(tr("", tc("") + tc("")), {}), 0, 1, false)));
    // Two columns become three, so each gets 9026 / 3, rounded down to 3008.
    EXPECT_EQ(cell_widths(shared), (std::vector<std::vector<long>>{{3008, 3008, 3008}}));
}

TEST(InsertTableColumn, SpanningCellsWidenAcrossTheNewColumn) {
    // The lower row is a single cell over all three columns, so the place of the new column
    // decides whether that cell grows or gets a neighbour.
    const std::string table =
        tbl(tr("", tc("", "a") + tc("", "b") + tc("", "c")) + tr("", tc(R"(<w:gridSpan w:val="3"/>)", "w")),
            {3000, 3000, 3000});
    struct Case {
        std::string_view name;
        CellPos cell;
        bool after;
        Shapes shapes;
        Texts texts;
    };
    for (const Case& c : {
             Case{"right of a cell the wide one spans",
                  {0, 0},
                  true,
                  {{"0+1", "1+1", "2+1", "3+1"}, {"0+4"}},
                  {{"a", "", "b", "c"}, {"w"}}},
             Case{"right of the wide cell",
                  {1, 0},
                  true,
                  {{"0+1", "1+1", "2+1", "3+1"}, {"0+3", "3+1"}},
                  {{"a", "b", "c", ""}, {"w", ""}}},
             Case{"left of everything",
                  {0, 0},
                  false,
                  {{"0+1", "1+1", "2+1", "3+1"}, {"0+1", "1+3"}},
                  {{"", "a", "b", "c"}, {"", "w"}}},
         }) {
        const Table read = read_table(edited(insert_table_column(table, c.cell.row, c.cell.cell, c.after)));
        EXPECT_EQ(cell_shapes(read), c.shapes) << c.name;
        EXPECT_EQ(cell_texts(read), c.texts) << c.name;
        // A cell's width is that of the columns it covers.
        for (std::size_t r = 0; r < read.rows.size(); ++r)
            for (std::size_t k = 0; k < read.rows[r].cells.size(); ++k)
                EXPECT_EQ(cell_widths(read)[r][k], static_cast<long>(read.rows[r].cells[k].grid_span) * 2250) << c.name;
    }
}

TEST(InsertTableColumn, OddRowsStayWellFormedAndHostileGridsAreRefused) {
    // A row without cells, written as an empty-element tag, gets its cell inside it.
    const Table read =
        read_table(edited(insert_table_column(tbl(tr("", tc("", "a")) + R"(<w:tr w:x="1"/>)"), 0, 0, true)));
    // The second row had no cell to copy from, yet it reads back with one empty cell.
    EXPECT_EQ(cell_texts(read), (Texts{{"a", ""}, {""}}));

    // One cell claims 4294967295 columns, the largest 32-bit number, so adding one more would
    // overflow a 32-bit count. The table is refused as a whole.
    const std::string huge = tbl(tr("", tc(R"(<w:gridSpan w:val="4294967295"/>)")));
    const auto refused = insert_table_column(huge, 0, 0, true);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "This is not a table that can be changed here.");
}

TEST(MergeTableCells, OneRow) {
    const std::string table =
        tbl(tr("", tc(R"(<w:tcW w:w="1000" w:type="dxa"/>)", "A") + tc("", "B") + tc("", "C")), {1000, 1200, 1400});
    // The corners are given right to left; their order must not matter.
    const Table read = read_table(edited(merge_table_cells(table, {0, 1}, {0, 0})));
    EXPECT_EQ(cell_shapes(read), (Shapes{{"0+2", "2+1"}}));
    // The contents of both cells are kept in reading order, and the bar parts what came from A and
    // from B.
    EXPECT_EQ(cell_texts(read), (Texts{{"A|B", "C"}}));
    // The width is the sum of the grid columns covered, 1000 + 1200 = 2200. The second cell had no
    // w:tcW of its own, so the sum cannot come from the cells.
    EXPECT_EQ(read.rows[0].cells[0].tcpr,
              R"(<w:tcPr><w:tcW w:w="2200" w:type="dxa"/><w:gridSpan w:val="2"/></w:tcPr>)");
}

TEST(MergeTableCells, Block) {
    const std::string table =
        tbl(tr("", tc("", "A") + tc("", "B") + tc("", "x")) + tr("", tc("", "C") + tc("", "D") + tc("", "y")) +
            tr("", tc("", "z") + tc("") + tc("")));
    // The block takes in rows 0 and 1 and columns 0 and 1. Each of its rows ends up with one cell
    // of span 2, tied together by w:vMerge.
    const Table read = read_table(edited(merge_table_cells(table, {1, 1}, {0, 0})));
    EXPECT_EQ(cell_shapes(read), (Shapes{{"0+2^", "2+1"}, {"0+2|", "2+1"}, {"0+1", "1+1", "2+1"}}));
    // Content is gathered row by row into the top cell. The cell below is left empty, since a
    // continuing cell is not where the merged text is kept.
    EXPECT_EQ(cell_texts(read), (Texts{{"A|B|C|D", "x"}, {"", "y"}, {"z", "", ""}}));
    EXPECT_EQ(read.rows[0].cells[0].tcpr,
              R"(<w:tcPr><w:tcW w:w="2000" w:type="dxa"/><w:gridSpan w:val="2"/><w:vMerge w:val="restart"/></w:tcPr>)");
    EXPECT_EQ(read.rows[1].cells[0].tcpr,
              R"(<w:tcPr><w:tcW w:w="2000" w:type="dxa"/><w:gridSpan w:val="2"/><w:vMerge/></w:tcPr>)");

    // Merging a merged cell with itself names the whole merge again.
    const std::string merged = edited(merge_table_cells(table, {0, 0}, {1, 1}));
    // Both corners name the same cell, but that cell stands for a merge over two rows, so this is
    // not refused as a single cell. Shape and text come out unchanged, so a repeated merge does no
    // harm.
    const Table again = read_table(edited(merge_table_cells(merged, {0, 0}, {0, 0})));
    EXPECT_EQ(cell_shapes(again), cell_shapes(read));
    EXPECT_EQ(cell_texts(again), cell_texts(read));
}

TEST(MergeTableCells, RefusesWhatIsNotARectangleOfSeveralCells) {
    // The cells of the two rows start at different grid columns: B is cell 1 of its row but lies
    // in column 2, because A covers columns 0 and 1.
    const std::string wide = tbl(tr("", tc(R"(<w:gridSpan w:val="2"/>)", "A") + tc("", "B")) +
                                 tr("", tc("", "C") + tc("", "D") + tc("", "E")));
    // Column 1 merges rows 0 to 2.
    const std::string tall = tbl(tr("", tc("") + tc(kRestart) + tc("")) + tr("", tc("") + tc("<w:vMerge/>") + tc("")) +
                                 tr("", tc("") + tc("<w:vMerge/>") + tc("")));
    const std::string short_row = tbl(tr("", tc("") + tc("") + tc("")) + tr("", tc("") + tc("")));
    const std::string rectangle = "These cells do not line up as a rectangle, so they cannot be merged.";
    const std::string one = "Select more than one cell to merge.";
    struct Case {
        std::string_view name;
        // A reference to one of the strings above, which must therefore outlive the cases.
        const std::string& table;
        CellPos first;
        CellPos second;
        std::string message;
    };
    // The rectangle is measured in grid columns. From B (column 2) to D (column 1) it covers
    // columns 1 and 2, and A sticks out to the left. In the tall table it ends at row 1 while the
    // merge in column 1 runs on to row 2. In the short table, row 1 ends before column 2. A cell
    // that is merely wide still counts as one cell.
    for (const Case& c : {
             Case{"one cell", wide, {1, 1}, {1, 1}, one},
             Case{"both corners in one wide cell", wide, {0, 0}, {0, 0}, one},
             Case{"cuts through a wide cell", wide, {0, 1}, {1, 1}, rectangle},
             Case{"cuts through a vertical merge", tall, {0, 0}, {1, 2}, rectangle},
             Case{"a row too short", short_row, {0, 2}, {1, 0}, rectangle},
         }) {
        const auto result = merge_table_cells(c.table, c.first, c.second);
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error(), c.message) << c.name;
    }
    // Two such spans add up to 8589934590 columns, more than 32 bits can hold, so a sum kept in 32
    // bits would wrap to a harmless-looking number.
    const std::string huge = R"(<w:gridSpan w:val="4294967295"/>)";
    const auto hostile = merge_table_cells(tbl(tr("", tc(huge) + tc(huge))), {0, 0}, {0, 1});
    ASSERT_FALSE(hostile);
    EXPECT_EQ(hostile.error(), "This is not a table that can be changed here.");
}

TEST(MergeTableCells, EmptyCellsKeepTheTopLeftContent) {
    const std::string centred = R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr></w:p>)";
    const std::string table = tbl(tr("", "<w:tc>" + centred + "</w:tc>" + tc("")));
    // The second cell's blank paragraph is not appended, or every merge of empty cells would pile
    // up blank lines. The centred paragraph survives and keeps its alignment.
    EXPECT_EQ(edited(merge_table_cells(table, {0, 0}, {0, 1})),
              tbl(tr("", R"(<w:tc><w:tcPr><w:tcW w:w="2000" w:type="dxa"/><w:gridSpan w:val="2"/></w:tcPr>)" + centred +
                             "</w:tc>")));
    // A reference to a note or a comment is content even without text.
    const std::string note = R"(<w:p><w:r><w:footnoteReference w:id="2"/></w:r></w:p>)";
    const std::string comment = R"(<w:p><w:r><w:commentReference w:id="0"/></w:r></w:p>)";
    // The note and the comment sit in opposite corners, and the other two cells are blank, the top
    // left among them.
    const std::string refs =
        tbl(tr("", tc("") + "<w:tc>" + note + "</w:tc>") + tr("", "<w:tc>" + comment + "</w:tc>" + tc("")));
    const std::string spanning = R"(<w:tcW w:w="2000" w:type="dxa"/><w:gridSpan w:val="2"/>)";
    std::string top = "<w:tc><w:tcPr>";
    // The note and the comment follow each other directly: the top-left cell's own blank paragraph
    // gives way once there is real content.
    top.append(spanning).append(kRestart).append("</w:tcPr>").append(note).append(comment).append("</w:tc>");
    std::string below = "<w:tc><w:tcPr>";
    // The continuing cell holds an empty paragraph because a table cell may not be without one.
    below.append(spanning).append("<w:vMerge/></w:tcPr><w:p/></w:tc>");
    EXPECT_EQ(edited(merge_table_cells(refs, {0, 0}, {1, 1})), tbl(tr("", top) + tr("", below)));
    // A cell written as an empty-element tag is opened to hold its new properties.
    const Table read =
        read_table(edited(merge_table_cells(tbl(tr("", R"(<w:tc w:x="1"/>)" + tc("", "B"))), {0, 0}, {0, 1})));
    // The opened cell adds no content of its own, so the text is B without a bar in front.
    EXPECT_EQ(cell_texts(read), (Texts{{"B"}}));
}

TEST(MergeTableCells, LongMergesStayCheap) {
    // Every row's cell is checked against its merge; a merge down many rows must not
    // be walked again for each of them.
    constexpr std::size_t rows = 10000;
    // Column 0 is a single merge from the first row to the last; column 1 stays plain.
    std::string table = "<w:tbl>" + tr("", tc(kRestart, "top") + tc(""));
    // Walking from each row up to the start of the merge would take about 10000 * 9999 / 2, or 50
    // million, steps.
    for (std::size_t r = 1; r < rows; ++r) table += tr("", tc("<w:vMerge/>", "") + tc(""));
    table += "</w:tbl>";
    // The corners are the last and the first cell of the one merge, so the edit merges it with
    // itself and its size must not change.
    const auto grid = TableGrid::parse(edited(merge_table_cells(table, {rows - 1, 0}, {0, 0})));
    ASSERT_TRUE(grid);
    // Asked from a row in the middle, the extent must still be that of the whole merge.
    EXPECT_EQ(grid->vmerge_extent(rows / 2, 0), (VMergeExtent{0, 0, rows}));
}

// Every edit of the fixture's tables gives a table the body model reads, with the
// row or column it should have.
TEST(TableEditFixtures, EveryEditOfTheFixtureTablesReadsBack) {
    const std::vector<std::string> tables = test::fixture_tables();
    // Checked before the loops because they index into the list. The loop takes the first three
    // tables.
    ASSERT_EQ(tables.size(), 4u);
    for (std::size_t t = 0; t < 3; ++t) {
        const std::string& table = tables[t];
        const Table before = read_table(table);
        const auto grid = TableGrid::parse(table);
        ASSERT_TRUE(grid);
        for (std::size_t r = 0; r < before.rows.size(); ++r) {
            for (const bool below : {false, true}) {
                const Table after = read_table(edited(insert_table_row(table, r, below)));
                EXPECT_EQ(after.rows.size(), before.rows.size() + 1) << t << " row " << r;
            }
            // The cells of this very row are counted, as rows with spanning cells have fewer than
            // the grid has columns.
            for (std::size_t c = 0; c < before.rows[r].cells.size(); ++c) {
                for (const bool right : {false, true}) {
                    const std::string result = edited(insert_table_column(table, r, c, right));
                    read_table(result);
                    // The grid grows by exactly one column wherever the insertion is made, even
                    // where a spanning cell widens instead of gaining a neighbour.
                    EXPECT_EQ(TableGrid::parse(result)->column_count(), grid->column_count() + 1)
                        << t << " cell " << r << c;
                }
            }
        }
        // The far corner is the last cell of the last row, whose index depends on that row's own
        // cell count.
        const std::size_t last = before.rows.size() - 1;
        const Table merged =
            read_table(edited(merge_table_cells(table, {0, 0}, {last, before.rows[last].cells.size() - 1})));
        // Merging from corner to corner leaves one cell in the first row, covering every grid
        // column and every row of the table.
        EXPECT_EQ(merged.rows[0].cells.size(), 1u);
        EXPECT_EQ(merged.rows[0].cells[0].grid_span, grid->column_count());
        EXPECT_EQ(merged.rows[0].cells[0].row_span, before.rows.size());
    }
    // The nested table moves into the merged cell with the rest of the content.
    const Table merged = read_table(edited(merge_table_cells(tables[2], {1, 0}, {1, 1})));
    // Row 1 now has one cell; its text joins both old cells, and the bar at the end comes before
    // the nested table.
    EXPECT_EQ(cell_texts(merged)[1], (std::vector<std::string>{"Outer A2|Outer B2 holds a table:|"}));
    // The text alone does not prove that the table was moved, so the merged cell's blocks are
    // searched for it. Blocks that are not elements give null and are passed over.
    bool nested = false;
    for (const BlockPtr& block : merged.rows[1].cells[0].body.blocks)
        if (const ElementBlock* element = block->element()) nested = nested || element->table != nullptr;
    EXPECT_TRUE(nested);
}

}  // namespace
}  // namespace docx
