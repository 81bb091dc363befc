/*
 * Checks how the editor applies, creates and replaces paragraph styles, and which style a new
 * paragraph gets when Enter splits one. Documents are mostly built from short WordprocessingML
 * strings, with one test reading a fixture file instead. A test places a selection or caret, runs
 * one editor call, then compares the paragraphs' style or w:pPr, the text of the styles part and
 * the number of undo steps. Several tests undo afterwards to show that the body and the styles
 * part go back together. The last test calls the listing and numbering helpers directly, without
 * editing.
 */
#include "voru/editor/format/styles/paragraph_styles.hpp"

#include "docx/format/style_edit.hpp"
#include "docx/lists/numbering_part.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>
#include <regex>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::cell_place;
using test::editor_of;
using test::para;
using test::row;
using test::table;

// Only the opening tag, which declares the w prefix; whoever uses it has to append the closing
// w:styles tag.
const std::string kStylesOpen = R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";

// The id doubles as the style's name, and neither it nor `inner` is escaped, so ids must be plain
// text. `inner` lands after w:name, the place for w:basedOn, w:next or w:pPr. The style carries no
// w:default mark.
std::string style(std::string_view id, std::string_view inner = "") {
    std::string xml = R"(<w:style w:type="paragraph" w:styleId=")";
    xml.append(id).append(R"("><w:name w:val=")").append(id).append(R"("/>)").append(inner).append("</w:style>");
    return xml;
}

// An editor over `content` with a styles part holding `styles` and, when given, a
// numbering part holding these w:num definitions (each numId n uses abstract n).
Editor editor_with_styles(std::string_view content, std::string_view styles, std::vector<std::string> num_ids = {}) {
    Editor editor = editor_of(content);
    // Written straight into the document, not through an editor call, so the setup leaves no undo
    // step and the tests can count from zero.
    EXPECT_TRUE(docx::set_styles_xml(test::EditorInternals::document(editor),
                                     kStylesOpen + std::string(styles) + "</w:styles>"));
    if (!num_ids.empty()) {
        std::string numbering =
            R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";
        // Two loops, because the schema wants all w:abstractNum elements ahead of the first w:num.
        // Each abstract list defines level 0 only.
        for (const std::string& id : num_ids)
            numbering += R"(<w:abstractNum w:abstractNumId=")" + id + R"("><w:lvl w:ilvl="0"/></w:abstractNum>)";
        for (const std::string& id : num_ids)
            numbering += R"(<w:num w:numId=")" + id + R"("><w:abstractNumId w:val=")" + id + R"("/></w:num>)";
        EXPECT_TRUE(
            docx::set_numbering_xml(test::EditorInternals::document(editor).package, numbering + "</w:numbering>"));
    }
    // Clears the unsaved state the setup may have left, so that a later unsaved_parts() tells of
    // the tested call alone.
    editor.mark_saved();
    return editor;
}

// `more_ppr` follows w:pStyle because the schema puts the style first within w:pPr. The text is
// not escaped.
std::string styled(std::string_view style_id, std::string_view text, std::string_view more_ppr = "") {
    std::string xml = R"(<w:p><w:pPr><w:pStyle w:val=")";
    xml.append(style_id).append(R"("/>)").append(more_ppr).append("</w:pPr><w:r><w:t>").append(text);
    return xml.append("</w:t></w:r></w:p>");
}

using Formatting = std::pair<std::string, std::string>;

// The block must be a paragraph: at() throws on an index past the end, but paragraph() gives null
// for other blocks and is dereferenced unchecked.
const docx::Paragraph& styled_paragraph(const Editor& editor, std::size_t block) {
    return *editor.document().body.blocks.at(block)->paragraph();
}

