// The edit frame around every table command: the target, the undo step, the caret,
// refusals; and the table split, which replaces its block by two tables.

#include "voru/editor/core/protection.hpp"
#include "voru/editor/tables/formula_result.hpp"
#include "voru/editor/tables/table_editing.hpp"
#include "voru/editor/tables/frame/table_target.hpp"
#include "voru/editor/tables/table_text_conversion.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"
#include "voru/editor/tables/tests/table_operations.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using docx::CellPos;
using test::grid_shape;
using test::table_fixture;

// Empty without a selection, with one that spans text, and with a caret outside any table, so
// comparing it with a cell fails in all three cases.
std::optional<CellRef> caret_cell(const Editor& editor) {
    return editor.selection() && editor.selection()->collapsed() ? editor.selection()->focus.cell : std::nullopt;
}

TEST(TableEditFrame, TargetCornersInRowThenCellOrder) {
    Editor editor = test::table_editor(table_fixture("regular").table);
    // The focus lies in an earlier row but at a higher cell index, so the corners swap as whole
    // positions: (1, 4) comes before (2, 0). Ordering rows and cells separately would give (1, 0)
    // and (2, 4). Cell 4 is past the end of a three-cell row and is passed on unclamped, so a
    // command has to check the index itself.
    test::target_cells(editor, {2, 0}, CellPos{1, 4});
    const std::optional<TableTarget> target = table_target(editor);
    ASSERT_TRUE(target);
    EXPECT_EQ(std::tuple(target->start_row, target->start_cell, target->end_row, target->end_cell),
              std::tuple(1U, 4U, 2U, 0U));
    editor.select(Selection{test::body_place(1, 0), test::body_place(1, 0)});
    EXPECT_FALSE(table_target(editor));
}

