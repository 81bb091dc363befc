/*
 * Checks the commands that edit the caret's section: line numbering, text width, header and footer
 * references, and header text. Most tests build a small document, run a command and compare the
 * resulting XML exactly, then look at undo steps, revision and unsaved flags. Section changes are
 * undo steps, whereas header text is written straight into its part and takes none. Header text is
 * edited as lines, one per block: unchanged lines keep their XML, changed ones are rebuilt as
 * plain paragraphs, and picture runs are carried over to the first paragraph.
 */
#include "voru/editor/pages/section_commands.hpp"

#include "docx/body/block_text.hpp"
#include "docx/sections/header_footer.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using docx::HeaderFooterKind;
using test::body_place;
using test::cell;
using test::cell_place;
using test::editor_of;
using test::para;
using test::row;
using test::table;

// Has to match the section properties of the test document to the letter: results are compared
// with it, and one test searches for it in order to cut it out.
constexpr std::string_view kFinalSection = R"(<w:sectPr><w:pgSz w:w="11906"/></w:sectPr>)";
// A run with an object and no text, so it adds nothing to the header's text but must survive when
// its line is rebuilt.
constexpr std::string_view kPicture = "<w:r><w:pict><v:rect/></w:pict></w:r>";

// The form in which a changed or new header line is written. `text` goes in as it is, so the
// caller passes it already escaped.
std::string header_para(std::string_view text) {
    return R"(<w:p><w:pPr><w:pStyle w:val="Header"/></w:pPr><w:r><w:t xml:space="preserve">)" + std::string(text) +
           "</w:t></w:r></w:p>";
}

// A header of the caret section holding `content`; its relationship id.
std::string header_with(Editor& editor, std::string_view content) {
    const auto id = ensure_header_footer(editor, false, HeaderFooterKind::Default);
    EXPECT_TRUE(id) << (id ? "" : id.error());
    const auto part = docx::header_footer_part(editor.document().package, *id);
    EXPECT_TRUE(part);
    // Writes to the package directly instead of through a command, which allows content that plain
    // text could not produce. The one undo step left behind comes from creating the header.
    EXPECT_TRUE(docx::set_header_footer_content(test::EditorInternals::document(editor).package, part->name, false,
                                                part->xml, content));
    return *id;
}

// A missing part fails the expectation and yields an empty list; the `body &&` in the loop
// prevents a dereference.
std::vector<std::string> header_blocks(const Editor& editor, std::string_view id) {
    std::vector<std::string> blocks;
    const auto body = docx::header_footer_body(editor.document().package, id);
    EXPECT_TRUE(body);
    for (std::size_t i = 0; body && i < body->blocks.size(); ++i) blocks.push_back(body->block_xml(i));
    return blocks;
}

TEST(SectionCommands, LineNumberingRequestsAndTheirElement) {
    struct Case {
        LineNumbering request;
        std::string_view xml;
    };
    // The request holds the first number to show, while `w:start` is one less: 5 is written as 4,
    // and 2 as 1. A first number of 1 and a restart on each page are left out of the element. A
    // count of 0 is raised to 1.
    const Case cases[] = {
        {{std::nullopt, 0, 1, LineNumberRestart::EachPage}, R"(<w:lnNumType w:countBy="1"/>)"},
        {{360, 1, 5, LineNumberRestart::Continuous},
         R"(<w:lnNumType w:countBy="1" w:start="4" w:distance="360" w:restart="continuous"/>)"},
        {{std::nullopt, 5, 2, LineNumberRestart::EachSection},
         R"(<w:lnNumType w:countBy="5" w:start="1" w:restart="newSection"/>)"},
    };
    for (const Case& c : cases) EXPECT_EQ(line_numbering_xml(c.request), c.xml);

    Editor editor = editor_of(para("a"));
    set_line_numbering(editor, LineNumbering{360, 1, 5, LineNumberRestart::Continuous});
    EXPECT_EQ(section_properties_at_caret(editor),
              R"(<w:sectPr><w:pgSz w:w="11906"/>)"
              R"(<w:lnNumType w:countBy="1" w:start="4" w:distance="360" w:restart="continuous"/></w:sectPr>)");
    set_line_numbering(editor, std::nullopt);
    EXPECT_EQ(section_properties_at_caret(editor), kFinalSection);
    const std::string body = editor.document().body.to_xml();
    // Removing numbering that is already gone leaves the XML alone but still takes an undo step,
    // which makes three. Two undos therefore return to the state right after the numbering was
    // set.
    set_line_numbering(editor, std::nullopt);
    EXPECT_EQ(editor.document().body.to_xml(), body);
    EXPECT_EQ(editor.undo_stack().size(), 3u);
    editor.undo();
    editor.undo();
    EXPECT_NE(section_properties_at_caret(editor).find("w:lnNumType"), std::string::npos);
}