TEST(ParagraphStyles, HeadingOnThreeParagraphsIsOneStep) {
    Editor editor = editor_with_styles(para("a") + para("b") + para("c") + para("d"), style("Heading1"));
    // From before "a" to after "c", so blocks 0 to 2 are covered and block 3 serves as the
    // untouched control.
    editor.select_exactly(Selection{body_place(0, 0), body_place(2, 1)});
    editor.apply_heading_style(1);
    EXPECT_EQ(editor.undo_stack().size(), 1u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(styled_paragraph(editor, i).style, "Heading1");
    EXPECT_EQ(styled_paragraph(editor, 3).style, std::nullopt);

    // A single undo has to clear all three paragraphs, which shows that they were changed in one
    // step.
    editor.undo();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(styled_paragraph(editor, i).style, std::nullopt);
}

// Counts in the XML text, not in the parsed styles, so a definition added twice shows up as 2. The
// closing quote in the searched attribute keeps Heading1 from matching an id such as Heading10.
std::size_t style_definitions(const Editor& editor, std::string_view id) {
    const std::string text = docx::styles_xml(editor.document());
    const std::string attribute = "w:styleId=\"" + std::string(id) + "\"";
    std::size_t count = 0;
    for (std::size_t at = text.find(attribute); at != std::string::npos; at = text.find(attribute, at + 1)) ++count;
    return count;
}

TEST(ParagraphStyles, AMissingHeadingStyleIsAddedOnceInTheSameStep) {
    Editor editor = test::fixture_editor("plain.docx");
    // The lazy match ends at the first closing tag, so each match removes one style and not
    // everything up to the last one. The dot does not match a line break, so a definition has to
    // stand on one line.
    const std::regex headings(R"(<w:style [^>]*w:styleId="Heading[1-3]"[^>]*>.*?</w:style>)");
    ASSERT_TRUE(docx::set_styles_xml(test::EditorInternals::document(editor),
                                     std::regex_replace(docx::styles_xml(editor.document()), headings, "")));
    // The level doubles as the block index: level 3 works on block 3 and then block 4, so the
    // fixture needs at least five blocks. Both steps are undone at the end of a round, which
    // leaves the next level's paragraph as it was.
    for (unsigned level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        const std::string id = "Heading" + std::to_string(level);
        ASSERT_EQ(style_definitions(editor, id), 0u);
        const std::optional<std::string> before = styled_paragraph(editor, level).style;
        const std::size_t steps = editor.undo_stack().size();
        editor.set_caret(body_place(level, 0), false);
        editor.apply_heading_style(level);
        EXPECT_EQ(style_definitions(editor, id), 1u);
        EXPECT_TRUE(editor.document().styles.find(id));
        EXPECT_EQ(styled_paragraph(editor, level).style, id);
        EXPECT_EQ(editor.undo_stack().size(), steps + 1);

        // Applied again elsewhere, the style is not added a second time.
        editor.set_caret(body_place(level + 1, 0), false);
        editor.apply_heading_style(level);
        EXPECT_EQ(style_definitions(editor, id), 1u);
        editor.undo();

        // The undo before this one took back the second use of the style, this one takes back the
        // first, and the added definition must go with it.
        editor.undo();
        EXPECT_EQ(style_definitions(editor, id), 0u);
        EXPECT_FALSE(editor.document().styles.find(id));
        EXPECT_EQ(styled_paragraph(editor, level).style, before);
    }
}

TEST(ParagraphStyles, NewStyleIdsAreMadeFromTheNameAndUnique) {
    Editor editor = editor_with_styles(para("a"), style("Normal"));
    editor.select_exactly(Selection{body_place(0, 0), body_place(0, 0)});
    // The cases share one editor, so their order matters. Letters and digits of the name are kept,
    // giving MyStyle1; the second time that id is taken and a 2 is appended, giving MyStyle12. A
    // name with nothing usable falls back to Style, then Style2.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"My Style #1", "MyStyle1"}, {"My Style #1", "MyStyle12"}, {"!!", "Style"}, {"?", "Style2"}};
    for (const auto& [name, id] : cases) {
        editor.new_style_from_selection(name);
        EXPECT_TRUE(editor.document().styles.find(id)) << name << " -> " << id;
        EXPECT_EQ(styled_paragraph(editor, 0).style, id);
    }
    EXPECT_TRUE(editor.unsaved_parts());
    EXPECT_EQ(editor.undo_stack().size(), cases.size());
}

TEST(ParagraphStyles, NewStyleTakesTheSelectionsFormattingAndBase) {
    // The first paragraph mixes what a new style may take (centring, bold) with what it must not
    // (its list, its section break, the character style Strong). The second has nothing to take
    // besides style references, and the third has no style at all.
    const std::string content =
        R"(<w:p><w:pPr><w:pStyle w:val="Quote"/><w:numPr><w:numId w:val="1"/></w:numPr><w:jc w:val="center"/>)"
        R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:pPr>)"
        R"(<w:r><w:rPr><w:rStyle w:val="Strong"/><w:b/></w:rPr><w:t>bold</w:t></w:r></w:p>)"
        R"(<w:p><w:pPr><w:pStyle w:val="Quote"/></w:pPr><w:r><w:rPr><w:rStyle w:val="Strong"/></w:rPr><w:t>x</w:t></w:r></w:p>)" +
        para("plain");
    Editor editor = editor_with_styles(content, style("Normal") + style("Quote"));

    editor.select_exactly(Selection{body_place(0, 1), body_place(0, 1)});
    editor.new_style_from_selection("A & <B>");
    const std::string text = docx::styles_xml(editor.document());
    // Quote turns from the paragraph's style into the base, and only w:jc and w:b are carried
    // over. The name is escaped while the id keeps just its letters, AB. Matching through the
    // closing w:styles tag also pins the new style to the end of the part.
    EXPECT_NE(
        text.find(
            R"(<w:style w:type="paragraph" w:customStyle="1" w:styleId="AB"><w:name w:val="A &amp; &lt;B&gt;"/>)"
            R"(<w:basedOn w:val="Quote"/><w:qFormat/><w:pPr><w:jc w:val="center"/></w:pPr><w:rPr><w:b/></w:rPr></w:style></w:styles>)"),
        std::string::npos)
        << text;

    // Only a style and a list in the w:pPr, only a character style in the w:rPr.
    editor.select_exactly(Selection{body_place(1, 0), body_place(1, 0)});
    editor.new_style_from_selection("Bare");
    // The closing tag directly after w:qFormat shows that empty w:pPr and w:rPr elements are left
    // out altogether.
    EXPECT_NE(docx::styles_xml(editor.document()).find(R"(<w:basedOn w:val="Quote"/><w:qFormat/></w:style>)"),
              std::string::npos);

    editor.select_exactly(Selection{body_place(2, 0), body_place(2, 0)});
    editor.new_style_from_selection("Plain");
    // The paragraph names no style, so the new one is based on Normal.
    EXPECT_NE(docx::styles_xml(editor.document()).find(R"(<w:basedOn w:val="Normal"/><w:qFormat/></w:style>)"),
              std::string::npos);

    // Undo takes the style away with its use.
    editor.undo();
    EXPECT_FALSE(editor.document().styles.find("Plain"));
    EXPECT_EQ(styled_paragraph(editor, 2).style, std::nullopt);
}

