// Tables turned into paragraphs and back: the lines each separator makes, the table
// the lines make, the round trip, what other blocks in the way keep, and refusals.

#include "docx/tables/table_convert.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/editor/tables/frame/table_edit_frame.hpp"
#include "voru/editor/tables/table_text_conversion.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;
using test::para;
using test::tc;

// `block` must be the index of a table block: table_xml gives an empty string for other blocks,
// and the result here is dereferenced without a check.
docx::CellTexts texts_of(const Editor& editor, std::size_t block) {
    return *docx::table_cell_texts(test::table_xml(editor, block));
}

// The paragraph after the table shows up as the last text in each case, so the lines are seen to
// take the table's place in front of it.
TEST(TableTextConversion, RowsBecomeLinesJoinedBySeparator) {
    const std::string two_by_two = test::grid_table(2, test::row(tc("", "a") + tc("", "b")) + test::row(tc("", "c") + tc("", "d")));
    struct Case {
        std::string table;
        char separator;
        std::vector<std::string> texts;  // the body's blocks afterwards
    };
    const Case cases[] = {
        {two_by_two, ',', {"a,b", "c,d", "after"}},
        {two_by_two, '\t', {"a\tb", "c\td", "after"}},
        // A cell's paragraphs are joined by a blank.
        {test::grid_table(1, test::row("<w:tc>" + para("p") + para("q") + "</w:tc>")), ';', {"p q", "after"}},
        // An empty row is an empty paragraph, or its separators alone.
        {test::grid_table(1, test::row(tc("", "")) + test::row(tc("", "x"))), ',', {"", "x", "after"}},
        {test::grid_table(3, test::row(tc("", "") + tc("", "") + tc("", ""))), ';', {";;", "after"}},
    };
    for (const Case& c : cases) {
        Editor editor = test::table_editor(c.table);
        // The caret in one cell is enough: the whole table is converted.
        test::target_cells(editor, {0, 0});
        convert_table_to_text(editor, c.separator);
        EXPECT_EQ(test::texts(editor), c.texts);
        // The table is gone, so the caret has to leave its cell: it lands at the start of the
        // first line, and no cell range may remain.
        EXPECT_EQ(editor.selection(), (Selection{body_place(0, 0), body_place(0, 0)}));
        EXPECT_FALSE(editor.cell_range());
        EXPECT_EQ(editor.undo_stack().size(), 1u);
    }
    // Tabs are written as tab elements: the text keeps them through a save.
    Editor editor = test::table_editor(two_by_two);
    // A cell range this time, with its anchor after its focus, to show that a backward range
    // converts as well.
    test::target_cells(editor, {1, 1}, docx::CellPos{0, 0});
    convert_table_to_text(editor, '\t');
    const std::string saved = test::saved_main_part(editor);
    EXPECT_TRUE(saved.contains("<w:t>a</w:t><w:tab/><w:t>b</w:t>")) << saved;
}

TEST(TableTextConversion, TextToTableAndBackGivesTheSameCells) {
    // Empty cells stand at the end of row 0 and the start of row 1. With a comma these rows become
    // "one,2," and ",five six,7.5", so a separator at either end of a line must still yield an
    // empty cell. No text holds one of the three separators, which would split it into more cells
    // on the way back.
    const docx::CellTexts cells{{"one", "2", ""}, {"", "five six", "7.5"}, {"x", "y", "z"}};
    for (const char separator : {'\t', ',', ';'}) {
        std::string rows;
        for (const auto& row : cells) rows += test::row(tc("", row[0]) + tc("", row[1]) + tc("", row[2]));
        Editor editor = test::table_editor(test::grid_table(3, rows));
        test::target_cells(editor, {2, 1});
        convert_table_to_text(editor, separator);
        // Starts inside the first line and ends at the very start of the third. Lines touched only
        // in part are still converted whole, or the cells would not match.
        test::select(editor, body_place(0, 1), body_place(2, 0));
        convert_text_to_table(editor, separator);
        EXPECT_EQ(texts_of(editor, 0), cells) << int(separator);
        EXPECT_EQ(editor.selection()->focus, (Place{CellRef{0, 0, 0}, {0, 0}}));
        // Block 0 is the new table and block 1 an empty paragraph that now follows it, which moves
        // "after" to block 2.
        EXPECT_EQ(test::texts(editor).at(1), "");
        EXPECT_EQ(test::texts(editor).at(2), "after");
        // Each conversion is one undo step, so two undos lead back to the first table.
        EXPECT_EQ(editor.undo_stack().size(), 2u);
        editor.undo();
        editor.undo();
        EXPECT_EQ(texts_of(editor, 0), cells);
    }
}