TEST(SectionCommands, SuppressingLineNumbersOnlySets) {
    Editor editor = editor_of(para("a") + table(row(cell(para("c")))));
    toggle_suppress_line_numbers(editor);
    toggle_suppress_line_numbers(editor);
    const std::string xml = editor.document().body.block_xml(0);
    EXPECT_TRUE(xml.starts_with("<w:p><w:pPr><w:suppressLineNumbers/></w:pPr>")) << xml;
    // The name first occurs at offset 15, after `<w:p><w:pPr><w:`. A search from 20 skips that
    // occurrence and would find only a second one.
    EXPECT_EQ(xml.find("suppressLineNumbers", 20), std::string::npos) << xml;
    // Inside a table cell the command leaves the document as it is, though the count of undo steps
    // below still goes up to 3.
    editor.set_caret(cell_place(1, 0, 0, 0, 0), false);
    const std::string body = editor.document().body.to_xml();
    toggle_suppress_line_numbers(editor);
    EXPECT_EQ(editor.document().body.to_xml(), body);
    EXPECT_EQ(editor.undo_stack().size(), 3u);
}

TEST(SectionCommands, TextWidthOfTheSections) {
    Editor editor = editor_of(para("a"));
    // Builds a document without any section properties by cutting the final section out. The text
    // must contain `kFinalSection` exactly, since `replace` throws when `find` returns npos.
    auto bare = docx::Body::parse(docx::test::document(para("a")).replace(
        docx::test::document(para("a")).find(kFinalSection), kFinalSection.size(), ""));
    ASSERT_TRUE(bare);
    test::EditorInternals::document(editor).body = std::move(*bare);
    EXPECT_EQ(section_properties_at_caret(editor), "");
    // Without section properties a default page applies: 612 pt wide less 144 pt of margins.
    EXPECT_FLOAT_EQ(section_text_width(editor, 0), 468.0F);

    const std::string narrow = R"(<w:p><w:pPr><w:sectPr><w:pgSz w:w="6000"/>)"
                               R"(<w:pgMar w:left="1000" w:right="1000"/></w:sectPr></w:pPr></w:p>)";
    const std::string squeezed = R"(<w:p><w:pPr><w:sectPr><w:pgSz w:w="6000"/>)"
                                 R"(<w:pgMar w:left="5000" w:right="5000"/></w:sectPr></w:pPr></w:p>)";
    editor = editor_of(narrow + squeezed + para("last"));
    // A paragraph that carries section properties belongs to the section it ends. Widths are in
    // twentieths of a point: (6000 - 1000 - 1000) / 20 = 200.
    EXPECT_FLOAT_EQ(section_text_width(editor, 0), 200.0F);
    // The margins add up to 10000, more than the page's 6000, so the width would be negative; it
    // is held at 36 pt.
    EXPECT_FLOAT_EQ(section_text_width(editor, 1), 36.0F);
    EXPECT_FLOAT_EQ(section_text_width(editor, 2), 11906.0F / 20.0F - 144.0F);
    // An index past the last block falls back to the final section instead of failing. That
    // section names no margins, so 144 pt are taken off.
    EXPECT_FLOAT_EQ(section_text_width(editor, 9), 11906.0F / 20.0F - 144.0F);
}

TEST(SectionCommands, HeaderReferencesAreCreatedOnceAndUndoneWithTheirPart) {
    Editor editor = editor_of(para("a") + para("b"));
    editor.set_caret(body_place(1, 0), false);
    const auto id = ensure_header_footer(editor, false, HeaderFooterKind::Default);
    ASSERT_TRUE(id);
    EXPECT_EQ(editor.undo_stack().size(), 1u);
    EXPECT_TRUE(editor.unsaved_parts());
    EXPECT_EQ(docx::section_header_ref(section_properties_at_caret(editor), false, HeaderFooterKind::Default), *id);
    EXPECT_EQ(header_footer_text(editor, *id), "");
    // Asking again returns the existing id and adds no undo step, so callers may ask before each
    // use.
    EXPECT_EQ(ensure_header_footer(editor, false, HeaderFooterKind::Default), *id);
    EXPECT_EQ(editor.undo_stack().size(), 1u);

    const auto footer = ensure_header_footer(editor, true, HeaderFooterKind::First);
    ASSERT_TRUE(footer);
    EXPECT_NE(*footer, *id);
    remove_header_footer_reference(editor, true, HeaderFooterKind::First);
    // The second removal finds no reference and takes no step. The three steps are header
    // creation, footer creation and one removal.
    remove_header_footer_reference(editor, true, HeaderFooterKind::First);
    EXPECT_EQ(editor.undo_stack().size(), 3u);
    EXPECT_FALSE(docx::section_header_ref(section_properties_at_caret(editor), true, HeaderFooterKind::First));
    // The part stays for a later link to take up again.
    EXPECT_TRUE(docx::header_footer_part(editor.document().package, *footer));

    // Undone in reverse order: the removal, the footer's creation, then the header's. The last one
    // also takes the header part out of the package.
    editor.undo();
    editor.undo();
    editor.undo();
    EXPECT_EQ(section_properties_at_caret(editor), kFinalSection);
    EXPECT_FALSE(docx::header_footer_part(editor.document().package, *id));
}

