/*
 * Checks new tables at three levels: the markup built for them, the edit that puts one into a
 * document, and the drop-down that starts that edit from two counts. The markup tests parse the
 * string back, the edit tests place a caret and then look at the blocks, selection, revision and
 * undo, and the drop-down tests run headless frames with a simulated pointer. Those last ones must
 * draw the body before they click, since an item's place is only known once it has been drawn.
 */
#include "voru/ribbon/galleries/insert_table_dropdown.hpp"

#include "docx/body/block_text.hpp"
#include "docx/body/table.hpp"
#include "docx/tables/new_table.hpp"
#include "docx/tables/table_grid.hpp"
#include "voru/editor/tables/insert_table.hpp"
#include "voru/ribbon/galleries/tests/gallery_harness.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace voru {
namespace {

using test::para;

// The reference points into the editor's own document, so it should be read before the next edit
// or undo. An index past the last block throws from at().
const docx::Table& table_at(const Editor& editor, std::size_t block) {
    const docx::ElementBlock* element = editor.document().body.blocks.at(block)->element();
    EXPECT_TRUE(element && element->table);
    return *element->table;
}

TEST(NewTable, MarkupIsBorderedFullWidthAndReadsBack) {
    EXPECT_EQ(docx::new_table_xml(1, 1, 9026),
              R"(<w:tbl><w:tblPr><w:tblW w:w="5000" w:type="pct"/><w:tblBorders>)"
              R"(<w:top w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
              R"(<w:left w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
              R"(<w:bottom w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
              R"(<w:right w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
              R"(<w:insideH w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
              R"(<w:insideV w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
              R"(</w:tblBorders><w:tblLook w:val="04A0" w:firstRow="1" w:lastRow="0" w:firstColumn="1" w:lastColumn="0" w:noHBand="0" w:noVBand="1"/></w:tblPr>)"
              R"(<w:tblGrid><w:gridCol w:w="9026"/></w:tblGrid>)"
              R"(<w:tr><w:tc><w:tcPr><w:tcW w:w="9026" w:type="dxa"/></w:tcPr><w:p/></w:tc></w:tr></w:tbl>)");
    // The sides cover the smallest table, the largest one allowed and two between. Every grid
    // column must keep the width passed in, here 100, whatever the side.
    for (const std::size_t side : {std::size_t{1}, std::size_t{2}, std::size_t{17}, docx::kMaxNewTableSide}) {
        SCOPED_TRACE(side);
        const std::string xml = docx::new_table_xml(side, side, 100);
        const std::optional<docx::Table> table = docx::Table::parse(xml);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->rows.size(), side);
        for (const docx::TableRow& row : table->rows) EXPECT_EQ(row.cells.size(), side);
        const auto grid = docx::TableGrid::parse(xml);
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->column_count(), side);
        EXPECT_EQ(grid->grid_widths, std::vector<std::int64_t>(side, 100));
    }
}

// Rows by columns on the test documents' A4 page with 1440-twip margins: 9026 twips of
// text width shared out in whole twips.
TEST(NewTable, ColumnsShareTheTextWidth) {
    struct Case {
        std::size_t rows, columns;
        std::size_t made_rows, made_columns;
        float width;
    };
    // Widths are rounded down and the rest is left over: 9026 / 3 gives 3008 with 2 twips spare,
    // and 9026 / 63 gives 143 with 17 spare. Counts outside 1 to 63 move to the nearer end, so 0
    // by 0 makes a single cell and 100 by 64 makes 63 by 63.
    const Case cases[] = {
        {2, 3, 2, 3, 3008}, {1, 1, 1, 1, 9026}, {0, 0, 1, 1, 9026}, {63, 63, 63, 63, 143}, {100, 64, 63, 63, 143},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        Editor editor = test::editor_of(para("only"));
        editor.select_exactly(Selection{test::body_place(0, 0), test::body_place(0, 0)});
        insert_new_table(editor, c.rows, c.columns);
        const docx::Table& table = table_at(editor, 1);
        EXPECT_EQ(table.rows.size(), c.made_rows);
        EXPECT_EQ(table.rows.at(0).cells.size(), c.made_columns);
        EXPECT_EQ(table.grid, std::vector<float>(c.made_columns, c.width));
        // The cell's own width has to agree with its grid column, so the same whole number is
        // looked for in the cell properties.
        EXPECT_NE(table.rows.at(0).cells.at(0).tcpr.find(
                      "<w:tcW w:w=\"" + std::to_string(static_cast<int>(c.width)) + "\" w:type=\"dxa\"/>"),
                  std::string::npos);
    }
}

