/*
 * Exercises citation marks (TA fields) and the tables built from them (TOA fields). Most tests
 * build a small body from XML snippets, run a command and then compare the text, the field
 * instructions, the caret and the undo stack. Page lists hold one number per body block, so the
 * position of a paragraph in the snippet string decides which page its mark gets.
 */
#include "voru/editor/references/generated_tables/authorities_commands.hpp"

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

// Puts the TA field right behind the text, so a table can be tested without running mark_citation
// first.
std::string marked_para(std::string_view text, const AuthorityMark& mark) {
    return "<w:p><w:r><w:t>" + std::string(text) + "</w:t></w:r>" + docx::ta_field_xml(mark, false) + "</w:p>";
}

TEST(MarkCitation, MarkAllFindsTheShortCitationAsPlainTextOncePerOtherParagraph) {
    // The blocks are, in turn, the selected citation, a word that merely starts with the short
    // form, a paragraph without it, one in lower case and a table cell. Only the first two may get
    // a mark.
    Editor editor = editor_of(para("Roe v. Wade, 410 U.S. 113") + para("Roeland cites Roe twice: Roe") +
                              para("none here") + para("roe") + table(row(cell(para("Roe")))));
    // The selection is made backwards, from 25 to 0. The full mark must still land at 25, behind
    // the last digit, so the end in document order counts and not the focus.
    editor.set_caret(body_place(0, 25), false);
    editor.set_caret(body_place(0, 0), true);
    mark_citation(editor, {.long_citation = " Roe v. Wade, 410 U.S. 113 ", .short_citation = "Roe", .category = 0},
                  true);
    const docx::Body& body = editor.document().body;
    // Category 0 is written as 1, and the spaces around the long citation are gone.
    EXPECT_EQ(marked_text(body, 0), R"(Roe v. Wade, 410 U.S. 113[TA \l "Roe v. Wade, 410 U.S. 113" \s "Roe" \c 1])");
    // The search is for plain text, so the hit inside Roeland counts, unlike the whole-word search
    // for index entries. The later hits in the same paragraph stay unmarked, and this mark carries
    // the short form alone.
    EXPECT_EQ(marked_text(body, 1), R"(Roe[TA \s "Roe"]land cites Roe twice: Roe)");
    EXPECT_EQ(marked_text(body, 2), "none here");
    EXPECT_EQ(marked_text(body, 3), "roe");
    EXPECT_EQ(count(body.to_xml(), "TA "), 2U);
    EXPECT_EQ(editor.status_message(), "2 citations marked.");
    EXPECT_EQ(editor.undo_stack().size(), 1U);

    // Without a short citation the long one is searched for.
    Editor long_only = editor_of(para("Act 1990") + para("under the Act 1990."));
    long_only.set_caret(body_place(0, 8), false);
    mark_citation(long_only, {.long_citation = "Act 1990", .short_citation = "", .category = 20}, true);
    // The long citation also serves as the short form in \s, and category 20 comes out as 16.
    EXPECT_EQ(marked_text(long_only.document().body, 0), R"(Act 1990[TA \l "Act 1990" \s "Act 1990" \c 16])");
    EXPECT_EQ(marked_text(long_only.document().body, 1), R"(under the Act 1990[TA \s "Act 1990"].)");
}

TEST(MarkCitation, SingleMarkInACellAndBlankCitations) {
    Editor editor = editor_of(para("Text") + table(row(cell(para("Rule 12")))));
    editor.set_caret(cell_place(1, 0, 0, 0, 7), false);
    mark_citation(editor, {.long_citation = "Rule 12", .short_citation = "", .category = 4}, false);
    const std::string xml = editor.document().body.to_xml();
    EXPECT_EQ(count(xml, R"(TA \l "Rule 12")"), 1U);
    // The mark lies behind the table's start tag, so it went into the cell and not into the
    // paragraph before it.
    EXPECT_LT(xml.find("<w:tbl>"), xml.find("TA \\l"));
    // The field takes up no caret positions: the caret is behind the mark and still at offset 7.
    EXPECT_EQ(editor.selection(), (Selection{cell_place(1, 0, 0, 0, 7), cell_place(1, 0, 0, 0, 7)}));
    EXPECT_FALSE(editor.status_message());

    // A blank long citation marks nothing even with a short one given, yet the command reports its
    // count and adds a second undo step.
    mark_citation(editor, {.long_citation = "  ", .short_citation = "Rule", .category = 1}, true);
    EXPECT_EQ(editor.status_message(), "0 citations marked.");
    EXPECT_EQ(count(editor.document().body.to_xml(), "TA "), 1U);
    EXPECT_EQ(editor.undo_stack().size(), 2U);
}

