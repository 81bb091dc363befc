/*
 * Tests marking index entries, inserting an index and rebuilding it. Bodies are built from XML
 * snippets, and marked_text shows hidden fields in brackets so that the exact place of a mark can
 * be compared. Several tests depend on block positions: inserting an index shifts the blocks
 * behind it, and a page list given afterwards must match the new order.
 */
#include "voru/editor/references/generated_tables/index_commands.hpp"

#include "docx/sections/page_setup.hpp"
#include "docx/xml/fragments.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/editor/tests/reference_commands_test_support.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::cell_place;
using test::count;
using test::editor_of;
using test::field_paragraph;
using test::marked_text;
using test::para;
using test::row;
using test::table;

TEST(MarkIndexEntry, MarkAllTakesTheFirstWholeWordOfEachBodyParagraph) {
    Editor editor = editor_of(para("Paris, the capital") + para("Parisian paris") + para("Paris or Paris") +
                              table(row(cell(para("Paris")))));
    // The caret is in the paragraph that gets no mark: with `all` set, its place has no bearing on
    // the search.
    editor.set_caret(body_place(1, 0), false);
    mark_index_entry(editor, {.main = "  Paris "}, true);
    const docx::Body& body = editor.document().body;
    EXPECT_EQ(marked_text(body, 0), R"(Paris[XE "Paris"], the capital)");
    // Neither the longer word nor the lower-case one counts as a hit.
    EXPECT_EQ(marked_text(body, 1), "Parisian paris");
    EXPECT_EQ(marked_text(body, 2), R"(Paris[XE "Paris"] or Paris)");
    EXPECT_EQ(count(body.to_xml(), "XE \""), 2U);  // none in the table
    EXPECT_EQ(editor.status_message(), "2 entries marked.");
    // Both marks belong to one undo step, so the single undo below removes them together.
    EXPECT_EQ(editor.undo_stack().size(), 1U);

    editor.undo();
    EXPECT_EQ(count(editor.document().body.to_xml(), "XE"), 0U);
}