TEST(ParagraphStyles, NoStylesPartIsRefusedAndChangesNothing) {
    // Built with editor_of, as editor_with_styles would add the styles part whose absence is
    // tested here.
    Editor editor = editor_of(para("a"));
    editor.new_style_from_selection("Mine");
    EXPECT_EQ(editor.status_message(), "This document has no styles to add to.");
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_EQ(editor.revision(), 0u);
    EXPECT_FALSE(editor.unsaved_parts());
    EXPECT_EQ(styled_paragraph(editor, 0).style, std::nullopt);
}

TEST(ParagraphStyles, StartBlockAndFormattingInACell) {
    Editor editor =
        editor_with_styles(table(row(cell(styled("Quote", "in cell", "<w:ind w:left=\"720\"/>")))), style("Quote"));
    editor.select_exactly(Selection{cell_place(0, 0, 0, 0, 2), cell_place(0, 0, 0, 0, 2)});
    EXPECT_EQ(editor.start_block_properties(), "Quote");
    // The paragraph's own style is taken out of the w:pPr and reported separately by
    // start_block_properties, leaving just the indent. The run has no properties, so the second
    // string is empty.
    EXPECT_EQ(editor.caret_formatting_for_style(), Formatting(R"(<w:pPr><w:ind w:left="720"/></w:pPr>)", ""));
    // Without a selection both queries give empty results instead of failing.
    editor.clear_selection();
    EXPECT_EQ(editor.start_block_properties(), std::nullopt);
    EXPECT_EQ(editor.caret_formatting_for_style(), Formatting());
}

