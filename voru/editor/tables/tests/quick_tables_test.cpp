// The Quick tables: each ready-made table inserted after the caret's block, with its
// content, its header row, its widths and the caret in its first cell.

#include "voru/editor/tables/quick_tables.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

struct QuickCase {
    std::string_view name;
    // One group per row, divided by bars, listing the grid column each cell starts in: "0 1|0 1"
    // is two rows of two cells.
    std::string shape;
    std::vector<std::string> first_cells;  // the texts of the first row's cells, then the second's
    std::string_view width;  // every grid column's and cell's
};

TEST(QuickTables, EachTableAfterTheCaretsParagraph) {
    // Each width is 9026 divided by the number of columns and rounded down: 1289 for seven, 3008
    // for three, 4513 for two. The calendar lists nine texts, its seven headings and two cells of
    // the next row, to show that the days are left blank.
    const QuickCase cases[] = {
        {"calendar", "0 1 2 3 4 5 6|0 1 2 3 4 5 6|0 1 2 3 4 5 6|0 1 2 3 4 5 6|0 1 2 3 4 5 6|0 1 2 3 4 5 6|0 1 2 3 4 5 6",
         {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "", ""}, "1289"},
        {"tabular", "0 1 2|0 1 2|0 1 2|0 1 2", {"Item", "Quantity", "Price", "Paper", "10", "12.00", "Pens", "25", "18.50"}, "3008"},
        {"double", "0 1|0 1|0 1|0 1", {"Name", "Role", "Jane Smith", "Director", "John Smith", "Manager"}, "4513"},
    };
    for (const QuickCase& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = test::editor_of(test::para("one") + test::para("two") + test::para("three") + test::para("four"));
        const std::string before = editor.document().body.to_xml();
        // The caret stands inside the word "three", so the checks below also show that the
        // paragraph is not split at the caret.
        const Place caret = test::body_place(2, 3);
        editor.select_exactly(Selection{caret, caret});
        insert_quick_table(editor, c.name);
        ASSERT_FALSE(editor.status_message());
        const docx::Body& body = editor.document().body;
        // Four paragraphs, the table and one empty paragraph after it. The table takes index 3,
        // which moves "four" from 3 to 5.
        ASSERT_EQ(body.blocks.size(), 6U);
        EXPECT_EQ(body.block_xml(2), test::para("three"));
        EXPECT_EQ(body.block_xml(4), "<w:p></w:p>");  // the empty paragraph as the body writes it
        EXPECT_EQ(body.block_xml(5), test::para("four"));
        const std::string table = test::table_xml(editor, 3);
        EXPECT_EQ(test::grid_shape(table), c.shape);
        const std::vector<std::string> texts = test::cell_texts(table);
        // Checked first because the next line builds a range of this length from the start of the
        // texts, which would run past the end if there were fewer.
        ASSERT_GE(texts.size(), c.first_cells.size());
        EXPECT_EQ(std::vector(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(c.first_cells.size())), c.first_cells);
        // Only the first row repeats as a header.
        const auto grid = docx::TableGrid::parse(table);
        ASSERT_TRUE(grid);
        for (std::size_t r = 0; r < grid->rows.size(); ++r) {
            // The spans are offsets into the text that was parsed, so the row has to be cut from
            // that same string.
            const std::string_view row = std::string_view(table).substr(grid->rows[r].span.start,
                                                                        grid->rows[r].span.end - grid->rows[r].span.start);
            EXPECT_EQ(row.contains("<w:tblHeader/>"), r == 0) << r;
        }
        for (const std::int64_t width : grid->grid_widths) EXPECT_EQ(std::to_string(width), c.width);
        EXPECT_TRUE(table.contains("<w:tcW w:w=\"" + std::string(c.width) + "\" w:type=\"dxa\"/>"));
        EXPECT_EQ(editor.selection()->focus, test::cell_place(3, 0, 0, 0, 0));
        EXPECT_TRUE(editor.selection()->collapsed());
        // One undo must bring back both the text and the caret, so the insertion has to be a
        // single step that remembers the old selection.
        editor.undo();
        EXPECT_EQ(editor.document().body.to_xml(), before);
        EXPECT_EQ(editor.selection()->focus, caret);
    }
}

TEST(QuickTables, AfterAWholeTableAndRefusedNames) {
    Editor editor = test::table_editor(test::table_fixture("regular").table);
    test::target_cells(editor, {1, 1});
    insert_quick_table(editor, "double");
    // The fixture's table and its closing paragraph, plus the new table and its empty paragraph.
    // The new table becomes a block of its own after the old one and is not nested in the cell
    // that holds the caret.
    ASSERT_EQ(editor.document().body.blocks.size(), 4U);
    EXPECT_EQ(test::grid_shape(test::table_xml(editor, 1)), "0 1|0 1|0 1|0 1");
    EXPECT_EQ(editor.document().body.block_xml(2), "<w:p></w:p>");

    // The empty cells of the calendar hold one empty paragraph each.
    Editor calendar = test::editor_of(test::para("x"));
    insert_quick_table(calendar, "calendar");
    const std::string table = test::table_xml(calendar, 1);
    EXPECT_TRUE(table.contains("</w:tcPr><w:p/></w:tc>")) << table;

    // Names are matched exactly: "Calendar" is refused although "calendar" is accepted.
    for (const std::string_view name : {"Calendar", "Matrix", ""}) {
        Editor refused = test::editor_of(test::para("x"));
        insert_quick_table(refused, name);
        EXPECT_EQ(refused.status_message(), "Choose a calendar, tabular or double list table.");
        EXPECT_TRUE(refused.undo_stack().empty());
        EXPECT_EQ(refused.document().body.blocks.size(), 1U);
    }
}

}  // namespace
}  // namespace voru