TEST(MarkIndexEntry, SingleMarkGoesAtTheSelectionEndAndTheCaretAfterIt) {
    Editor editor = editor_of(para("Lyon and Nice") + table(row(cell(para("Rome")))));
    editor.set_caret(body_place(0, 4), false);
    // Extends the selection backwards to 0; the mark must go to its end at 4 and not to the focus.
    editor.set_caret(body_place(0, 0), true);
    mark_index_entry(editor, {.main = "Lyon", .sub = "city", .bold = true}, false);
    // The subentry follows the main entry after a colon, and bold becomes \b.
    EXPECT_EQ(marked_text(editor.document().body, 0), R"(Lyon[XE "Lyon:city" \b] and Nice)");
    // The selection collapses to its old end. The field takes up no caret positions, so the offset
    // is 4 behind the mark as well.
    EXPECT_EQ(editor.selection(), (Selection{body_place(0, 4), body_place(0, 4)}));
    EXPECT_FALSE(editor.status_message());

    // In a cell the mark goes into the cell's own paragraph.
    editor.set_caret(cell_place(1, 0, 0, 0, 4), false);
    mark_index_entry(editor, {.main = "Rome"}, false);
    const std::string xml = editor.document().body.to_xml();
    EXPECT_EQ(count(xml, R"(XE "Rome")"), 1U);
    // The mark comes after the table's start tag, hence inside the cell.
    EXPECT_LT(xml.find("<w:tbl>"), xml.find(R"(XE "Rome)"));
    EXPECT_EQ(editor.selection()->focus, cell_place(1, 0, 0, 0, 4));
    EXPECT_EQ(editor.undo_stack().size(), 2U);
}

TEST(MarkIndexEntry, BlankEntryMarksNothingAndNoSelectionDoesNothing) {
    Editor editor = editor_of(para("Text"));
    // Without a selection the command returns before it opens a transaction, so there is neither
    // an undo step nor a message.
    editor.clear_selection();
    mark_index_entry(editor, {.main = "Text"}, true);
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_FALSE(editor.status_message());

    editor.set_caret(body_place(0, 0), false);
    mark_index_entry(editor, {.main = " \t"}, false);
    mark_index_entry(editor, {.main = ""}, true);
    EXPECT_EQ(count(editor.document().body.to_xml(), "XE"), 0U);
    // With a selection, a blank entry still commits, so both calls add a step; only the one with
    // `all` sets a message.
    EXPECT_EQ(editor.undo_stack().size(), 2U);
    EXPECT_EQ(editor.status_message(), "0 entries marked.");
}

TEST(InsertIndex, TwoColumnsWithoutHeadingsThenAnUpdateAddsThem) {
    Editor editor = editor_of(para("Pear") + para("Fig"));
    test::add_styles_part(test::EditorInternals::document(editor));
    editor.set_caret(body_place(0, 0), false);
    mark_index_entry(editor, {.main = "Pear"}, true);
    editor.set_caret(body_place(1, 0), false);
    mark_index_entry(editor, {.main = "Fig"}, true);
    editor.set_caret(body_place(1, 2), false);
    insert_index(editor, std::vector<std::uint32_t>{3, 4});

    const docx::Body& body = editor.document().body;
    // Pear, the end of its section, the index's two lines, then Fig, where the caret stays.
    ASSERT_EQ(body.blocks.size(), 5U);
    // Three blocks went in before Fig, so the caret's block 1 is now 4 and its offset is kept.
    EXPECT_EQ(editor.selection(), (Selection{body_place(4, 2), body_place(4, 2)}));
    std::string xml = body.to_xml();
    // The separator in \e is a tab. \h "A" asks for letter headings, but the fresh index has none
    // until the update below.
    EXPECT_NE(xml.find(R"(INDEX \e "	" \h "A" \c "2" \z "3081")"), std::string::npos);
    EXPECT_EQ(count(xml, R"(w:val="IndexHeading")"), 0U);
    const std::uint32_t width = docx::text_width_twips(body);
    // The page number's tab stop is at the right edge of one column: two columns share the text
    // width less one gap of 720. A width of 9026, for example, gives 4153.
    EXPECT_NE(xml.find("w:pos=\"" + std::to_string((width - 720) / 2) + "\""), std::string::npos);
    EXPECT_NE(xml.find(R"(<w:cols w:num="2" w:space="720"/>)"), std::string::npos);
    // A continuous section starts without a new page.
    EXPECT_EQ(count(xml, R"(<w:type w:val="continuous"/>)"), 2U);
    // Both marks have a page number, so nothing is left for a later field update.
    EXPECT_EQ(count(xml, "w:dirty"), 0U);
    EXPECT_TRUE(editor.unsaved_parts());
    EXPECT_TRUE(test::has_style(editor.document(), "Index1"));

    // The list follows the new block order: Pear is still block 0 and gets 3, Fig is now block 4
    // and gets 5.
    update_index(editor, std::vector<std::uint32_t>{3, 3, 3, 3, 5});
    xml = editor.document().body.to_xml();
    EXPECT_EQ(count(xml, R"(w:val="IndexHeading")"), 2U);
    // The letters F and P are the headings, joined to their entries because the text has no
    // paragraph breaks.
    EXPECT_NE(docx::xml_fragment_text(xml).find("FFig\t5PPear\t3"), std::string::npos);

    // The two steps are the update and the insertion; the marks made earlier stay.
    editor.undo();
    editor.undo();
    EXPECT_EQ(editor.document().body.blocks.size(), 2U);
    EXPECT_FALSE(test::has_style(editor.document(), "Index1"));
}

TEST(InsertIndex, AtTheEndOfAnEmptyBodyAnEmptyParagraphFollowsAndMissingPagesMarkItDirty) {
    Editor editor = editor_of("");
    insert_index(editor, {});
    EXPECT_EQ(docx::xml_fragment_text(editor.document().body.to_xml()), "No index entries found.");
    ASSERT_FALSE(editor.document().body.blocks.empty());
    // An index must not be the last thing in the body, so an empty paragraph is put behind it.
    EXPECT_EQ(editor.document().body.block_xml(editor.document().body.blocks.size() - 1), "<w:p></w:p>");

    Editor marked = editor_of(para("Pear"));
    marked.set_caret(body_place(0, 0), false);
    mark_index_entry(marked, {.main = "Pear"}, false);
    insert_index(marked, {});  // block 0 has no page
    // The dirty flag asks the application that opens the file to update the field, as the entry's
    // page is unknown.
    EXPECT_EQ(count(marked.document().body.to_xml(), R"(w:fldCharType="begin" w:dirty="true")"), 1U);
}

TEST(UpdateIndex, ColumnWidthAndSeparatorFollowTheFieldsOwnSwitches) {
    const std::string mark = "<w:p><w:r><w:t>Pear</w:t></w:r>" + docx::xe_field_xml({.main = "Pear"}) + "</w:p>";
    Editor editor =
        editor_of(field_paragraph(R"(INDEX \e "	" \c "3")") + field_paragraph(R"(INDEX \e "	" \c "+7")") +
                  field_paragraph(R"(INDEX \c "2")") + field_paragraph(R"(INDEX \e "	" \c "x")") + mark);
    const std::uint32_t width = docx::text_width_twips(editor.document().body);
    // The only mark is in block 4, so every index shows page 9.
    update_index(editor, std::vector<std::uint32_t>{1, 1, 1, 1, 9});
    const docx::Body& body = editor.document().body;
    const auto tab = [](std::uint32_t pos) { return "w:pos=\"" + std::to_string(pos) + "\""; };
    // Three columns have two gaps of 720, so 1440 is taken off before dividing.
    EXPECT_NE(body.block_xml(0).find(tab((width - 1440) / 3)), std::string::npos);
    // "+7" is read as a number but limited to four columns, which have three gaps: 2160.
    EXPECT_NE(body.block_xml(1).find(tab((width - 2160) / 4)), std::string::npos);
    // Without \e the page follows a comma and a space.
    EXPECT_EQ(docx::xml_fragment_text(body.block_xml(2)), "Pear, 9");
    // A count that is no number gives a single column, with the tab at the full text width.
    EXPECT_NE(body.block_xml(3).find(tab(width)), std::string::npos);
    EXPECT_FALSE(editor.status_message());

    // The TOC field is there to show that another kind of field isn't taken for an index.
    Editor none = editor_of(para("Text") + field_paragraph(R"(TOC \o "1-3")"));
    update_index(none, {});
    EXPECT_EQ(none.status_message(), "There is no index to update.");
}

TEST(InsertIndex, PageNumbersComeFromThePrintLayout) {
    test::WebViewSession web;
    Editor editor = editor_of(para("Pear") + test::page_break_para("Fig"));
    // No caret is set first: marking uses the selection the new editor starts with.
    mark_index_entry(editor, {.main = "Pear"}, true);
    mark_index_entry(editor, {.main = "Fig"}, true);
    editor.set_caret(body_place(0, 0), false);
    insert_index(editor, web.session);
    // The index goes in before block 0, sorted by entry and not by page.
    EXPECT_EQ(docx::xml_fragment_text(editor.document().body.to_xml()), "Fig\t2Pear\t1PearFig");
}

TEST(IndexCommands, RefusedWhileEditingIsRestricted) {
    Editor editor = editor_of(para("Pear"), R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)");
    editor.set_caret(body_place(0, 4), false);
    mark_index_entry(editor, {.main = "Pear"}, false);
    insert_index(editor, {});
    update_index(editor, {});
    EXPECT_EQ(editor.document().body.to_xml().find("XE"), std::string::npos);
    EXPECT_EQ(editor.document().body.blocks.size(), 1U);
    // All three commands must stop before anything is committed.
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_EQ(editor.status_message(), "Editing is restricted in this document.");
}

}  // namespace
}  // namespace voru
