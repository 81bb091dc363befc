/*
 * Tests of the Editor commands that act on the table around the caret: moving between cells with
 * Tab, deleting the table, and selecting a row, column, cell or whole table. A test builds a small
 * document from XML helpers, places the caret or plants a cell range, calls a command, and then
 * compares the selection, the cell range, the undo stack and sometimes the body's XML. The caret
 * selection and the cell range are separate states of the editor, so a command may set one and has
 * to leave the other empty.
 */
#include "docx/body/block_text.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/core/writable_document.hpp"
#include "voru/editor/tables/body_tables.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::cell_place;
using test::editor_of;
using test::para;
using test::row;
using test::table;

// The properties go into the cell's w:tcPr, ahead of its paragraph, which is how the merge and
// span cases below are built. For example, a gridSpan of 2 with the text "wide" gives one cell
// covering two grid columns.
std::string merged(std::string_view properties, std::string_view text) {
    std::string xml = "<w:tc><w:tcPr>";
    return xml.append(properties).append("</w:tcPr>").append(para(text)).append("</w:tc>");
}

void put_caret(Editor& editor, const Place& place) { editor.select_exactly(Selection{place, place}); }

// The block must be a table: at() throws for an index past the end, but the table itself is
// dereferenced unchecked. The reference points into the editor's document, so the tests fetch it
// again after an undo.
const docx::Table& table_of(const Editor& editor, std::size_t block) {
    return *editor.document().body.blocks.at(block)->element()->table;
}

