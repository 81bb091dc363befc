/*
 * Tests tables of figures, which are TOC fields that name a caption label, against bodies made of
 * fields and SEQ captions. The checks read the body's text without paragraph breaks, so an
 * expected string shows several entries and the start of the following text in one run. Page lists
 * are matched to blocks by position, and existing bookmarks must be reused.
 */
#include "voru/editor/references/generated_tables/figure_tables_commands.hpp"

#include "docx/fields/field_update.hpp"
#include "docx/xml/fragments.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/editor/tests/reference_commands_test_support.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace voru {
namespace {

using test::body_place;
using test::count;
using test::editor_of;
using test::para;

// The default result "old" stands for the content a rebuild has to replace.
std::string field_para(std::string_view instruction, std::string_view result = "old") {
    return "<w:p>" + docx::complex_field_xml(instruction, result, "", false) + "</w:p>";
}

// The number is 1 in each caption, so entries read "Map 1" or "Plan 1". `before` goes in front of
// the text, where a test can put a bookmark.
std::string caption(std::string_view identifier, std::string_view text, std::string_view before = "") {
    return "<w:p>" + std::string(before) + "<w:r><w:t xml:space=\"preserve\">" + std::string(text) + " </w:t></w:r>" +
           docx::complex_field_xml("SEQ " + std::string(identifier) + " \\* ARABIC", "1", "", false) + "</w:p>";
}

TEST(InsertTableOfFigures, ListsTheLabelsCaptionsWhateverTheirCase) {
    Editor editor =
        editor_of(para("Intro") + caption("figure", "Map") + caption("Table", "Costs") + caption("FIGURE", "Plan"));
    test::add_styles_part(test::EditorInternals::document(editor));
    editor.set_caret(body_place(0, 2), false);
    // Map is block 1 and Plan block 3, so they take the second and fourth page, 2 and 4.
    insert_table_of_figures(editor, "Figure", std::vector<std::uint32_t>{1, 2, 3, 4});
    const std::string xml = editor.document().body.to_xml();
    EXPECT_NE(xml.find(R"(TOC \h \z \c "Figure")"), std::string::npos);
    // The 22 characters cover both entries (7 and 8), "Intro" (5) and two letters of the first
    // caption, which shows that the table went in before the caret's block.
    EXPECT_EQ(docx::xml_fragment_text(xml).substr(0, 22), "Map 1\t2Plan 1\t4IntroMa");
    EXPECT_EQ(count(xml, "<w:bookmarkStart"), 2U);
    EXPECT_EQ(count(xml, " PAGEREF _Toc"), 2U);
    // Counted from the end, since the table's own size doesn't matter here: the caret is still in
    // Intro, the first of the four original blocks.
    EXPECT_EQ(editor.selection()->focus.pos.block, editor.document().body.blocks.size() - 4);
    EXPECT_TRUE(editor.unsaved_parts());
    EXPECT_TRUE(test::has_style(editor.document(), "TableofFigures"));

    // Undo must take back the added style as well as the body's changes.
    editor.undo();
    EXPECT_EQ(count(editor.document().body.to_xml(), "<w:bookmarkStart"), 0U);
    EXPECT_FALSE(test::has_style(editor.document(), "TableofFigures"));
}

TEST(InsertTableOfFigures, WithoutCaptionsThePlaceholderStandsInUntilAnUpdate) {
    Editor editor = editor_of(para("Text"));
    editor.set_caret(body_place(0, 0), false);
    insert_table_of_figures(editor, "Equation", {});
    // The missing captions are reported in the text itself and not by a status message.
    EXPECT_EQ(docx::xml_fragment_text(editor.document().body.to_xml()), "No table of figures entries found.Text");
    EXPECT_FALSE(editor.status_message());
}

TEST(UpdateTablesOfFigures, PageNumbersComeFromThePrintLayout) {
    test::WebViewSession web;
    Editor editor =
        editor_of(field_para(R"(TOC \c "Figure")") + test::page_break_para("Text") + caption("Figure", "Map"));
    update_tables_of_figures(editor, web.session);
    EXPECT_EQ(docx::xml_fragment_text(editor.document().body.to_xml()).substr(0, 7), "Map 1\t2");
}

TEST(UpdateTablesOfFigures, EveryTableOfEachLabelAndNoTableOfContents) {
    const std::string contents = field_para(R"(TOC \o "1-3" \h)", "contents");
    const std::string kept = R"(<w:bookmarkStart w:id="9" w:name="_Toc500"/><w:bookmarkEnd w:id="9"/>)";
    // Two tables name the same label in different case, one uses \a in place of \c, and the \o
    // field is a table of contents that must come through unchanged.
    Editor editor = editor_of(field_para(R"(TOC \h \c "Figure")") + field_para(R"(TOC \c "FIGURE")") +
                              field_para(R"(TOC \a "Table")") + contents + caption("Figure", "Map") +
                              caption("Table", "Costs") + caption("figure", "Plan", kept));
    // Twenty entries are more than the seven blocks, so no caption is without a page.
    update_tables_of_figures(editor, std::vector<std::uint32_t>(20, 7));
    std::string xml = editor.document().body.to_xml();
    EXPECT_EQ(docx::xml_fragment_text(xml).substr(0, 50), "Map 1\t7Plan 1\t7Map 1\t7Plan 1\t7Costs 1\t7contentsMap");
    EXPECT_NE(xml.find(contents), std::string::npos);
    // Map and Costs get bookmarks; Plan keeps its own, and both tables link to it.
    EXPECT_EQ(count(xml, "<w:bookmarkStart"), 3U);
    EXPECT_EQ(count(xml, "PAGEREF _Toc500 "), 2U);
    EXPECT_FALSE(editor.status_message());

    // Without page numbers every entry keeps the page its old entry showed.
    update_tables_of_figures(editor, {});
    xml = editor.document().body.to_xml();
    // The 7s can only come from the entries of the previous build, as the page list is empty.
    EXPECT_EQ(docx::xml_fragment_text(xml).substr(0, 50), "Map 1\t7Plan 1\t7Map 1\t7Plan 1\t7Costs 1\t7contentsMap");
    EXPECT_EQ(editor.undo_stack().size(), 2U);

    // A table of contents alone doesn't count as a table of figures.
    Editor none = editor_of(contents);
    update_tables_of_figures(none, {});
    EXPECT_EQ(none.status_message(), "There is no table of figures to update.");
}

}  // namespace
}  // namespace voru
