// Fitting a table and setting row heights and column widths: what is written into the
// table's, rows' and cells' properties, and the grid the reader finds afterwards.

#include "voru/editor/tables/table_editing.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using docx::CellPos;
using test::tc;

// Grid columns 2000, 3000 and 4000 twips wide; row 1's second cell spans the last two.
std::string sized_table(std::string_view tblpr) {
    // Only "a" and "b" of the five cells carry w:tcW. Counting that element afterwards therefore
    // tells a command that leaves cell widths (2) from one that strips them (0) or writes them all
    // (5).
    return "<w:tbl><w:tblPr>" + std::string(tblpr) +
           R"(</w:tblPr><w:tblGrid><w:gridCol w:w="2000"/><w:gridCol w:w="3000"/><w:gridCol w:w="4000"/></w:tblGrid>)" +
           test::row(tc(R"(<w:tcW w:w="2000" w:type="dxa"/><w:shd w:val="clear" w:fill="FF0000"/>)", "a") +
                     tc(R"(<w:tcW w:w="3000" w:type="dxa"/>)", "b") + tc("", "c")) +
           test::row(tc("", "d") + tc(R"(<w:gridSpan w:val="2"/>)", "e")) + "</w:tbl>";
}

// Runs one command on a fresh editor and returns the table's XML, for commands that should
// succeed: a status message fails the test. The message is dereferenced only when the expectation
// fails, which is when there is one.
std::string edited(std::string_view table, CellPos anchor, std::optional<CellPos> focus, void (*command)(Editor&)) {
    Editor editor = test::table_editor(table);
    test::target_cells(editor, anchor, focus);
    command(editor);
    EXPECT_FALSE(editor.status_message()) << *editor.status_message();
    return test::table_xml(editor);
}

// Counts matches by searching again one character after the start of the last one, so overlapping
// matches count too. `part` must not be empty, since an empty string matches at every position.
std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The source table is fixed at 9000 twips, so both the width and the layout have to change for the
// window and contents fits.
TEST(TableSizes, FitsWriteTheTableWidthLayoutAndCellWidths) {
    const std::string table = sized_table(R"(<w:tblW w:w="9000" w:type="dxa"/><w:tblLayout w:type="fixed"/>)");
    // In w:tblW a pct width counts fiftieths of a percent, so 5000 is the full width. The two cell
    // widths stay.
    const std::string window = edited(table, {0, 0}, {}, [](Editor& e) { autofit_table(e, TableFit::Window); });
    EXPECT_TRUE(window.contains(R"(<w:tblW w:w="5000" w:type="pct"/><w:tblLayout w:type="autofit"/>)")) << window;
    EXPECT_EQ(occurrences(window, "<w:tcW "), 2U);

    const std::string contents = edited(table, {0, 0}, {}, [](Editor& e) { autofit_table(e, TableFit::Contents); });
    EXPECT_TRUE(contents.contains(R"(<w:tblW w:w="0" w:type="auto"/><w:tblLayout w:type="autofit"/>)")) << contents;
    EXPECT_EQ(occurrences(contents, "<w:tcW "), 0U);
    // Taking out w:tcW must leave the cell's other properties: the shading is still there, in a
    // w:tcPr that now holds nothing else.
    EXPECT_TRUE(contents.contains(R"(<w:tcPr><w:shd w:val="clear" w:fill="FF0000"/></w:tcPr>)")) << contents;

    // This table starts without w:tblW, so the width has to come from the grid: 2000 + 3000 + 4000
    // = 9000. Cell "e" covers the last two columns and gets 3000 + 4000 = 7000, written ahead of
    // its w:gridSpan. All five cells end up with a width, including the three that had none.
    const std::string fixed = edited(sized_table(""), {0, 0}, {}, [](Editor& e) { autofit_table(e, TableFit::Fixed); });
    EXPECT_TRUE(fixed.contains(R"(<w:tblW w:w="9000" w:type="dxa"/><w:tblLayout w:type="fixed"/>)")) << fixed;
    EXPECT_TRUE(fixed.contains(R"(<w:tcW w:w="7000" w:type="dxa"/><w:gridSpan w:val="2"/>)")) << fixed;
    EXPECT_EQ(occurrences(fixed, "<w:tcW "), 5U);

    // Without a grid only the layout changes.
    const std::string gridless = "<w:tbl><w:tblPr/>" + test::row(tc("", "x")) + "</w:tbl>";
    // The whole text is compared, which also shows that no w:tblW, w:tblGrid or w:tcW is added.
    EXPECT_EQ(edited(gridless, {0, 0}, {}, [](Editor& e) { autofit_table(e, TableFit::Fixed); }),
              "<w:tbl><w:tblPr><w:tblLayout w:type=\"fixed\"/></w:tblPr>" + test::row(tc("", "x")) + "</w:tbl>");
}