// The search resumes one character after each hit. Callers pass the tag with its closing bracket,
// as "<w:tr>", so that "<w:trPr>" is not counted as a row.
std::size_t count_of(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

TEST(TableCommands, TabAndShiftTabSelectTheNeighbouringCell) {
    // The middle cell of the second row continues a vertical merge.
    Editor editor =
        editor_of(table(row(cell(para("a")) + merged(R"(<w:vMerge w:val="restart"/>)", "bee") + cell(para("c"))) +
                        row(cell(para("d")) + merged("<w:vMerge/>", "") + cell(para("e")))));
    // The numbers are the table's block, the row, the cell, the paragraph in the cell and the
    // character offset, so this caret stands after the "a".
    put_caret(editor, cell_place(0, 0, 0, 0, 1));
    editor.tab_in_table(true);
    // Tab selects the whole text of the cell it reaches: "bee" has three characters, hence offsets
    // 0 to 3.
    EXPECT_EQ(editor.selection(), (Selection{cell_place(0, 0, 1, 0, 0), cell_place(0, 0, 1, 0, 3)}));
    editor.tab_in_table(false);
    EXPECT_EQ(editor.selection(), (Selection{cell_place(0, 0, 0, 0, 0), cell_place(0, 0, 0, 0, 1)}));

    // From the first cell of the second row, Tab has to pass over cell 1, which continues the
    // merge, and land in cell 2.
    put_caret(editor, cell_place(0, 1, 0, 0, 0));
    editor.tab_in_table(true);
    EXPECT_EQ(editor.selection()->focus.cell, (CellRef{0, 1, 2}));

    // Shift+Tab in the first cell, and Tab outside a table: nothing.
    put_caret(editor, cell_place(0, 0, 0, 0, 0));
    editor.tab_in_table(false);
    EXPECT_EQ(editor.selection(), (Selection{cell_place(0, 0, 0, 0, 0), cell_place(0, 0, 0, 0, 0)}));
    // Moving between cells is no edit, so the four key presses above leave no undo step and the
    // revision at 0.
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_EQ(editor.revision(), 0u);
}

TEST(TableCommands, TabInTheLastCellAddsARowAsOneStep) {
    Editor editor = editor_of(table(row(cell(para("a")) + cell(para("b"))) + row(cell(para("c")) + cell(para("d")))) +
                              para("after"));
    // The range is block 0, from row 0, cell 0 to row 1, cell 1, the whole table. It is planted
    // directly to check that adding a row clears it.
    test::EditorInternals::cell_range(editor) = CellRangeSelection{0, 0, 0, 1, 1};
    put_caret(editor, cell_place(0, 1, 1, 0, 1));
    editor.tab_in_table(true);

    EXPECT_EQ(editor.undo_stack().size(), 1u);
    EXPECT_FALSE(editor.cell_range());
    const docx::Table& grown = table_of(editor, 0);
    ASSERT_EQ(grown.rows.size(), 3u);
    EXPECT_EQ(table_row_cell_counts(grown.rows), (std::vector<std::size_t>{2, 2, 2}));
    EXPECT_EQ(editor.selection(), (Selection{cell_place(0, 2, 0, 0, 0), cell_place(0, 2, 0, 0, 0)}));
    // The table's text joins its cells with tabs. Six cells make five tabs, and the two new empty
    // cells account for the pair at the end.
    EXPECT_EQ(editor.document().body.blocks[0]->element()->text, "a\tb\tc\td\t\t");
    EXPECT_EQ(count_of(editor.document().body.to_xml(), "<w:tr>"), 3u);
    EXPECT_TRUE(editor.document().body.blocks[1]->paragraph());

    // Typing goes into the new cell, and undo takes the row away.
    CellBody new_cell = WritableDocument::body_at(editor, editor.selection()->focus.cell);
    ASSERT_TRUE(new_cell);
    // The text goes straight into the cell's body and not through an editor command, so the single
    // undo below still takes back the added row.
    ASSERT_TRUE(new_cell->insert_text(0, 0, "new"));
    EXPECT_NE(editor.document().body.to_xml().find("new</w:t>"), std::string::npos);
    editor.undo();
    EXPECT_EQ(table_of(editor, 0).rows.size(), 2u);
    EXPECT_EQ(count_of(editor.document().body.to_xml(), "<w:tr>"), 2u);
}

TEST(TableCommands, DeletingATablePutsTheCaretNearby) {
    const std::string small = table(row(cell(para("t"))));
    struct Case {
        std::string content;
        std::size_t table;
        // Where the caret should end up. Each case has to give it, because the loop dereferences
        // it without a check.
        std::optional<Place> caret;
    };
    // The caret prefers the start of the block that follows the table, which takes over the
    // table's index. With nothing after it, the caret goes to the end of the paragraph before,
    // offset 6 in "before". When a table follows, the caret goes into its first cell.
    const std::vector<Case> cases = {
        {para("before") + small + para("after"), 1, body_place(1, 0)},
        {para("before") + small, 1, body_place(0, 6)},
        {small + table(row(cell(para("next")))), 0, cell_place(0, 0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        Editor editor = editor_of(c.content);
        put_caret(editor, cell_place(c.table, 0, 0, 0, 0));
        const std::size_t blocks = editor.document().body.blocks.size();
        editor.delete_table();
        EXPECT_EQ(editor.document().body.blocks.size(), blocks - 1) << c.content;
        EXPECT_EQ(editor.selection(), (Selection{*c.caret, *c.caret})) << c.content;
        EXPECT_EQ(count_of(editor.document().body.to_xml(), "<w:tbl>"), count_of(c.content, "<w:tbl>") - 1)
            << c.content;
        EXPECT_EQ(editor.undo_stack().size(), 1u);
        editor.undo();
        EXPECT_EQ(editor.document().body.blocks.size(), blocks);
    }

    // The range selection's table goes even with the caret outside it.
    Editor ranged = editor_of(para("x") + small);
    put_caret(ranged, body_place(0, 0));
    // The caret is in the paragraph at block 0 while the range names the table at block 1, so the
    // range has to win.
    test::EditorInternals::cell_range(ranged) = CellRangeSelection{1, 0, 0, 0, 0};
    ranged.delete_table();
    EXPECT_EQ(ranged.document().body.blocks.size(), 1u);
    EXPECT_FALSE(ranged.cell_range());
}

TEST(TableCommands, TheOnlyBlockIsNotDeleted) {
    Editor editor = editor_of(table(row(cell(para("only")))));
    put_caret(editor, cell_place(0, 0, 0, 0, 0));
    // Deleting the sole block is refused: the message is set, and the block count, undo stack and
    // revision stay as they were.
    editor.delete_table();
    EXPECT_EQ(editor.status_message(), "A document needs something in it besides this table.");
    EXPECT_EQ(editor.document().body.blocks.size(), 1u);
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_EQ(editor.revision(), 0u);
}

TEST(TableCommands, SelectingARowColumnCellAndTable) {
    // The middle row's first cell spans grid columns 0 and 1.
    Editor editor = editor_of(table(row(cell(para("a")) + cell(para("b")) + cell(para("c"))) +
                                    row(merged(R"(<w:gridSpan w:val="2"/>)", "wide") + cell(para("e"))) +
                                    row(cell(para("f")) + cell(para("g")) + cell(para("h")))));
    // Pairs of row and cell index. Grid column 1 is cell 1 in the outer rows, but in the middle
    // row it lies under the wide cell, which is cell 0.
    const std::vector<std::pair<std::size_t, std::size_t>> column = {{0, 1}, {1, 0}, {2, 1}};
    GridColumnCells walk(table_of(editor, 0).rows, 0, 3, 1);
    std::vector<std::pair<std::size_t, std::size_t>> walked;
    while (auto next = walk.next()) walked.push_back(*next);
    EXPECT_EQ(walked, column);

    struct Case {
        TablePart part;
        CellRangeSelection range;
    };
    // A range holds just its two corners, as block, first row, first cell, last row, last cell.
    // The column case therefore runs from cell 1 of row 0 to cell 1 of row 2, and the wide cell's
    // different index does not appear in it.
    const std::vector<Case> cases = {
        {TablePart::Column, {0, 0, 1, 2, 1}},
        {TablePart::Row, {0, 0, 0, 0, 2}},
        {TablePart::Table, {0, 0, 0, 2, 2}},
    };
    for (const Case& c : cases) {
        // Without the reset, a range left by the case before could pass for the result of this
        // one.
        test::EditorInternals::cell_range(editor).reset();
        put_caret(editor, cell_place(0, 0, 1, 0, 0));
        editor.select_table_part(c.part);
        EXPECT_EQ(editor.cell_range(), c.range) << static_cast<int>(c.part);
    }
    // The last case left a range over the whole table, so this also shows that selecting a cell
    // drops the range and selects the cell's text instead.
    editor.select_table_part(TablePart::Cell);
    EXPECT_FALSE(editor.cell_range());
    EXPECT_EQ(editor.selection(), (Selection{cell_place(0, 0, 1, 0, 0), cell_place(0, 0, 1, 0, 1)}));
    EXPECT_TRUE(editor.undo_stack().empty());
}

TEST(TableCommands, SelectingASingleCellRowSelectsItsText) {
    Editor editor = editor_of(para("x") + table(row(cell(para("one")))));
    put_caret(editor, cell_place(1, 0, 0, 0, 1));
    // A row of one cell gives no cell range. Its text is selected as an ordinary selection,
    // offsets 0 to 3 of "one".
    editor.select_table_part(TablePart::Row);
    EXPECT_FALSE(editor.cell_range());
    EXPECT_EQ(editor.selection(), (Selection{cell_place(1, 0, 0, 0, 0), cell_place(1, 0, 0, 0, 3)}));

    // Outside a table nothing happens.
    put_caret(editor, body_place(0, 0));
    editor.select_table_part(TablePart::Table);
    EXPECT_FALSE(editor.cell_range());
}

}  // namespace
}  // namespace voru