TEST(SectionCommands, HeaderTextByLinesKeepsObjectRuns) {
    Editor editor = editor_of(para("a"));
    const std::string two = "<w:p><w:r><w:t>Two</w:t></w:r>" + std::string(kPicture) + "</w:p>";
    const std::string id = header_with(editor, para("One") + two + para("Three"));
    const std::vector<std::string> before = header_blocks(editor, id);
    const std::string text = header_footer_text(editor, id);
    EXPECT_EQ(text, "One\nTwo\nThree");

    // The same text writes every block as it was.
    const std::uint64_t revision = editor.revision();
    // Clears the unsaved state left by creating the header, so that the checks below show what
    // writing the same text does by itself.
    editor.mark_saved();
    ASSERT_TRUE(set_header_footer_text(editor, id, text));
    EXPECT_EQ(header_blocks(editor, id), before);
    EXPECT_EQ(editor.revision(), revision);
    EXPECT_FALSE(editor.unsaved_parts());

    // Only the changed line is rebuilt; its picture moves to the first paragraph.
    ASSERT_TRUE(set_header_footer_text(editor, id, "One\n2 & <3>\nThree\n"));
    // Dropping the last 6 characters takes off `</w:p>`, so the picture run can be put in before
    // the paragraph's end.
    const std::string one = para("One");
    // The text ends with a line break, which makes an empty fourth line and so an empty header
    // paragraph. "Three" has not changed and keeps its own XML without the Header style.
    const std::vector<std::string> expected = {one.substr(0, one.size() - 6) + std::string(kPicture) + "</w:p>",
                                               header_para("2 &amp; &lt;3&gt;"), para("Three"), header_para("")};
    EXPECT_EQ(header_blocks(editor, id), expected);
    EXPECT_EQ(editor.revision(), revision + 1);
    EXPECT_TRUE(editor.unsaved_parts());
    // Header text takes no undo step.
    EXPECT_EQ(editor.undo_stack().size(), 1u);
}

// A line whose paragraph holds a page number (or any field), or that stands for a
// table, cannot be rebuilt as plain text: changing it is refused and nothing changes,
// while changing another line keeps that paragraph as written.
TEST(SectionCommands, HeaderTextRefusesToFlattenFieldsAndTables) {
    const std::string field =
        R"(<w:p><w:r><w:t xml:space="preserve">Page </w:t></w:r><w:fldSimple w:instr=" PAGE "><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>)";
    const std::string complex_field = R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r>)"
                                      R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>1</w:t></w:r>)"
                                      R"(<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)";
    // `changed_line` is the line that gets an "x" put in front: 0 is the title, 1 the field or
    // table.
    struct Case {
        std::string content;
        std::size_t changed_line;
        bool refused;
    };
    const Case cases[] = {
        {para("Title") + field, 1, true},
        {para("Title") + complex_field, 1, true},
        {para("Title") + table(row(cell(para("c")))), 1, true},
        {para("Title") + field, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        Editor editor = editor_of(para("a"));
        const std::string id = header_with(editor, c.content);
        const std::vector<std::string> before = header_blocks(editor, id);
        std::string text = header_footer_text(editor, id);
        // Finds the start of the line after the first break, which is enough for the two lines
        // used here.
        const std::size_t line = c.changed_line == 0 ? 0 : text.find('\n') + 1;
        text.insert(line, "x");
        const auto written = set_header_footer_text(editor, id, text);
        EXPECT_EQ(!written, c.refused);
        if (c.refused) {
            EXPECT_EQ(written.error(), kHeaderFooterNotPlain);
            EXPECT_EQ(header_blocks(editor, id), before);
        } else {
            // The title was edited, and the field paragraph after it must still be the same XML.
            EXPECT_EQ(header_blocks(editor, id).at(1), before.at(1));
        }
    }
}

TEST(SectionCommands, AnEmptyFirstParagraphKeptTakesTheObjectRuns) {
    Editor editor = editor_of(para("a"));
    const std::string two = "<w:p><w:r><w:t>Two</w:t></w:r>" + std::string(kPicture) + "</w:p>";
    const std::string id = header_with(editor, "<w:p/>" + two);
    // The first line stays empty and so counts as unchanged, while "Two" becomes "new" and loses
    // its picture. The picture still moves to the first paragraph, which has to be opened up from
    // `<w:p/>` to hold it.
    ASSERT_TRUE(set_header_footer_text(editor, id, "\nnew"));
    EXPECT_EQ(header_blocks(editor, id),
              (std::vector<std::string>{"<w:p>" + std::string(kPicture) + "</w:p>", header_para("new")}));
}

}  // namespace
}  // namespace voru