TEST(TableEditFrame, CaretGoesToTheCellTheEditNames) {
    struct Case {
        test::TableOperation command;
        CellPos anchor;
        std::optional<CellPos> focus;
        // Block, row and cell, in that order. The block is 0 throughout because the table opens
        // the document.
        CellRef caret;
    };
    // An inserted row or column takes the caret: above row 2 the new row becomes row 2, and right
    // of cell 2 the new cell is 3. After the last column is deleted the caret falls back from cell
    // 2 to cell 1, and after a merge it is in the merged cell, whichever corner the range was
    // anchored at.
    const Case cases[] = {
        {test::kInsertRowAbove, {2, 1}, {}, {0, 2, 1}},
        {test::kInsertRowBelow, {2, 1}, CellPos{1, 0}, {0, 2, 0}},
        {test::kInsertColumnRight, {0, 2}, {}, {0, 0, 3}},
        {test::kInsertColumnLeft, {1, 1}, {}, {0, 1, 1}},
        // The deleted rows were the last: the caret goes to the new last row.
        {test::kDeleteRow, {2, 2}, {}, {0, 1, 2}},
        {test::kDeleteColumn, {0, 2}, {}, {0, 0, 1}},
        {test::kMerge, {1, 1}, CellPos{0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.name);
        Editor editor = test::table_editor(table_fixture("regular").table);
        test::target_cells(editor, c.anchor, c.focus);
        c.command.run(editor);
        // Passes when there is no message or an empty one. The streamed dereference is evaluated
        // only on failure, when a message must exist.
        EXPECT_FALSE(editor.status_message().value_or("").size()) << *editor.status_message();
        EXPECT_FALSE(editor.cell_range());
        EXPECT_EQ(caret_cell(editor), c.caret);
    }
}

// A row left without cells holds no caret: it goes to the nearest row that has one.
TEST(TableEditFrame, CaretSkipsRowsLeftWithoutCells) {
    const std::string table = test::grid_table(2, test::row(test::tc("", "a") + test::tc("", "b")) +
                                                      test::row(test::tc("<w:gridSpan w:val=\"2\"/>", "wide")) +
                                                      test::row(test::tc("", "c")));
    Editor editor = test::table_editor(table);
    test::target_cells(editor, {2, 0});
    delete_table_column(editor);
    // Grid column 0 goes from each row: the first keeps "b", the spanning cell shrinks to one
    // column, and the last row loses its only cell, which is why the shape ends in a bar. Row 1 is
    // then the nearest row with a cell.
    EXPECT_EQ(grid_shape(test::table_xml(editor)), "0|0|") << test::table_xml(editor);
    EXPECT_EQ(caret_cell(editor), (CellRef{0, 1, 0}));

    // Every row left empty: the caret goes past the table.
    const std::string single = test::grid_table(2, test::row(test::tc("", "a")) + test::row(test::tc("", "b")));
    Editor lone = test::table_editor(single);
    test::target_cells(lone, {1, 0});
    delete_table_column(lone);
    EXPECT_EQ(grid_shape(test::table_xml(lone)), "|");
    EXPECT_EQ(lone.selection()->focus, test::body_place(1, 0));
}

TEST(TableEditFrame, RefusalsAndUnchangedTablesTakeNoStep) {
    Editor editor = test::table_editor(table_fixture("regular").table);
    editor.select_exactly(Selection{test::body_place(1, 0), test::body_place(1, 0)});
    insert_table_row_below(editor);
    EXPECT_EQ(editor.status_message(), "Put the caret in a table first.");
    EXPECT_TRUE(editor.undo_stack().empty());

    // No row has a height: distributing them changes nothing, and the range stays.
    editor.clear_status();
    test::target_cells(editor, {0, 0}, CellPos{1, 1});
    // Copied before the command runs, so that the range can be compared afterwards. An edit that
    // changes the table drops the range, but one that changes nothing must leave it alone.
    const CellRangeSelection range = *editor.cell_range();
    distribute_table_rows(editor);
    EXPECT_FALSE(editor.status_message());
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_EQ(editor.cell_range(), range);
}

TEST(TableEditFrame, ARestrictedDocumentRefusesTableEdits) {
    Editor editor = test::table_editor(table_fixture("regular").table);
    set_document_protection(editor, docx::DocumentProtection::ReadOnly);
    const std::string before = test::table_xml(editor);
    // Counted after the protection is set, so the test holds whether or not setting it takes an
    // undo step itself.
    const std::size_t steps = editor.undo_stack().size();
    test::target_cells(editor, {1, 1});
    delete_table_row(editor);
    split_table(editor);
    sort_table_rows(editor, 0, true, false);
    set_table_cell_margins(editor, {1, 1, 1, 1});
    insert_formula_result(editor, "=COUNT(ABOVE)");
    convert_table_to_text(editor, ',');
    // Converting text needs a selection in ordinary text, so it moves from the table to the
    // paragraph after it.
    test::select(editor, test::body_place(1, 0), test::body_place(1, 5));
    convert_text_to_table(editor, ',');
    EXPECT_EQ(test::table_xml(editor), before);
    // The table's text alone would not show everything: splitting the table or turning the
    // paragraph into one would show in the blocks.
    EXPECT_EQ(editor.document().body.blocks.size(), 2U);
    EXPECT_EQ(editor.undo_stack().size(), steps);
    EXPECT_TRUE(editor.status_message());
}

TEST(TableEditFrame, OneUndoStepBringsTheTableBack) {
    Editor editor = test::table_editor(table_fixture("merged").table);
    const std::string before = editor.document().body.to_xml();
    // Row 1 holds the first cell of the merge down column 0, so deleting it also changes the row
    // below, which takes the merge over. Both changes have to come back in the one undo.
    test::target_cells(editor, {1, 1});
    delete_table_row(editor);
    ASSERT_EQ(editor.undo_stack().size(), 1U);
    editor.undo();
    EXPECT_EQ(editor.document().body.to_xml(), before);
    EXPECT_EQ(test::table_xml(editor), table_fixture("merged").table);
}

TEST(TableEditFrame, CellAlignmentAndHeaderRow) {
    const std::string table = test::grid_table(
        2, test::row(test::tc(R"(<w:tcW w:w="500" w:type="dxa"/><w:vAlign w:val="center"/>)", "a") + test::tc("", "b")));
    Editor editor = test::table_editor(table);
    test::target_cells(editor, {0, 0});
    // Top is written by removing the alignment element, not by storing "top". The cell's width
    // beside it must survive.
    set_cell_vertical_alignment(editor, "top");
    EXPECT_TRUE(test::table_xml(editor).contains(R"(<w:tcPr><w:tcW w:w="500" w:type="dxa"/></w:tcPr>)"));
    EXPECT_EQ(editor.undo_stack().size(), 1U);

    test::target_cells(editor, {0, 0}, CellPos{0, 1});
    // The range covers a cell that already has properties and one made without them. The first
    // gains the alignment after its width, the second gets properties that hold nothing else.
    set_cell_vertical_alignment(editor, "bottom");
    const std::string bottom = test::table_xml(editor);
    EXPECT_TRUE(bottom.contains(R"(<w:tcW w:w="500" w:type="dxa"/><w:vAlign w:val="bottom"/>)")) << bottom;
    EXPECT_TRUE(bottom.contains(R"(<w:tc><w:tcPr><w:vAlign w:val="bottom"/></w:tcPr>)")) << bottom;

    toggle_repeat_header_row(editor);
    EXPECT_TRUE(test::table_xml(editor).contains("<w:tblHeader/>"));
    toggle_repeat_header_row(editor);
    // Searched without the angle brackets, so a header mark that is kept but switched off by an
    // attribute would fail too.
    EXPECT_FALSE(test::table_xml(editor).contains("w:tblHeader"));
}

TEST(TableSplit, TwoTablesWithAParagraphBetween) {
    std::string rows;
    for (int r = 0; r < 5; ++r) rows += test::row(test::tc("", "r" + std::to_string(r)) + test::tc("", ""));
    Editor editor = test::table_editor(test::grid_table(2, rows));
    // Splitting at row 0 would leave the first table without rows, so it is refused before
    // anything changes.
    test::target_cells(editor, {0, 1});
    split_table(editor);
    EXPECT_EQ(editor.status_message(), "Choose a row below the first to split the table at.");
    EXPECT_TRUE(editor.undo_stack().empty());

    editor.clear_status();
    test::target_cells(editor, {2, 1});
    split_table(editor);
    EXPECT_FALSE(editor.status_message());
    // The row with the caret opens the second table: r0 and r1 stay, r2 to r4 move. The blocks are
    // then table, paragraph, table and the paragraph that closed the document. An assertion,
    // because the lines below index into them.
    ASSERT_EQ(editor.document().body.blocks.size(), 4U);
    EXPECT_EQ(test::cell_texts(test::table_xml(editor, 0)), (std::vector<std::string>{"r0", "", "r1", ""}));
    EXPECT_EQ(test::cell_texts(test::table_xml(editor, 2)), (std::vector<std::string>{"r2", "", "r3", "", "r4", ""}));
    EXPECT_TRUE(editor.document().body.blocks[1]->paragraph());
    EXPECT_EQ(editor.selection(), (Selection{test::body_place(1, 0), test::body_place(1, 0)}));
    EXPECT_EQ(editor.undo_stack().size(), 1U);
}

}  // namespace
}  // namespace voru