TEST(NewTable, GoesAfterTheCaretBlockWithAParagraphAfterItWhenNeeded) {
    const std::string a_table = test::table(test::row(test::cell(para("cell"))));
    struct Case {
        const char* name;
        std::string content;
        Place caret;
        std::size_t at;  // where the new table goes
        std::size_t blocks;  // how many there are afterwards
    };
    // A paragraph is added only where the table would otherwise end the body or touch the next
    // table, which is why the first and third cases grow by two blocks and the others by one. A
    // caret inside a cell counts as being at the outer table's block, so the new table goes after
    // that table and not into the cell.
    const Case cases[] = {
        {"last paragraph", para("a") + para("b"), test::body_place(1, 0), 2, 4},
        {"paragraph before a paragraph", para("a") + para("b"), test::body_place(0, 1), 1, 3},
        {"paragraph before a table", para("a") + a_table + para("z"), test::body_place(0, 0), 1, 5},
        {"in a cell", para("a") + a_table + para("z"), test::cell_place(1, 0, 0, 0, 2), 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = test::editor_of(c.content);
        editor.select_exactly(Selection{c.caret, c.caret});
        const std::vector<std::string> before = test::texts(editor);
        const std::uint64_t revision = editor.revision();
        insert_new_table(editor, 2, 3);
        ASSERT_EQ(editor.document().body.blocks.size(), c.blocks);
        EXPECT_EQ(table_at(editor, c.at).rows.size(), 2U);
        const docx::Paragraph* after = editor.document().body.blocks.at(c.at + 1)->paragraph();
        ASSERT_NE(after, nullptr);
        // Two more blocks than before means that a paragraph came along with the table; it must be
        // empty and carry no attributes. With one more block, the paragraph after the table is one
        // that was already there.
        if (c.blocks - before.size() == 2) {
            EXPECT_TRUE(after->runs.empty());
            EXPECT_EQ(after->start_tag, "<w:p>");
        }
        // The caret ends up at the start of the new table's first cell, and the table and any
        // added paragraph count as one revision and one undo step.
        const Place first_cell = test::cell_place(c.at, 0, 0, 0, 0);
        EXPECT_EQ(editor.selection(), (Selection{first_cell, first_cell}));
        EXPECT_EQ(editor.revision(), revision + 1);
        EXPECT_EQ(editor.undo_stack().size(), 1U);
        editor.undo();
        EXPECT_EQ(test::texts(editor), before);
    }
}

TEST(NewTable, IsSavedAsBuiltAndReopens) {
    Editor editor = test::editor_of(para("a"));
    editor.select_exactly(Selection{test::body_place(0, 0), test::body_place(0, 0)});
    insert_new_table(editor, 2, 3);
    const std::string saved = test::saved_main_part(editor);
    // The columns are 3008 wide, a third of 9026 rounded down. The table must appear in the saved
    // part exactly as it was built, directly followed by the paragraph added because it ended the
    // body.
    const std::string expected_table = docx::new_table_xml(2, 3, 3008);
    EXPECT_NE(saved.find(expected_table + "<w:p></w:p>"), std::string::npos) << saved;
    const auto bytes = editor.save_to_bytes();
    ASSERT_TRUE(bytes);
    auto reopened = Editor::open(**bytes, std::nullopt, "again");
    ASSERT_TRUE(reopened);
    const docx::Table& table = table_at(*reopened, 1);
    EXPECT_EQ(table.rows.size(), 2U);
    EXPECT_EQ(table.rows[1].cells.size(), 3U);
}

TEST(InsertTableDropdown, InsertsTheCountsAndClosesWithoutACaretToo) {
    test::DropdownHarness h(para("a"));
    h.state.insert_table_rows = 4;
    h.state.insert_table_columns = 2;
    h.editor.select_exactly(Selection{test::body_place(0, 0), test::body_place(0, 0)});
    ImVec2 insert_at;
    const auto body = [&] {
        insert_table_dropdown(h.state, h.editor, h.acted);
        // The insert button is the last item the body draws, so the last item's corner is the
        // button's corner.
        insert_at = ImGui::GetItemRectMin();
    };
    // These frames fill in insert_at, which the click below reads before its own first frame runs.
    h.frame(body);
    h.frame(body);
    h.click(body, {insert_at.x + 10, insert_at.y + 10});
    EXPECT_TRUE(h.acted);
    EXPECT_EQ(table_at(h.editor, 1).rows.size(), 4U);
    EXPECT_EQ(table_at(h.editor, 1).rows[0].cells.size(), 2U);

    test::DropdownHarness none(para("a"));
    // Without a caret there is nowhere to insert: the choice still reports that it acted, but the
    // body keeps its one paragraph and the revision stays at 0.
    none.editor.clear_selection();
    const auto none_body = [&] {
        insert_table_dropdown(none.state, none.editor, none.acted);
        insert_at = ImGui::GetItemRectMin();
    };
    none.frame(none_body);
    none.click(none_body, {insert_at.x + 10, insert_at.y + 10});
    EXPECT_TRUE(none.acted);
    EXPECT_EQ(none.editor.document().body.blocks.size(), 1U);
    EXPECT_EQ(none.editor.revision(), 0U);
}

// The count fields take typed numbers and their - and + buttons; a drag across one, the
// way a drag field would count, leaves it as it was.
TEST(InsertTableDropdown, ADragOverACountChangesNothingAndItsPlusButtonSteps) {
    test::DropdownHarness h(para("a"));
    const auto body = [&] { insert_table_dropdown(h.state, h.editor, h.acted); };
    h.frame(body);
    // The first item the pointer finds going down the middle is the rows field.
    std::optional<ImVec2> field;
    for (float y = h.start.y; y < h.start.y + 80 && !field; y += 2) {
        h.frame(body, {h.start.x + 100, y});
        // HoveredId still holds the result of the frame just finished, and zero means that no item
        // was under the pointer.
        if (ImGui::GetCurrentContext()->HoveredId != 0) field = ImVec2{h.start.x + 100, y};
    }
    ASSERT_TRUE(field);
    const ImGuiID field_id = ImGui::GetCurrentContext()->HoveredId;
    h.frame(body, *field, true);
    // The button stays down while the pointer moves 40 pixels in ten frames; the frame after the
    // loop releases it there.
    for (float dx = 4; dx <= 40; dx += 4) h.frame(body, {field->x + dx, field->y}, true);
    h.frame(body, {field->x + 40, field->y});
    EXPECT_EQ(h.state.insert_table_rows, 2U) << "a drag changed the count";

    // Its + button is the last item at its right end.
    std::optional<ImVec2> plus;
    // The scan starts just inside the right edge of the 220 wide window and moves left, so the
    // first item that is not the field itself is the rightmost button of that row.
    for (float x = 216; x > field->x && !plus; x -= 2) {
        h.frame(body, {x, field->y});
        const ImGuiID hovered = ImGui::GetCurrentContext()->HoveredId;
        if (hovered != 0 && hovered != field_id) plus = ImVec2{x, field->y};
    }
    ASSERT_TRUE(plus);
    h.click(body, *plus);
    // One click takes the rows from 2 to 3, while the columns keep the 3 they started with.
    EXPECT_EQ(h.state.insert_table_rows, 3U);
    EXPECT_EQ(h.state.insert_table_columns, 3U);
}

}  // namespace
}  // namespace voru