TEST(ParagraphStyles, MatchingStylesKeepsListMembership) {
    // Listed gets its list through the style alone, with w:numId ahead of w:ilvl; the paragraphs
    // written below are expected to have the two in schema order, level first.
    const std::string styles =
        style("Listed", R"(<w:pPr><w:numPr><w:numId w:val="5"/><w:ilvl w:val="1"/></w:numPr></w:pPr>)") +
        style("Plain") + style("Other", R"(<w:pPr><w:numPr><w:numId w:val="7"/></w:numPr></w:pPr>)");
    Editor editor =
        editor_with_styles(styled("Listed", "one") + para("none") + styled("Plain", "two") + styled("Listed", "three"),
                           styles, {"5", "7"});
    // A listed style to an unlisted one: the old list is written on each paragraph.
    editor.apply_paragraph_style("Listed", "Plain");
    EXPECT_EQ(editor.undo_stack().size(), 1u);
    EXPECT_EQ(editor.revision(), 2u);
    for (std::size_t i : {0u, 2u, 3u}) EXPECT_EQ(styled_paragraph(editor, i).style, "Plain");
    // Blocks 0 and 3 were in list 5 at level 1 only through Listed. Plain has no list, so without
    // this direct w:numPr they would drop out of it.
    for (std::size_t i : {0u, 3u})
        EXPECT_EQ(
            styled_paragraph(editor, i).ppr,
            R"(<w:pPr><w:pStyle w:val="Plain"/><w:numPr><w:ilvl w:val="1"/><w:numId w:val="5"/></w:numPr></w:pPr>)");
    // This paragraph was Plain from the start, so no list is written on it.
    EXPECT_EQ(styled_paragraph(editor, 2).ppr, R"(<w:pPr><w:pStyle w:val="Plain"/></w:pPr>)");

    // An unlisted style to a listed one: numId 0 keeps them out of its list.
    editor.undo();
    // The undo made blocks 0 and 3 Listed again, so block 2 is the one Plain paragraph left to
    // change. Other would otherwise pull it into list 7.
    editor.apply_paragraph_style("Plain", "Other");
    EXPECT_EQ(styled_paragraph(editor, 2).ppr,
              R"(<w:pPr><w:pStyle w:val="Other"/><w:numPr><w:ilvl w:val="0"/><w:numId w:val="0"/></w:numPr></w:pPr>)");

    // A style no paragraph uses: nothing at all.
    const std::uint64_t revision = editor.revision();
    editor.apply_paragraph_style("Unused", "Plain");
    EXPECT_EQ(editor.revision(), revision);
    // Still one: the first replacement was undone, the second took a step and the unused style
    // took none.
    EXPECT_EQ(editor.undo_stack().size(), 1u);
}

std::optional<std::string> style_of(const Editor& editor, std::size_t block) {
    return styled_paragraph(editor, block).style;
}

TEST(Styles, EnterAtTheEndTakesTheNextStyle) {
    // Normal is written out by hand because style() cannot set w:default. That mark matters below:
    // a next style that is the default one shows up as a paragraph with no style.
    const std::string styles =
        R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)" +
        style("Title", R"(<w:next w:val="Normal"/>)") + style("Heading1", R"(<w:next w:val="Normal"/>)") +
        style("Question", R"(<w:next w:val="Answer"/>)") + style("Answer") + style("Quote", R"(<w:next w:val="Quote"/>)") +
        style("Odd", R"(<w:next w:val="Missing"/>)");
    struct Case {
        std::string paragraph;
        std::size_t at;  // where Enter is pressed
        std::optional<std::string> first;  // the two paragraphs' styles afterwards
        std::optional<std::string> second;
    };
    // The caret stands at the end of the text in all cases but the fourth, where 2 splits "Scope"
    // into "Sc" and "ope". Title and Heading1 lead to Normal, hence no style on the second
    // paragraph, while Question leads to Answer.
    const std::vector<Case> cases = {
        {styled("Title", "Report"), 6, "Title", std::nullopt},
        {styled("Heading1", "Scope", R"(<w:jc w:val="center"/>)"), 5, "Heading1", std::nullopt},
        {styled("Question", "Why?"), 4, "Question", "Answer"},
        // In the middle both halves keep the style.
        {styled("Heading1", "Scope"), 2, "Heading1", "Heading1"},
        // A style naming itself, or no style there is, goes on.
        {styled("Quote", "Said"), 4, "Quote", "Quote"},
        {styled("Odd", "Odd"), 3, "Odd", "Odd"},
        {para("Plain"), 5, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paragraph);
        Editor editor = editor_with_styles(c.paragraph + para("after"), styles);
        const std::string before = editor.document().body.to_xml();
        editor.set_caret(body_place(0, c.at), false);
        ASSERT_TRUE(editor.split_paragraph());
        EXPECT_EQ(style_of(editor, 0), c.first);
        EXPECT_EQ(style_of(editor, 1), c.second);
        // Both ends of the selection sit at the start of the new paragraph, so typing goes on
        // there.
        EXPECT_EQ(editor.selection(), (Selection{body_place(1, 0), body_place(1, 0)}));
        EXPECT_EQ(editor.undo_stack().size(), 1u);
        editor.undo();
        EXPECT_EQ(editor.document().body.to_xml(), before);
    }
}