TEST(TableTextConversion, LinesBecomeRowsFilledOutWithEmptyCells) {
    Editor editor = test::editor_of(para("x;y") + para("z") + "<w:p/>" + para("end"));
    // The selection runs backward, from the empty third paragraph up into the first; the rows
    // still come out in document order.
    test::select(editor, body_place(2, 0), body_place(0, 1));
    convert_text_to_table(editor, ';');
    EXPECT_EQ(texts_of(editor, 0), (docx::CellTexts{{"x", "y"}, {"z", ""}, {"", ""}}));
    // The longest line, "x;y", sets two columns, and 9026 twips shared between them give 4513
    // each. The shorter lines "z" and "" are filled out to two cells.
    EXPECT_TRUE(test::table_xml(editor).contains(R"(<w:gridCol w:w="4513"/>)"));
    ASSERT_EQ(test::texts(editor).size(), 3u);
    EXPECT_EQ(test::texts(editor)[1], "");
    EXPECT_EQ(test::texts(editor)[2], "end");
    EXPECT_EQ(editor.selection()->focus, (Place{CellRef{0, 0, 0}, {0, 0}}));
    EXPECT_EQ(editor.undo_stack().size(), 1u);
}

// Blocks in the selected range that are no paragraphs stay, after the new table; a
// section break of a converted paragraph moves to the paragraph after the table.
TEST(TableTextConversion, OtherBlocksAndSectionBreaksSurvive) {
    // A w:sectPr inside a paragraph's properties ends a section there. If it were lost with the
    // paragraph, the text before it would fall into the next section.
    const std::string section_break = R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr>)";
    const std::string kept = test::grid_table(1, test::row(tc("", "kept")));
    Editor editor = test::editor_of(para("a,b") + kept + "<w:p><w:pPr>" + section_break +
                                    "</w:pPr><w:r><w:t>c</w:t></w:r></w:p>" + para("end"));
    test::select(editor, body_place(0, 0), body_place(2, 1));
    convert_text_to_table(editor, ',');
    // The paragraphs on either side of the kept table become rows of one new table.
    EXPECT_EQ(texts_of(editor, 0), (docx::CellTexts{{"a", "b"}, {"c", ""}}));
    EXPECT_TRUE(test::paragraph(editor, 1).ppr.contains(section_break)) << test::paragraph(editor, 1).ppr;
    EXPECT_EQ(texts_of(editor, 2), (docx::CellTexts{{"kept"}}));
    EXPECT_EQ(test::texts(editor).back(), "end");
    // In order: the new table, the paragraph that now holds the section break, the kept table and
    // "end".
    EXPECT_EQ(editor.document().body.blocks.size(), 4u);
}

TEST(TableTextConversion, RefusalsLeaveTheDocumentAlone) {
    const std::string table = test::grid_table(1, test::row(tc("", "a")));
    struct Case {
        std::string name;
        std::optional<Selection> selection;
        // Picks the command under test: true for table to text, false for text to table.
        bool to_text;
        std::optional<std::string> status;
    };
    // The first cell of the table, which is block 1 in the document built below.
    const Place in_cell{CellRef{1, 0, 0}, {0, 0}};
    const Case cases[] = {
        {"to text outside a table", Selection{body_place(0, 0), body_place(0, 0)}, true, "Put the caret in a table first."},
        {"to table from a cell", Selection{in_cell, in_cell}, false, "Select the paragraphs to put in a table."},
        {"to table without a selection", std::nullopt, false, "Select the paragraphs to put in a table."},
    };
    for (const Case& c : cases) {
        Editor editor = test::editor_of(para("p") + table + para("after"));
        // The case without a selection clears it explicitly, so it does not depend on what a new
        // editor starts with.
        if (c.selection)
            editor.select_exactly(*c.selection);
        else
            editor.clear_selection();
        if (c.to_text)
            convert_table_to_text(editor, ',');
        else
            convert_text_to_table(editor, ',');
        EXPECT_EQ(editor.status_message(), c.status) << c.name;
        // A refused command must not leave an empty undo step behind either.
        EXPECT_TRUE(editor.undo_stack().empty()) << c.name;
        EXPECT_EQ(test::texts(editor).at(0), "p") << c.name;
    }
}

}  // namespace
}  // namespace voru
