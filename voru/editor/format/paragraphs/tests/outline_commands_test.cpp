/*
 * Exercises the outline commands on small documents: reading a paragraph's level, promoting,
 * demoting and setting it, moving blocks, and listing or jumping to headings. Levels count from 0,
 * so Heading1 is 0 and Heading9 is 8, while 9 stands for body text. The helpers build paragraph
 * and style XML, load it into an editor and put a caret in a block; a test then runs a command and
 * compares levels, block order, selection or undo steps. Blocks are addressed by their index in
 * the body, where a table counts as one.
 */
#include "voru/editor/format/paragraphs/outline_commands.hpp"

#include "docx/body/block_text.hpp"
#include "docx/format/style_edit.hpp"
#include "docx/xml/lexer.hpp"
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

const std::string kOutlineStylesOpen = R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";

std::string style(std::string_view id, std::string_view ppr = "", std::string_view based_on = "") {
    std::string xml = R"(<w:style w:type="paragraph" w:styleId=")";
    xml.append(id).append(R"("><w:name w:val=")").append(id).append(R"("/>)");
    if (!based_on.empty()) xml.append(R"(<w:basedOn w:val=")").append(based_on).append(R"("/>)");
    if (!ppr.empty()) xml.append("<w:pPr>").append(ppr).append("</w:pPr>");
    return xml.append("</w:style>");
}

std::string level(int value) { return R"(<w:outlineLvl w:val=")" + std::to_string(value) + R"("/>)"; }

// Heading4 to Heading8 are left out, so tests can reach levels that have no heading style, such as
// 4 in PromoteAndDemoteStepOneLevel.
const std::string kHeadingStyles = style("Heading1", level(0)) + style("Heading2", level(1)) +
                                   style("Heading3", level(2)) + style("Heading9", level(8));

Editor editor_with_styles(std::string_view content, std::string_view styles) {
    Editor editor = editor_of(content);
    // The styles go straight into the document through the test access, not as an edit, so the
    // undo stack holds only what a command adds.
    EXPECT_TRUE(docx::set_styles_xml(test::EditorInternals::document(editor),
                                     kOutlineStylesOpen + std::string(styles) + "</w:styles>"));
    editor.mark_saved();
    return editor;
}

// A paragraph with this w:pPr content (no w:pPr at all when empty).
std::string para_with(std::string_view ppr, std::string_view text) {
    std::string xml = "<w:p>";
    if (!ppr.empty()) xml.append("<w:pPr>").append(ppr).append("</w:pPr>");
    // Without xml:space="preserve" the outer spaces that the heading list test relies on could be
    // dropped.
    return xml.append("<w:r><w:t xml:space=\"preserve\">").append(text).append("</w:t></w:r></w:p>");
}

std::string styled(std::string_view id, std::string_view text) {
    return para_with(R"(<w:pStyle w:val=")" + std::string(id) + R"("/>)", text);
}

// Only for a block known to be a paragraph: the pointer is dereferenced without a check, and for
// other blocks it can be null.
const docx::Paragraph& outline_paragraph(const Editor& editor, std::size_t block) {
    return *editor.document().body.blocks.at(block)->paragraph();
}

// 255 marks a block that is not a paragraph, which keeps a table apart from body text at 9.
std::vector<std::uint8_t> levels(const Editor& editor) {
    std::vector<std::uint8_t> found;
    for (const OutlineEntry& entry : outline_levels(editor)) found.push_back(entry.is_paragraph ? entry.level : 255);
    return found;
}

void put_caret(Editor& editor, std::size_t block, std::size_t at = 0) {
    editor.select_exactly(Selection{body_place(block, at), body_place(block, at)});
}