TEST(ParagraphStyles, Listings) {
    Editor editor = editor_with_styles(
        styled("Listed", "one") + para("none") +
            styled("Plain", "x", R"(<w:numPr><w:ilvl w:val="2"/><w:numId w:val="5"/></w:numPr>)"),
        style("Heading1") + style("Heading4") + style("Quote") +
            style("Listed", R"(<w:pPr><w:numPr><w:numId w:val="5"/></w:numPr></w:pPr>)") + style("Plain"),
        {"5"});
    const std::vector<StyleEntry> entries = {
        {"Heading1", "heading 1"}, {"Heading4", "heading 4"}, {"Missing", "m"}, {"Quote", "Quote"}};
    // Missing falls out because the document defines no such style. Heading1 is left out although
    // it is defined, while Heading4 stays.
    EXPECT_EQ(custom_styles(entries, editor.document().styles),
              (std::vector<StyleEntry>{{"Heading4", "heading 4"}, {"Quote", "Quote"}}));

    const docx::Numbering numbering = docx::numbering(editor.document().package);
    const auto listed = paragraphs_with_style(editor.document().body, "Listed", numbering, editor.document().styles);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].block, 0u);
    // The style names list 5 without a w:ilvl, which counts as level 0.
    EXPECT_EQ(listed[0].list, (docx::ListLevel{"5", 0}));

    // Block 1 is in no list and block 40 is past the end, so both are skipped and two results
    // remain. Block 0 counts because its style puts it in a list.
    const std::vector<std::pair<std::size_t, std::string>> moves = {{0, "9"}, {1, "9"}, {2, "9"}, {40, "9"}};
    const auto moved = paragraph_numbering(moves, editor.document(), numbering);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].block, 0u);
    // Only the list id changes, from 5 to 9; the paragraph keeps its level 2.
    EXPECT_EQ(moved[1].ppr,
              R"(<w:pPr><w:pStyle w:val="Plain"/><w:numPr><w:ilvl w:val="2"/><w:numId w:val="9"/></w:numPr></w:pPr>)");

    // Unlike paragraph_numbering above, this also numbers a paragraph that had no list: block 1
    // enters list 3 at level 0. Block 2 keeps level 2, and index 9 is skipped as past the end.
    const std::vector<std::size_t> indices = {1, 2, 9};
    const auto found = find_list_paragraph_numbering(indices, &editor.document().body.blocks, "3");
    EXPECT_EQ(
        found,
        (std::vector<ParagraphNumbering>{
            {1, R"(<w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="3"/></w:numPr></w:pPr>)"},
            {2,
             R"(<w:pPr><w:pStyle w:val="Plain"/><w:numPr><w:ilvl w:val="2"/><w:numId w:val="3"/></w:numPr></w:pPr>)"}}));
    // A null block list gives an empty result, whatever the indices.
    EXPECT_TRUE(find_list_paragraph_numbering(indices, nullptr, "3").empty());
}

}  // namespace
}  // namespace voru