TEST(TableSizes, RowHeightsOverTheRangeInOneStep) {
    const std::string table = test::table_fixture("regular").table;
    struct Case {
        std::uint32_t height;
        bool exact;
        CellPos anchor;
        std::optional<CellPos> focus;
        std::string_view written;
        // How often `written` must occur in the table, which is once for each row the target
        // covers.
        std::size_t rows;
    };
    // The first case runs from row 0 to row 2 and so writes three rows, whatever cells the range
    // ends in. The second asks for 40000 and gets the upper limit of 31680.
    const Case cases[] = {
        {567, false, {0, 1}, CellPos{2, 0}, R"(<w:trPr><w:trHeight w:val="567" w:hRule="atLeast"/></w:trPr>)", 3},
        {40000, false, {1, 1}, {}, R"(<w:trPr><w:trHeight w:val="31680" w:hRule="atLeast"/></w:trPr>)", 1},
        {300, true, {2, 2}, {}, R"(<w:trPr><w:trHeight w:val="300" w:hRule="exact"/></w:trPr>)", 1},
    };
    for (const Case& c : cases) {
        Editor editor = test::table_editor(table);
        test::target_cells(editor, c.anchor, c.focus);
        set_row_height(editor, c.height, c.exact);
        const std::string after = test::table_xml(editor);
        EXPECT_EQ(occurrences(after, c.written), c.rows) << after;
        // One undo step, even where three rows were written.
        EXPECT_EQ(editor.undo_stack().size(), 1U);
        // Height 0 takes it off again.
        test::target_cells(editor, c.anchor, c.focus);
        // The fixture's rows have no w:trPr, so matching the original text means that the emptied
        // w:trPr goes along with the height.
        set_row_height(editor, 0, false);
        EXPECT_EQ(test::table_xml(editor), table);
    }
}

// Each case sets a width, then checks both a piece of the XML and the grid as the reader finds it,
// because grid, cell widths and table width have to change together.
TEST(TableSizes, ColumnWidthsKeepTheGridConsistent) {
    struct Case {
        std::string table;
        std::uint32_t width;
        CellPos anchor;
        std::optional<CellPos> focus;
        std::vector<std::int64_t> grid;  // the widths the grid reader finds after
        std::string_view written;  // a piece the table holds after
    };
    // Three grid columns but five-column rows.
    const std::string short_grid =
        "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"1000\"/><w:gridCol w:w=\"1000\"/><w:gridCol w:w=\"1000\"/>"
        "</w:tblGrid>" +
        test::row(tc("", "1") + tc("", "2") + tc("", "3") + tc("", "4") + tc("", "5")) + "</w:tbl>";
    // The same table with its width in twips and as a percentage. Narrowing column 1 from 3000 to
    // 1500 takes the first down to 2000 + 1500 + 4000 = 7500, while the percentage stays as it
    // was.
    const std::string dxa = sized_table(R"(<w:tblW w:w="9000" w:type="dxa"/>)");
    const std::string pct = sized_table(R"(<w:tblW w:w="5000" w:type="pct"/>)");
    // A width of 0 is raised to 1. In the last case the grid lacks columns 3 and 4: column 3 is
    // filled in with 1805, a fifth of 9026 rounded down, and column 4 takes the requested 777.
    const Case cases[] = {
        {dxa, 1500, {0, 1}, {}, {2000, 1500, 4000}, R"(<w:tblW w:w="7500" w:type="dxa"/>)"},
        // Row 1's wide cell spans columns 1 and 2.
        {dxa, 1500, {0, 1}, {}, {2000, 1500, 4000}, R"(<w:tcW w:w="5500" w:type="dxa"/><w:gridSpan w:val="2"/>)"},
        {pct, 1500, {0, 1}, {}, {2000, 1500, 4000}, R"(<w:tblW w:w="5000" w:type="pct"/>)"},
        {dxa, 0, {0, 0}, {}, {1, 3000, 4000}, R"(<w:tcW w:w="1" w:type="dxa"/>)"},
        // A range over two rows covers every column a cell of theirs starts at.
        {dxa, 2500, {0, 2}, CellPos{1, 0}, {2500, 2500, 2500}, R"(<w:tblW w:w="7500" w:type="dxa"/>)"},
        {short_grid, 777, {0, 4}, {}, {1000, 1000, 1000, 1805, 777}, R"(<w:gridCol w:w="1805"/>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Editor editor = test::table_editor(c.table);
        test::target_cells(editor, c.anchor, c.focus);
        set_column_width(editor, c.width);
        const std::string written = test::table_xml(editor);
        EXPECT_TRUE(written.contains(c.written)) << written;
        const auto grid = docx::TableGrid::parse(written);
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->grid_widths, c.grid);
        // The widths must also survive writing the document out and opening it again.
        EXPECT_EQ(docx::TableGrid::parse(test::table_xml(test::saved_and_reopened(editor)))->grid_widths, c.grid);
    }
}

TEST(TableSizes, Refusals) {
    const std::string table = test::table_fixture("regular").table;
    Editor editor = test::table_editor(table);
    // The table's rows are 0 to 2, so the range ends one past the last. The command refuses it as
    // a whole: rows 1 and 2, which do exist, keep their height too.
    test::target_cells(editor, {1, 0}, CellPos{3, 0});
    set_row_height(editor, 567, false);
    EXPECT_EQ(editor.status_message(), "There is no row there.");
    EXPECT_EQ(test::table_xml(editor), table);
    EXPECT_TRUE(editor.undo_stack().empty());

    // Outside any table the column width says nothing, the other two ask for a table.
    Editor outside = test::editor_of(test::para("text"));
    outside.select_exactly(Selection{test::body_place(0, 0), test::body_place(0, 0)});
    set_column_width(outside, 1000);
    // Has to be checked before the autofit below, which leaves a message of its own.
    EXPECT_FALSE(outside.status_message());
    autofit_table(outside, TableFit::Window);
    EXPECT_EQ(outside.status_message(), "Put the caret in a table first.");
}

}  // namespace
}  // namespace voru