TEST(InsertTableOfAuthorities, OneTablePerCategoryInUseInOrder) {
    // The marks stand in the order 3, 1, so the tables can only come out as 1, 3 by sorting on the
    // category.
    Editor editor = editor_of(marked_para("a", {"Tax Treatise", "", 3}) + marked_para("b", {"Smith v. Jones", "", 1}));
    test::add_styles_part(test::EditorInternals::document(editor));
    editor.set_caret(body_place(1, 1), false);
    insert_table_of_authorities(editor, std::vector<std::uint32_t>{4, 6});
    const std::string xml = editor.document().body.to_xml();
    const std::size_t first = xml.find(R"(TOA \h \c "1" \p)");
    const std::size_t second = xml.find(R"(TOA \h \c "3" \p)");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    // The fragment text has no breaks between paragraphs: heading, entry, tab and page run
    // straight into the next heading. Smith v. Jones is in block 1 and takes the second page, 6.
    EXPECT_NE(docx::xml_fragment_text(xml).find("CasesSmith v. Jones\t6Other AuthoritiesTax Treatise\t4"),
              std::string::npos);
    // Each of the two tables adds a heading and an entry before the caret's block, so block 1
    // becomes 1 + 4 = 5.
    EXPECT_EQ(editor.selection()->focus, body_place(5, 1));
    EXPECT_TRUE(editor.unsaved_parts());
    EXPECT_TRUE(test::has_style(editor.document(), "TOAHeading"));

    Editor none = editor_of(para("Text"));
    insert_table_of_authorities(none, {});
    const std::string none_xml = none.document().body.to_xml();
    // Without marks there is still one table, for category 1, holding the placeholder.
    EXPECT_EQ(count(none_xml, "TOA "), 1U);
    EXPECT_NE(none_xml.find(R"(TOA \h \c "1" \p)"), std::string::npos);
    EXPECT_NE(none_xml.find("No table of authorities entries found."), std::string::npos);
}

TEST(InsertTableOfAuthorities, PageNumbersComeFromThePrintLayout) {
    test::WebViewSession web;
    Editor editor = editor_of(para("Text") + test::page_break_para("Later"));
    editor.set_caret(body_place(1, 5), false);
    mark_citation(editor, {.long_citation = "Act", .short_citation = "", .category = 2}, false);
    // The caret moves to the first block so that the table precedes both paragraphs; the mark
    // stays in the second one, on page 2.
    editor.set_caret(body_place(0, 0), false);
    insert_table_of_authorities(editor, web.session);
    EXPECT_NE(docx::xml_fragment_text(editor.document().body.to_xml()).find("StatutesAct\t2Text"), std::string::npos);
}

TEST(UpdateTablesOfAuthorities, CategoriesAndPassimFollowEachField) {
    std::string marks;
    // These are blocks 3 to 7, which the page list below puts on pages 2 to 6. Five different
    // pages are enough for "passim" where the field has \p.
    for (int i = 0; i < 5; ++i) marks += marked_para("x", {"Often v. Cited", "", 1});
    marks += marked_para("y", {"Twenty", "", 20});  // written as category 16 on marking
    Editor editor = editor_of(field_paragraph(R"(TOA \h \c "0" \p)") + field_paragraph(R"(TOA \h \c "1")") +
                              field_paragraph(R"(TOA \h \c "16")") + marks);
    update_tables_of_authorities(editor, std::vector<std::uint32_t>{1, 1, 1, 2, 3, 4, 5, 6, 7});
    const docx::Body& body = editor.document().body;
    EXPECT_EQ(docx::xml_fragment_text(body.block_xml(0)) + docx::xml_fragment_text(body.block_xml(1)),
              "CasesOften v. Cited\tpassim");
    // The second field has no \p and lists its pages. In "616Twenty" the 6 is the last of them and
    // 16 is the heading of the third table.
    EXPECT_NE(docx::xml_fragment_text(body.to_xml()).find("CasesOften v. Cited\t2, 3, 4, 5, 616Twenty\t7"),
              std::string::npos);
    EXPECT_FALSE(editor.status_message());

    Editor none = editor_of(para("Text"));
    update_tables_of_authorities(none, {});
    EXPECT_EQ(none.status_message(), "There is no table of authorities to update.");
}

}  // namespace
}  // namespace voru