// An own level that can be read wins over the style, even 9, which turns Heading1 into body text.
// An unreadable one is passed over and the style chain decides.
TEST(OutlineLevel, ReadsOwnLevelBeforeTheStyleChain) {
    const docx::Styles styles = [] {
        Editor editor = editor_with_styles(para("x"), kHeadingStyles + style("Quote", "", "Heading2") +
                                                          style("LoopA", "", "LoopB") + style("LoopB", "", "LoopA") +
                                                          style("Body", level(9)));
        return editor.document().styles;
    }();
    struct Case {
        std::optional<std::string_view> style;
        std::string ppr;
        std::optional<std::uint8_t> expected;
    };
    // A plus sign is accepted, so "+2" is 2. "x", "-1" and a lone "+" fall back to the style. 256
    // does not fit the 8-bit level and 255 lies above the heading levels; with no style both give
    // none, not a wrapped 0 for 256.
    const Case cases[] = {
        {"Heading1", "<w:pPr>" + level(9) + "</w:pPr>", std::nullopt},
        {std::nullopt, R"(<w:pPr><w:outlineLvl w:val="+2"/></w:pPr>)", 2},
        {"Heading2", R"(<w:pPr><w:outlineLvl w:val="x"/></w:pPr>)", 1},
        {"Heading3", R"(<w:pPr><w:outlineLvl w:val="-1"/></w:pPr>)", 2},
        {"Heading3", R"(<w:pPr><w:outlineLvl w:val="+"/></w:pPr>)", 2},
        {std::nullopt, R"(<w:pPr><w:outlineLvl w:val="256"/></w:pPr>)", std::nullopt},
        {std::nullopt, R"(<w:pPr><w:outlineLvl w:val="255"/></w:pPr>)", std::nullopt},
        {"Quote", "", 1},  // through its base style
        {"LoopA", "", std::nullopt},  // a loop ends
        {"Body", "", std::nullopt},
        {"Missing", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paragraph_outline_level(styles, c.style, c.ppr), c.expected) << c.style.value_or("-") << c.ppr;
}

// The heading inside the cell adds no entry: four blocks give four entries, with 1 from the style,
// 9 for body text, 255 for the table and 4 from the paragraph's own property.
TEST(OutlineLevel, ListsOneEntryPerTopLevelBlock) {
    Editor editor = editor_with_styles(
        styled("Heading2", "h") + para("body") + table(row(cell(styled("Heading1", "c")))) + para_with(level(4), "own"),
        kHeadingStyles);
    EXPECT_EQ(levels(editor), (std::vector<std::uint8_t>{1, 9, 255, 4}));
}

// Both selected paragraphs land on level 2, that of the Heading3 above, rather than on 0 or one
// below it, and a single undo returns both to 9.
TEST(OutlineLevel, PromotingBodyTextTakesTheLevelOfTheHeadingAbove) {
    Editor editor = editor_with_styles(styled("Heading3", "h") + para("one") + para("two"), kHeadingStyles);
    editor.select_exactly(Selection{body_place(1, 0), body_place(2, 1)});
    promote_or_demote(editor, true);
    EXPECT_EQ(outline_paragraph(editor, 1).style, "Heading3");
    EXPECT_EQ(outline_paragraph(editor, 2).style, "Heading3");
    EXPECT_EQ(levels(editor), (std::vector<std::uint8_t>{2, 2, 2}));
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    editor.undo();
    EXPECT_EQ(levels(editor), (std::vector<std::uint8_t>{2, 9, 9}));
}

// Only a heading above counts, so the later Heading2 is not used. Level 0 has no heading style
// here, so the paragraph keeps Quote and gets its own w:outlineLvl.
TEST(OutlineLevel, PromotingBodyTextBeforeAnyHeadingWithoutHeadingStylesWritesLevelZero) {
    Editor editor = editor_with_styles(styled("Quote", "first") + styled("Heading2", "later"),
                                       style("Quote") + style("Heading2", level(1)));
    put_caret(editor, 0);
    promote_or_demote(editor, true);
    EXPECT_EQ(outline_paragraph(editor, 0).style, "Quote");
    EXPECT_EQ(docx::child_val(outline_paragraph(editor, 0).ppr, "w:outlineLvl"), "0");
    EXPECT_EQ(levels(editor), (std::vector<std::uint8_t>{0, 1}));
}

TEST(OutlineLevel, PromoteAndDemoteStepOneLevel) {
    Editor editor = editor_with_styles(
        styled("Heading2", "a") + styled("Heading1", "b") + styled("Heading9", "c") + para_with(level(3), "d"),
        kHeadingStyles);
    struct Case {
        std::size_t block;
        bool promote;
        std::uint8_t expected;
    };
    // Both ends are covered: promoting level 0 stays at 0, and demoting level 8 gives 9, body
    // text. Block 3 has its own level and no style, and goes from 3 to 2 or 4.
    const Case cases[] = {{0, true, 0}, {1, true, 0}, {1, false, 1}, {2, false, 9}, {3, true, 2}, {3, false, 4}};
    for (const Case& c : cases) {
        put_caret(editor, c.block);
        promote_or_demote(editor, c.promote);
        EXPECT_EQ(levels(editor).at(c.block), c.expected) << c.block << c.promote;
        // Puts the levels back, since the cases share one editor.
        editor.undo();
    }
}

// There is no level below body text, so the command leaves no step, no new revision and no changed
// block.
TEST(OutlineLevel, DemotingBodyTextDoesNothing) {
    Editor editor = editor_with_styles(styled("Heading1", "h") + para("body"), kHeadingStyles);
    put_caret(editor, 1);
    promote_or_demote(editor, false);
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_EQ(editor.revision(), 0U);
    EXPECT_FALSE(editor.document().body.is_changed());
}

TEST(OutlineLevel, SettingALevelUsesTheHeadingStyleAndDropsTheOwnLevel) {
    Editor editor = editor_with_styles(para_with(level(5) + "<w:jc w:val=\"center\"/>", "a") + para_with(level(5), "b"),
                                       kHeadingStyles);
    editor.select_exactly(Selection{body_place(0, 0), body_place(1, 0)});
    // Level 1 has a style, so the own w:outlineLvl of 5 is removed; left in place it would win
    // over Heading2's level. The alignment beside it stays.
    set_outline_level(editor, 1);
    for (std::size_t block : {0U, 1U}) {
        EXPECT_EQ(outline_paragraph(editor, block).style, "Heading2");
        EXPECT_FALSE(docx::find_child_start_tag(outline_paragraph(editor, block).ppr, "w:outlineLvl"));
    }
    EXPECT_TRUE(docx::child_val(outline_paragraph(editor, 0).ppr, "w:jc"));
    set_outline_level(editor, 9);
    EXPECT_FALSE(outline_paragraph(editor, 0).style);
    EXPECT_EQ(levels(editor), (std::vector<std::uint8_t>{9, 9}));
    set_outline_level(editor, 12);  // above the last heading level: the last heading level
    // The capped level is expected as the paragraph's own property, though a Heading9 style
    // exists.
    EXPECT_EQ(docx::child_val(outline_paragraph(editor, 0).ppr, "w:outlineLvl"), "8");
}

// The caret's cell stands for its whole table, block 1, in the selected blocks. The level command
// passes tables over, so neither the table nor its paragraph changes.
TEST(OutlineLevel, CellsAreNeverChanged) {
    Editor editor = editor_with_styles(para("a") + table(row(cell(para("in cell")))), kHeadingStyles);
    editor.select_exactly(Selection{cell_place(1, 0, 0, 0, 1), cell_place(1, 0, 0, 0, 1)});
    EXPECT_EQ(selected_block_indices(editor), std::vector<std::size_t>{1});
    set_outline_level(editor, 0);
    EXPECT_FALSE(editor.document().body.is_changed());
}

// Read-only protection is enforced here, so both commands must stop before a step is recorded.
TEST(OutlineLevel, RestrictedEditingRefuses) {
    Editor editor = editor_of(para("a"), R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)");
    put_caret(editor, 0);
    set_outline_level(editor, 0);
    EXPECT_FALSE(move_paragraph(editor, false, false));
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_EQ(editor.status_message(), "Editing is restricted in this document.");
}

TEST(MoveParagraph, SwapsWithATableAndTheCaretFollows) {
    const std::string tbl = table(row(cell(para("cell"))));
    Editor editor = editor_of(para("moving") + tbl + para("last"));
    put_caret(editor, 0, 3);
    EXPECT_TRUE(move_paragraph(editor, false, false));
    EXPECT_EQ(docx::block_text(*editor.document().body.blocks[1]), "moving");
    EXPECT_TRUE(editor.document().body.blocks[0]->element());
    EXPECT_EQ(editor.selection(), (Selection{body_place(1, 3), body_place(1, 3)}));
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    // Both blocks are written back as they were read, in their new order.
    const std::string xml = editor.document().body.to_xml();
    EXPECT_LT(xml.find(tbl), xml.find(para("moving")));
    // A move reorders blocks without rewriting them, so neither counts as changed although the
    // body's order is new.
    EXPECT_FALSE(editor.document().body.block_changed(0));
    EXPECT_FALSE(editor.document().body.block_changed(1));
    editor.undo();
    EXPECT_FALSE(editor.document().body.is_changed());
}

TEST(MoveParagraph, StaysAtTheEdgesAndNextToSectionBreaks) {
    const std::string section_end = para_with("<w:sectPr/>", "ends a section");
    Editor editor = editor_of(para("first") + para("second") + section_end + para("last"));
    // The first two moves hit the document's edges. The other three would carry a paragraph across
    // the section break at block 2 or move that paragraph itself, which would change what belongs
    // to the section.
    const std::pair<std::size_t, bool> moves[] = {{0, true}, {3, false}, {1, false}, {2, true}, {3, true}};
    for (const auto& [block, up] : moves) {
        put_caret(editor, block, 1);
        EXPECT_FALSE(move_paragraph(editor, up, false));
        EXPECT_EQ(editor.selection(), (Selection{body_place(block, 1), body_place(block, 1)})) << block << up;
    }
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_FALSE(editor.document().body.is_changed());
}

// An own level makes a heading without a stylesheet, so these tests can use editor_of directly.
std::string heading_para(int value, std::string_view text) { return para_with(level(value), text); }

// In the outline view a heading moves with the paragraphs under it, past its neighbour
// with the paragraphs under that; body text and tables move alone.
TEST(MoveParagraph, AHeadingInTheOutlineViewTakesItsText) {
    // Blocks by index: A 0, a1 1, A.1 2, a2 3, B 4, b1 5, the table 6, C 7, C.1 8, c1 9. A's part
    // is blocks 0 to 3, with A.1 and a2 nested inside it.
    const std::string document = heading_para(0, "A") + para("a1") + heading_para(1, "A.1") + para("a2") + heading_para(0, "B") +
                                 para("b1") + table(row(cell(para("cell")))) + heading_para(0, "C") +
                                 heading_para(1, "C.1") + para("c1");
    const std::string t = test::texts(editor_of(document))[6];  // the table's text
    struct Case {
        std::size_t caret;
        bool up;
        std::vector<std::string> after;
        std::size_t caret_after;
    };
    // In the first case B takes b1 and the table past all four blocks of A and ends at 0. In the
    // second A passes the three blocks of B and ends at 3, giving the same order. In the sixth C.1
    // and c1 pass C alone, because C.1 is nested in C.
    const Case cases[] = {
        {4, true, {"B", "b1", t, "A", "a1", "A.1", "a2", "C", "C.1", "c1"}, 0},
        {0, false, {"B", "b1", t, "A", "a1", "A.1", "a2", "C", "C.1", "c1"}, 3},
        {2, false, {"A", "a1", "B", "b1", t, "A.1", "a2", "C", "C.1", "c1"}, 5},  // becomes B's first part
        {2, true, {"A.1", "a2", "A", "a1", "B", "b1", t, "C", "C.1", "c1"}, 0},
        {3, true, {"A", "a1", "a2", "A.1", "B", "b1", t, "C", "C.1", "c1"}, 2},  // body text alone
        {8, true, {"A", "a1", "A.1", "a2", "B", "b1", t, "C.1", "c1", "C"}, 7},
        {7, false, {"A", "a1", "A.1", "a2", "B", "b1", t, "C", "C.1", "c1"}, 7},  // nothing after it
        {0, true, {"A", "a1", "A.1", "a2", "B", "b1", t, "C", "C.1", "c1"}, 0},
    };
    for (const Case& c : cases) {
        Editor editor = editor_of(document);
        put_caret(editor, c.caret);
        // The result is not checked, as the last two cases do not move; the undo below then has no
        // move to take back.
        move_paragraph(editor, c.up, true);
        EXPECT_EQ(test::texts(editor), c.after) << c.caret << c.up;
        EXPECT_EQ(editor.selection()->focus, body_place(c.caret_after, 0)) << c.caret << c.up;
        editor.undo();
        EXPECT_FALSE(editor.document().body.is_changed()) << "one step takes it back";
    }
    // Outside the outline view the heading moves alone.
    Editor editor = editor_of(document);
    put_caret(editor, 4);
    move_paragraph(editor, true, false);
    // Only B and a2 change places; b1 and the table keep their indices.
    EXPECT_EQ(test::texts(editor)[3], "B");
    EXPECT_EQ(test::texts(editor)[4], "a2");
}

TEST(MoveParagraph, AHeadingsSectionStaysBesideASectionBreak) {
    const std::string section_end = para_with("<w:sectPr/>", "end");
    Editor editor = editor_of(heading_para(0, "A") + para("a1") + heading_para(0, "B") + section_end + heading_para(0, "C"));
    // The block with w:sectPr is body text under B, so it belongs to B's part. Moving B up, A down
    // past B, or C up past B would each shift the break, so all three are refused.
    const std::pair<std::size_t, bool> moves[] = {{2, true}, {0, false}, {4, true}};
    for (const auto& [block, up] : moves) {
        put_caret(editor, block);
        EXPECT_FALSE(move_paragraph(editor, up, true));
        EXPECT_EQ(test::texts(editor), (std::vector<std::string>{"A", "a1", "B", "end", "C"})) << block << up;
    }
    EXPECT_TRUE(editor.undo_stack().empty());
}

TEST(OutlineHeadings, ListsHeadingsWithTextInBlockOrder) {
    Editor editor = editor_with_styles(styled("Heading1", "  Intro \t") + para("body") + styled("Heading2", "   ") +
                                           table(row(cell(styled("Heading1", "in cell")))) + para_with(level(3), "Own"),
                                       kHeadingStyles);
    OutlineHeadings headings(editor.document().body, editor.document().styles);
    std::vector<HeadingRow> rows;
    while (auto row = headings.next()) rows.push_back(*row);
    // The outer blanks are trimmed, the heading of only spaces is left out, and so is the one in a
    // cell. A row holds block index, level and text: the last is block 4 with its own level 3.
    EXPECT_EQ(rows, (std::vector<HeadingRow>{{0, 0, "Intro"}, {4, 3, "Own"}}));
}

// The caret goes to the heading itself, also when the heading is kept as written (here
// for a tracked formatting change), where typing is then refused.
TEST(OutlineHeadings, GoingToAHeadingPutsTheCaretAtItsStart) {
    const std::string kept_heading =
        R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:rPr><w:b/><w:rPrChange w:id="1" w:author="A">)"
        R"(<w:rPr/></w:rPrChange></w:rPr><w:t>Kept</w:t></w:r></w:p>)";
    for (const std::string& heading : {styled("Heading1", "Title"), kept_heading}) {
        SCOPED_TRACE(heading);
        Editor editor = editor_with_styles(para("body") + heading + para("after"), kHeadingStyles);
        put_caret(editor, 0, 2);
        // Set beforehand so that the check below shows the jump clears it.
        test::EditorInternals::typing_marker(editor) = ParagraphAddress{std::nullopt, 0};
        go_to_heading(editor, 1);
        EXPECT_EQ(editor.selection(), (Selection{body_place(1, 0), body_place(1, 0)}));
        EXPECT_EQ(editor.caret_jumps(), 1U);
        EXPECT_FALSE(editor.typing_marker());
        if (heading != kept_heading) continue;
        const std::string before = test::saved_main_part(editor);
        (void)editor.insert_text("x");
        EXPECT_EQ(test::saved_main_part(editor), before);
    }
}

}  // namespace
}  // namespace voru
