/*
 * Checks how a table's XML is indexed by byte offsets and then changed through those offsets.
 * Parsing yields rows and cells with their grid columns, spans and merge states, from which the
 * column count and the extent of a vertical merge are worked out. The edit helpers turn a wanted
 * change into a replacement of a text range, and apply_xml_edits writes such ranges into the same
 * text that was parsed. The index is also compared with the body model's reading of the same
 * tables, since the two share row and cell indices.
 */
#include "docx/tables/table_grid.hpp"

#include "docx/body/table.hpp"
#include "docx/tests/table_xml_support.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace docx {
namespace {

using test::tbl;
using test::tc;
using test::tr;

// Returns a value, so it must use EXPECT: gtest's ASSERT macros need a function returning void.
// After a failed parse the test goes on with an empty grid, which has to be kept in mind before
// indexing its rows.
TableGrid grid_ok(std::string_view text) {
    auto grid = TableGrid::parse(text);
    EXPECT_TRUE(grid) << text;
    return grid ? std::move(*grid) : TableGrid{};
}

// Spans are half-open byte offsets into the parsed text, so the length is end minus start. The
// text passed here must be the one the grid was parsed from.
std::string_view text_of(std::string_view text, ElementSpan span) {
    return text.substr(span.start, span.end - span.start);
}

TEST(TableGridParse, RefusesWhatIsNotATable) {
    for (std::string_view text : {
             // Between them the cases cover truncated tags, a table without rows, and names that
             // merely begin with w:tbl, such as w:tblPr. The table must also start at the first
             // byte, so a single leading space is refused.
             std::string_view(""),
             std::string_view("<w:tbl"),
             std::string_view("<w:tbl/>"),
             std::string_view("<w:tbl x=\"1\""),
             std::string_view("<w:tbl><w:tblPr/><w:tblGrid/></w:tbl>"),
             std::string_view("<w:tblPr><w:tblW w:w=\"0\"/></w:tblPr>"),
             std::string_view("<w:tblGrid><w:tr><w:tc><w:p/></w:tc></w:tr></w:tblGrid>"),
             std::string_view(" <w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>"),
             // Only direct children are rows.
             std::string_view(
                 "<w:tbl><w:sdt><w:sdtContent><w:tr><w:tc><w:p/></w:tc></w:tr></w:sdtContent></w:sdt></w:tbl>"),
         }) {
        const auto grid = TableGrid::parse(text);
        ASSERT_FALSE(grid) << text;
        EXPECT_EQ(grid.error(), "This is not a table that can be changed here.");
    }
    // A line break ends the element name as well as a space does, and an empty w:tr is enough to
    // count as a row.
    EXPECT_TRUE(TableGrid::parse("<w:tbl\n><w:tr/></w:tbl>"));
}

TEST(TableGridParse, OnlyTheFirstPropertiesAndGridBeforeTheRowsCount) {
    // The second w:tblPr and w:tblGrid, and the pair after the row, are decoys. If a later one
    // were taken, the spans below would point at the wrong element and the widths would hold the
    // 7.
    const std::string text =
        R"(<w:tbl w:x="1"><w:tblPr><w:jc w:val="left"/></w:tblPr><w:tblPr/>)"
        R"(<w:tblGrid><w:gridCol w:w="1440.6"/><w:gridCol w:w="wide"/><w:gridCol/><w:gridCol w:w="-5"/>)"
        R"(<w:gridCol w:w="2.5"/><w:gridCol w:w="-2.5"/><w:gridCol w:w="1e40"/><w:tblGridChange/></w:tblGrid>)"
        R"(<w:tblGrid><w:gridCol w:w="7"/></w:tblGrid>)" +
        tr("", tc("")) + R"(<w:tblPr/><w:tblGrid/></w:tbl>)";
    const TableGrid grid = grid_ok(text);
    // The offset lies just past the closing bracket of the opening tag, attributes included, so
    // text inserted there becomes the table's first content.
    EXPECT_EQ(grid.start_tag_end, std::string_view(R"(<w:tbl w:x="1">)").size());
    ASSERT_TRUE(grid.tblpr);
    EXPECT_EQ(text_of(text, *grid.tblpr), R"(<w:tblPr><w:jc w:val="left"/></w:tblPr>)");
    ASSERT_TRUE(grid.tbl_grid);
    // Widths are rounded with halves going away from zero: 1440.6 gives 1441, 2.5 gives 3 and -2.5
    // gives -3. Text that is not a number and a missing w:w still take up a column, with width 0,
    // while w:tblGridChange adds none.
    EXPECT_TRUE(text_of(text, *grid.tbl_grid).ends_with("<w:tblGridChange/></w:tblGrid>"));
    // 1e40 does not read as a 32-bit float, so it counts 0 like any unreadable width.
    EXPECT_EQ(grid.grid_widths, (std::vector<std::int64_t>{1441, 0, 0, -5, 3, -3, 0}));
    EXPECT_EQ(grid.rows.size(), 1u);
    // The grid keeps a view of the caller's text, not a copy, so that text must outlive any use of
    // source.
    EXPECT_EQ(grid.source.data(), text.data());
}

TEST(TableGridParse, CellColumnsSpansAndMerges) {
    // A span of 0 or one that cannot be read counts as 1, and a leading plus sign is accepted. A
    // w:vMerge continues a merge if it has no value or exactly "continue"; the capitalised and the
    // empty value both start a new one.
    const std::string text = tbl(tr(R"(<w:gridBefore w:val="2"/><w:gridAfter w:val="+1"/>)",
                                    tc(R"(<w:gridSpan w:val="0"/>)") + tc(R"(<w:gridSpan w:val="x"/><w:vMerge/>)") +
                                        tc(R"(<w:gridSpan w:val="+3"/><w:vMerge w:val="continue"/>)") +
                                        tc(R"(<w:vMerge w:val="restart"/>)") + tc(R"(<w:vMerge w:val="Continue"/>)") +
                                        tc(R"(<w:vMerge w:val=""/>)")) +
                                 tr(R"(<w:gridBefore w:val="-1"/><w:gridAfter w:val="99999999999"/>)", tc("")));
    const TableGrid grid = grid_ok(text);
    const GridRow& row = grid.rows[0];
    EXPECT_EQ(row.grid_before, 2u);
    EXPECT_EQ(row.grid_after, 1u);
    std::vector<std::uint64_t> cols, spans;
    std::vector<VMerge> merges;
    for (const GridCell& cell : row.cells) {
        cols.push_back(cell.grid_col);
        spans.push_back(cell.grid_span);
        merges.push_back(cell.vmerge);
    }
    // The first cell starts at 2 because of gridBefore, and each next one starts where the last
    // ends: the cell at 4 spans 3 columns, so its neighbour is at 7.
    EXPECT_EQ(cols, (std::vector<std::uint64_t>{2, 3, 4, 7, 8, 9}));
    EXPECT_EQ(spans, (std::vector<std::uint64_t>{1, 1, 3, 1, 1, 1}));
    EXPECT_EQ(merges, (std::vector<VMerge>{VMerge::None, VMerge::Continue, VMerge::Continue, VMerge::Restart,
                                           VMerge::Restart, VMerge::Restart}));
    // A negative count and one too large for 32 bits both read as 0 and are not clamped to the
    // nearest limit.
    EXPECT_EQ(grid.rows[1].grid_before, 0u);
    EXPECT_EQ(grid.rows[1].grid_after, 0u);
    // The last cell of row 0 is at column 9 and spans 1, and gridAfter adds 1 more: 9 + 1 + 1 =
    // 11.
    EXPECT_EQ(grid.column_count(), 11u);
}

TEST(TableGridParse, RowAndCellSpans) {
    const std::string nested = tbl(tr("", tc("", "inner")));
    const std::string first_row = R"(<w:tr w:rsidR="1"><w:tblPrEx><w:jc w:val="left"/></w:tblPrEx>)" +
                                  std::string("<w:tc>") + nested + "<w:p/></w:tc>" + tc("<w:tcW/>", "x") + "</w:tr>";
    const std::string text = tbl(first_row + "<w:tr/>" + tr("<w:cantSplit/>", "<w:tc/>"));
    const TableGrid grid = grid_ok(text);
    ASSERT_EQ(grid.rows.size(), 3u);

    const GridRow& row = grid.rows[0];
    EXPECT_EQ(text_of(text, row.span), first_row);
    EXPECT_FALSE(row.trpr);
    // A new w:trPr goes after the w:tblPrEx.
    EXPECT_TRUE(text.substr(0, row.start_tag_end).ends_with("</w:tblPrEx>"));
    // The closing tag </w:tr> is 7 bytes long, so closing_tag is the offset where it begins, which
    // is also the end of the last cell.
    EXPECT_EQ(row.closing_tag, row.span.end - 7);
    // The nested table's closing tags stay inside the content.
    EXPECT_EQ(text_of(text, row.cells[0].content), nested + "<w:p/>");
    EXPECT_FALSE(row.cells[0].tcpr);
    EXPECT_EQ(text_of(text, *row.cells[1].tcpr), "<w:tcPr><w:tcW/></w:tcPr>");
    EXPECT_EQ(text_of(text, row.cells[1].content), "<w:p><w:r><w:t>x</w:t></w:r></w:p>");

    // Empty-element rows and cells: nothing inside them.
    EXPECT_EQ(grid.rows[1].start_tag_end, grid.rows[1].span.end);
    // With no separate closing tag, both offsets fall on the end of the element. An edit must
    // therefore rewrite the tag itself, since text inserted at that point would land outside the
    // row.
    EXPECT_EQ(grid.rows[1].closing_tag, grid.rows[1].span.end);
    EXPECT_TRUE(grid.rows[1].cells.empty());
    const GridCell& empty = grid.rows[2].cells.at(0);
    EXPECT_EQ(empty.content.start, empty.span.end);
    EXPECT_EQ(empty.content.end, empty.span.end);
}

// One cell to ask about and the merge it should report. The extent gives the top row first and the
// number of rows last; name appears in the failure message.
struct ExtentCase {
    std::string_view name;
    CellPos cell;
    VMergeExtent extent;
};

TEST(TableGridMerges, VerticalMergeExtent) {
    const std::string wide = tc(R"(<w:gridSpan w:val="2"/>)");
    // Column 2 holds a merge over rows 0 to 2, reached through a span in row 1 and
    // through gridBefore in row 2; column 0 has an orphan continue cell at the top and
    // a merge broken by an unmerged cell.
    const std::string text = tbl(
        tr("", tc("<w:vMerge/>") + tc("") + tc(R"(<w:vMerge w:val="restart"/>)")) + tr("", wide + tc("<w:vMerge/>")) +
        tr(R"(<w:gridBefore w:val="2"/>)", tc(R"(<w:vMerge w:val="continue"/>)")) +
        tr("", tc("<w:vMerge/>") + tc("") + tc("")) + tr("", tc("") + tc("") + tc("<w:vMerge/>")) +
        tr("", tc("<w:vMerge/>") + tc("") + tc("<w:vMerge/>")));
    const TableGrid grid = grid_ok(text);
    // The lookup goes by grid column, not by cell index: cell 1 of row 1 and cell 0 of row 2 both
    // lie at column 2, so they report the merge that starts in row 0. A continue cell with nothing
    // to continue above it acts as the start of its own merge, which is why rows 4 and 5 form a
    // pair starting at row 4.
    for (const ExtentCase& c : {
             ExtentCase{"restart", {0, 2}, {0, 2, 3}},
             ExtentCase{"second of three", {1, 1}, {0, 2, 3}},
             ExtentCase{"last of three", {2, 0}, {0, 2, 3}},
             ExtentCase{"orphan at the top", {0, 0}, {0, 0, 1}},
             ExtentCase{"unmerged", {0, 1}, {0, 1, 1}},
             ExtentCase{"no cell above at its column", {3, 0}, {3, 0, 1}},
             ExtentCase{"under an unmerged cell", {5, 0}, {5, 0, 1}},
             ExtentCase{"orphan with one below", {4, 2}, {4, 2, 2}},
             ExtentCase{"below an orphan", {5, 2}, {4, 2, 2}},
         }) {
        EXPECT_EQ(grid.vmerge_extent(c.cell.row, c.cell.cell), c.extent) << c.name;
    }
}

TEST(TableGridMerges, LongChainsAndHostileSpansStayBounded) {
    // A merge down many rows is measured once, not walked from every cell.
    constexpr std::size_t rows = 2000;
    std::string text = "<w:tbl>" + tr("", tc(R"(<w:vMerge w:val="restart"/>)") + tc(""));
    // Each added row continues the merge in column 0 and leaves column 1 unmerged, so the two
    // checks below tell a full chain from a lone cell at the bottom.
    for (std::size_t r = 1; r < rows; ++r) text += tr("", tc("<w:vMerge/>") + tc(""));
    text += "</w:tbl>";
    const TableGrid chain = grid_ok(text);
    EXPECT_EQ(chain.vmerge_extent(rows / 2, 0), (VMergeExtent{0, 0, rows}));
    EXPECT_EQ(chain.vmerge_extent(rows - 1, 1), (VMergeExtent{rows - 1, 1, 1}));

    const std::string huge = R"(<w:gridSpan w:val="4294967295"/>)";
    const TableGrid wide = grid_ok(tbl(
        tr(R"(<w:gridBefore w:val="4294967295"/><w:gridAfter w:val="4294967295"/>)", tc(huge) + tc(huge) + tc(huge)) +
        tr(R"(<w:gridAfter w:val="4294967295"/>)", "")));
    constexpr std::uint64_t most = 4294967295;
    // The largest 32-bit value is accepted as a span, so columns must be summed in 64 bits.
    // gridBefore and two spans put the third cell at 3 times that value; its own span and
    // gridAfter make the count 5 times.
    EXPECT_EQ(wide.rows[0].cells[2].grid_col, 3 * most);
    EXPECT_EQ(wide.column_count(), 5 * most);
    // Sums stop at the limit of the type in either direction, as wrapping round would turn a far
    // column into a small one.
    EXPECT_EQ(add_saturating(std::numeric_limits<std::uint64_t>::max() - 1, 5u),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(add_saturating(std::int64_t{-5}, std::numeric_limits<std::int64_t>::min()),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(add_saturating(std::numeric_limits<std::int64_t>::max(), std::int64_t{1}),
              std::numeric_limits<std::int64_t>::max());
}

TEST(TableGridParse, ColumnCount) {
    // The count is the larger of the number of grid widths and the widest row. Four widths beat a
    // single cell here, while in the next line a row of 1 + 4 columns beats one width. Skipped
    // columns before and after count even in a row without cells.
    EXPECT_EQ(grid_ok(tbl(tr("", tc("")), {1, 2, 3, 4})).column_count(), 4u);
    EXPECT_EQ(grid_ok(tbl(tr("", tc("") + tc(R"(<w:gridSpan w:val="4"/>)")), {1})).column_count(), 5u);
    EXPECT_EQ(grid_ok(tbl(tr(R"(<w:gridBefore w:val="3"/><w:gridAfter w:val="2"/>)", ""), {})).column_count(), 5u);
    EXPECT_EQ(grid_ok(tbl(tr(R"(<w:gridAfter w:val="2"/>)", tc("")), {})).column_count(), 3u);
}

// Both readers must see the same rows and cells, or indices passed from the body
// model to an edit would name other cells.
void expect_same_cells(std::string_view text) {
    const auto table = Table::parse(text);
    const auto grid = TableGrid::parse(text);
    // ASSERT leaves just this helper, so the calling test goes on to its next table. The size
    // checks further down are fatal for the same reason: the loops index both models with one
    // counter.
    ASSERT_TRUE(table && grid) << text;
    ASSERT_EQ(grid->rows.size(), table->rows.size());
    ASSERT_EQ(grid->grid_widths.size(), table->grid.size());
    // The body model's widths are rounded here before comparing, with the same rule for halves as
    // the grid's own.
    for (std::size_t i = 0; i < table->grid.size(); ++i)
        EXPECT_EQ(grid->grid_widths[i], std::llround(table->grid[i])) << i;
    for (std::size_t r = 0; r < table->rows.size(); ++r) {
        const TableRow& row = table->rows[r];
        const GridRow& grid_row = grid->rows[r];
        EXPECT_EQ(grid_row.grid_before, row.grid_before);
        EXPECT_EQ(grid_row.grid_after, row.grid_after);
        ASSERT_EQ(grid_row.cells.size(), row.cells.size()) << "row " << r;
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            const TableCell& cell = row.cells[c];
            const GridCell& grid_cell = grid_row.cells[c];
            EXPECT_EQ(grid_cell.grid_col, cell.grid_col);
            EXPECT_EQ(grid_cell.grid_span, cell.grid_span);
            EXPECT_EQ(grid_cell.content, (ElementSpan{cell.content_start, cell.content_end}));
            EXPECT_EQ(grid_cell.vmerge == VMerge::Continue, cell.vmerge_continue);
            // Row spans are compared at the cell that starts a merge; for other cells
            // vmerge_extent reports the whole merge they belong to, from whichever row it is
            // asked.
            if (grid_cell.vmerge == VMerge::Restart) {
                EXPECT_EQ(grid->vmerge_extent(r, c).rows, cell.row_span);
            }
        }
    }
}

TEST(TableGridParse, IndexesTheCellsTheBodyModelReads) {
    const std::vector<std::string> tables = test::fixture_tables();
    // Without this check an empty fixture list would let the test pass with nothing compared.
    ASSERT_EQ(tables.size(), 4u);
    for (const std::string& text : tables) expect_same_cells(text);

    // A comment between rows and between cells, and rows and cells inside content
    // controls, which are neither this table's rows nor its cells.
    expect_same_cells(tbl(tr("", tc("", "a") + "<!-- <w:tc> -->" + tc(R"(<w:gridSpan w:val="2"/>)", "b")) +
                          "<!-- a comment -->" + tr("", tc(R"(<w:vMerge w:val="restart"/>)", "c")) +
                          "<w:sdt><w:sdtContent>" + tr("", tc("", "hidden")) + "</w:sdtContent></w:sdt>" +
                          tr("", "<w:sdt><w:sdtContent>" + tc("") + "</w:sdtContent></w:sdt>" + tc("<w:vMerge/>"))));
}

TEST(XmlEdits, AppliedInOnePass) {
    struct Case {
        std::string_view name;
        std::vector<XmlEdit> edits;
        std::string_view expected;
    };
    const std::string_view text = "0123456789";
    // Each edit is a start, an end and the new text, with offsets into the original text, so
    // earlier edits do not shift later ones. Edits are taken by start offset, and at equal starts
    // insertions go before a replacement. When ranges overlap, both new texts are written and
    // copying resumes at the furthest end reached: 2-6 and 4-8 drop bytes 2 to 7, giving 01XY89.
    for (const Case& c : {
             Case{"none", {}, "0123456789"},
             Case{"in any order", {{8, 9, "h"}, {1, 2, "b"}}, "0b234567h9"},
             Case{"insertions at one place keep their order", {{3, 3, "A"}, {3, 3, "B"}, {3, 3, "C"}}, "012ABC3456789"},
             Case{"insertion before a replacement there", {{3, 5, "R"}, {3, 3, "I"}}, "012IR56789"},
             Case{"delete and append", {{0, 4, ""}, {10, 10, "!"}}, "456789!"},
             Case{"overlap written after the earlier edit", {{2, 6, "X"}, {4, 8, "Y"}}, "01XY89"},
             Case{"edit inside an earlier one", {{2, 8, "X"}, {3, 4, "Y"}}, "01XY89"},
         }) {
        EXPECT_EQ(apply_xml_edits(text, c.edits), c.expected) << c.name;
    }
}

TEST(TableGridEdits, GridEdit) {
    const std::string rows = tr("", tc(""));
    struct Case {
        std::string table;
        std::string expected;
    };
    const std::string_view grid =
        R"(<w:tblGrid><w:gridCol w:w="1"/><w:gridCol w:w="1"/><w:gridCol w:w="720"/></w:tblGrid>)";
    // The new grid replaces an existing one, or else goes right after w:tblPr. If the table has
    // neither, the same edit also writes an empty w:tblPr, so that the grid still follows one.
    for (const Case& c : {
             Case{"<w:tbl><w:tblPr/><w:tblGrid/>" + rows + "</w:tbl>",
                  "<w:tbl><w:tblPr/>" + std::string(grid) + rows + "</w:tbl>"},
             Case{"<w:tbl><w:tblPr><w:jc/></w:tblPr>" + rows + "</w:tbl>",
                  "<w:tbl><w:tblPr><w:jc/></w:tblPr>" + std::string(grid) + rows + "</w:tbl>"},
             Case{"<w:tbl>" + rows + "</w:tbl>", "<w:tbl><w:tblPr/>" + std::string(grid) + rows + "</w:tbl>"},
         }) {
        const TableGrid parsed = grid_ok(c.table);
        // Widths below 1 are raised to 1, so 0 and -5 both come out as 1 while 720 is kept.
        const std::vector<std::int64_t> widths{0, -5, 720};
        EXPECT_EQ(apply_xml_edits(c.table, {parsed.tbl_grid_edit(widths)}), c.expected);
    }
}

TEST(TableGridEdits, TablePropertyEdits) {
    const std::string rows = tr("", tc(""));
    const std::string with = R"(<w:tbl><w:tblPr><w:tblW w:w="0"/></w:tblPr>)" + rows + "</w:tbl>";
    const std::string without = "<w:tbl>" + rows + "</w:tbl>";
    // The w:tblW is the sole child, and removing it leaves an empty w:tblPr in place. Row
    // properties behave differently: their element goes with its last child.
    const TableGrid grid = grid_ok(with);
    EXPECT_EQ(apply_xml_edits(with, {grid.tblpr_child_edit("w:tblW", std::nullopt)}),
              "<w:tbl><w:tblPr/>" + rows + "</w:tbl>");
    // Children land in schema order, applied one after another.
    const std::vector<TblPrChange> changes{
        {"w:tblLook", R"(<w:tblLook w:val="04A0"/>)"},
        {"w:tblStyle", R"(<w:tblStyle w:val="A"/>)"},
        {"w:tblStyle", R"(<w:tblStyle w:val="B"/>)"},
    };
    // All three changes become one edit, because separate edits would each replace the same
    // w:tblPr range. The second w:tblStyle replaces the first, so B remains, and it is placed
    // ahead of the w:tblW that was already there.
    EXPECT_EQ(apply_xml_edits(with, {grid.tblpr_edit(changes)}),
              R"(<w:tbl><w:tblPr><w:tblStyle w:val="B"/><w:tblW w:w="0"/><w:tblLook w:val="04A0"/></w:tblPr>)" + rows +
                  "</w:tbl>");
    const TableGrid bare = grid_ok(without);
    EXPECT_EQ(apply_xml_edits(without, {bare.tblpr_child_edit("w:jc", R"(<w:jc w:val="center"/>)")}),
              R"(<w:tbl><w:tblPr><w:jc w:val="center"/></w:tblPr>)" + rows + "</w:tbl>");
    // Removing from no properties still leaves the table its w:tblPr.
    EXPECT_EQ(apply_xml_edits(without, {bare.tblpr_child_edit("w:jc", std::nullopt)}),
              "<w:tbl><w:tblPr/>" + rows + "</w:tbl>");
}

// Applies one property change to the first row and returns the whole table. The words "no edit"
// stand for an empty optional, so a test can tell that from an edit that happens to give the same
// text.
std::string after_trpr_edit(const std::string& table, std::string_view name, std::optional<std::string_view> child) {
    const TableGrid grid = grid_ok(table);
    auto edit = trpr_child_edit(table, grid.rows.at(0), name, child);
    if (!edit) return "no edit";
    return apply_xml_edits(table, {std::move(*edit)});
}

TEST(TableGridEdits, RowPropertyEdits) {
    const std::string cells = tc("");
    const std::string_view header = "<w:tblHeader/>";
    EXPECT_EQ(after_trpr_edit("<w:tbl>" + tr("<w:cantSplit/>", cells) + "</w:tbl>", "w:tblHeader", header),
              "<w:tbl>" + tr("<w:cantSplit/><w:tblHeader/>", cells) + "</w:tbl>");
    // Setting a child that is already there in the same form, or removing one that is absent,
    // yields no edit, so an unchanged row is not rewritten.
    EXPECT_EQ(after_trpr_edit("<w:tbl>" + tr("<w:tblHeader/>", cells) + "</w:tbl>", "w:tblHeader", header), "no edit");
    EXPECT_EQ(after_trpr_edit("<w:tbl>" + tr("", cells) + "</w:tbl>", "w:tblHeader", std::nullopt), "no edit");
    // The last child gone, the w:trPr goes too.
    EXPECT_EQ(after_trpr_edit("<w:tbl>" + tr("<w:tblHeader/>", cells) + "</w:tbl>", "w:tblHeader", std::nullopt),
              "<w:tbl>" + tr("", cells) + "</w:tbl>");
    // The new w:trPr lands after w:tblPrEx because the row's start_tag_end already lies beyond
    // that element.
    EXPECT_EQ(after_trpr_edit("<w:tbl><w:tr><w:tblPrEx/>" + cells + "</w:tr></w:tbl>", "w:tblHeader", header),
              "<w:tbl><w:tr><w:tblPrEx/><w:trPr><w:tblHeader/></w:trPr>" + cells + "</w:tr></w:tbl>");
    // A row written as an empty-element tag is opened for its new properties.
    EXPECT_EQ(after_trpr_edit(R"(<w:tbl><w:tr w:x="1"/></w:tbl>)", "w:tblHeader", header),
              R"(<w:tbl><w:tr w:x="1"><w:trPr><w:tblHeader/></w:trPr></w:tr></w:tbl>)");
}

TEST(TableGridEdits, CellPropertyEdits) {
    const std::string_view tcpr = R"(<w:tcPr><w:tcW w:w="5"/></w:tcPr>)";
    struct Case {
        std::string cell;
        std::string_view new_tcpr;
        std::string expected;  // empty: no edit
    };
    // No edit is due when the new w:tcPr equals the old one, or when both are absent. Otherwise it
    // replaces the old element or goes in front of the cell's content, and an empty-element cell
    // is opened to hold it.
    for (const Case& c : {
             Case{tc(R"(<w:tcW w:w="5"/>)", ""), tcpr, ""},
             Case{tc(R"(<w:tcW w:w="6"/>)", ""), tcpr, std::string("<w:tc>") + std::string(tcpr) + "<w:p/></w:tc>"},
             Case{tc("", ""), "", ""},
             Case{tc("", ""), tcpr, std::string("<w:tc>") + std::string(tcpr) + "<w:p/></w:tc>"},
             Case{"<w:tc/>", tcpr, std::string("<w:tc>") + std::string(tcpr) + "</w:tc>"},
         }) {
        const std::string table = "<w:tbl><w:tr>" + c.cell + "</w:tr></w:tbl>";
        const TableGrid grid = grid_ok(table);
        auto edit = tcpr_edit(table, grid.rows[0].cells[0], c.new_tcpr);
        // An empty expected string marks the cases without an edit, and the loop must move on here
        // because there is nothing to dereference below.
        if (c.expected.empty()) {
            EXPECT_FALSE(edit) << c.cell;
            continue;
        }
        ASSERT_TRUE(edit) << c.cell;
        EXPECT_EQ(apply_xml_edits(table, {std::move(*edit)}), "<w:tbl><w:tr>" + c.expected + "</w:tr></w:tbl>");
    }
}

}  // namespace
}  // namespace docx
