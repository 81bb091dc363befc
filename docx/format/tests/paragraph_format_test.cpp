/*
 * Checks the paragraph formatting commands on small block lists built in memory. Most tests wrap
 * one command in an Edit, run it on block 0 through ppr_after and compare the resulting w:pPr as
 * an exact string, so the order of children and attributes counts as part of the result. Tests
 * with a parsed style sheet cover the cases where a style supplies the value being cleared, and
 * others check the cached style id and the sharing of blocks.
 */
#include "docx/format/paragraph_format.hpp"

#include "docx/body/body.hpp"
#include "docx/format/run_format.hpp"
#include "docx/styles/paragraph_props.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/styles/styles.hpp"
#include "docx/tests/body_test_support.hpp"

#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace docx {
namespace {

// With no styles defined, nothing is inherited, so clearing a value can simply remove it. The
// tests that parse a style sheet cover the opposite case.
const Styles kNoParagraphStyles;

// A paragraph with this w:pPr (and the style it names), then a block that is no paragraph.
std::vector<BlockPtr> blocks_of(std::string ppr, std::optional<std::string> style = std::nullopt) {
    // The w:pPr text and the style id are separate fields and are not matched here; a test that
    // names a style passes it in both.
    Paragraph paragraph;
    paragraph.ppr = std::move(ppr);
    paragraph.style = std::move(style);
    // Block 1 is there for the last test, which needs a block that the commands must leave alone.
    return {std::make_shared<Block>(Block{std::move(paragraph)}), std::make_shared<Block>(Block{ElementBlock{}})};
}

// Valid only while block 0 is a paragraph, as blocks_of makes it; the pointer is not checked.
const Paragraph& paragraph(const std::vector<BlockPtr>& blocks) { return *blocks.at(0)->paragraph(); }

using Edit = std::function<void(std::vector<BlockPtr>&)>;

// The w:pPr after an edit of a paragraph that had `ppr`.
std::string ppr_after(std::string ppr, const Edit& edit) {
    auto blocks = blocks_of(std::move(ppr));
    edit(blocks);
    return paragraph(blocks).ppr.str();
}

// The values are twentieths of a point, so 720 is half an inch. A negative `first` asks for a
// hanging indent.
Edit indent(std::int32_t left, std::int32_t right, std::int32_t first) {
    return [=](std::vector<BlockPtr>& b) { set_paragraph_indent(b, 0, left, right, first, kNoParagraphStyles); };
}

// One signed number stands for two attributes: 200 is written as w:firstLine="200" and -360 as
// w:hanging="360", and whichever was there before goes away.
TEST(SetParagraphIndent, WritesLeftRightAndFirstLineOrHanging) {
    struct Case {
        std::string before;
        Edit edit;
        std::string after;
    };
    // Zero values are left out, so (720, 0, -360) writes no w:right. The old w:start and w:end go
    // together with left and right, while w:leftChars stays. When nothing remains, the w:ind is
    // dropped, and so is a w:pPr left empty. INT32_MIN cannot be negated within 32 bits, since
    // 2147483648 is one too many, and it writes nothing.
    for (const Case& c : {
             Case{"", indent(720, 0, -360), R"(<w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr>)"},
             Case{R"(<w:pPr><w:ind w:start="5" w:end="6" w:right="100" w:firstLine="20"/></w:pPr>)",
                  indent(720, 0, -360), R"(<w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr>)"},
             Case{R"(<w:pPr><w:ind w:left="1" w:hanging="9"/></w:pPr>)", indent(-40, 30, 200),
                  R"(<w:pPr><w:ind w:left="-40" w:right="30" w:firstLine="200"/></w:pPr>)"},
             Case{R"(<w:pPr><w:jc w:val="center"/><w:ind w:left="100"/></w:pPr>)", indent(0, 0, 0),
                  R"(<w:pPr><w:jc w:val="center"/></w:pPr>)"},
             Case{R"(<w:pPr><w:ind w:left="100"/></w:pPr>)", indent(0, 0, 0), ""},
             Case{R"(<w:pPr><w:ind w:leftChars="2" w:left="100"/></w:pPr>)", indent(0, 0, 0),
                  R"(<w:pPr><w:ind w:leftChars="2"/></w:pPr>)"},
             // The most negative value has no hanging counterpart.
             Case{"", indent(0, 0, INT32_MIN), ""},
             // Schema order: after w:spacing, before w:jc.
             Case{R"(<w:pPr><w:pStyle w:val="X"/><w:spacing w:after="0"/><w:jc w:val="right"/></w:pPr>)",
                  indent(10, 0, 0),
                  R"(<w:pPr><w:pStyle w:val="X"/><w:spacing w:after="0"/><w:ind w:left="10"/>)"
                  R"(<w:jc w:val="right"/></w:pPr>)"},
         }) {
        // Names the failing row by its input and expected text, since all rows share one
        // assertion.
        SCOPED_TRACE(c.before + " -> " + c.after);
        EXPECT_EQ(ppr_after(c.before, c.edit), c.after);
    }
}

// The style supplies left 720, right 5 and hanging 360. Merely removing the paragraph's own w:ind
// would let those show through, so the zeros have to be written out.
TEST(SetParagraphIndent, ZeroOverAStyledIndentWritesZero) {
    const Styles styles = Styles::parse(
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:style w:type="paragraph" w:styleId="List"><w:pPr><w:ind w:left="720" w:right="5" w:hanging="360"/>)"
        R"(</w:pPr></w:style></w:styles>)");
    auto blocks = blocks_of(R"(<w:pPr><w:pStyle w:val="List"/><w:ind w:left="100"/></w:pPr>)", "List");
    set_paragraph_indent(blocks, 0, 0, 0, 0, styles);
    // The style's hanging indent is countered by w:firstLine="0", not by a zero w:hanging.
    EXPECT_EQ(paragraph(blocks).ppr,
              R"(<w:pPr><w:pStyle w:val="List"/><w:ind w:left="0" w:right="0" w:firstLine="0"/></w:pPr>)");
    // Resolves style and paragraph together, to show that the written zeros win over the style and
    // are not just present in the text.
    const ParagraphProps shown = resolve_paragraph_props(styles, "List", paragraph(blocks).ppr);
    EXPECT_EQ(shown.indent_left, 0.0F);
    EXPECT_EQ(shown.indent_right, 0.0F);
    EXPECT_EQ(shown.first_line, 0.0F);
    // A hanging indent of its own replaces the style's as usual.
    set_paragraph_indent(blocks, 0, 0, 0, -200, styles);
    // Left and right are still written as zero because the style still supplies 720 and 5; -200
    // turns w:firstLine="0" into w:hanging="200".
    EXPECT_EQ(paragraph(blocks).ppr,
              R"(<w:pPr><w:pStyle w:val="List"/><w:ind w:left="0" w:right="0" w:hanging="200"/></w:pPr>)");
}

TEST(ParagraphSpacing, LineSpacingAndSpaceBeforeAfter) {
    struct Case {
        std::string before;
        Edit edit;
        std::string after;
    };
    // A multiple is written in 240ths of a line with the rule "auto": 1.5 gives 360 and 1.15 gives
    // 276.
    const auto line = [](float multiple) {
        return Edit([=](std::vector<BlockPtr>& b) { set_line_spacing(b, 0, multiple); });
    };
    const auto space = [](std::uint32_t before, std::uint32_t after) {
        return Edit([=](std::vector<BlockPtr>& b) { set_paragraph_spacing(b, 0, before, after); });
    };
    // Line spacing keeps w:before and w:after and replaces an "exact" rule. Not-a-number gives 0,
    // and 1e20 stops at 2147483647, the largest 32-bit signed value. Setting the space before and
    // after removes both autospacing attributes, which would otherwise make a consumer ignore the
    // new numbers. The largest unsigned value, 4294967295, is written in full.
    for (const Case& c : {
             Case{"", line(1.5F), R"(<w:pPr><w:spacing w:line="360" w:lineRule="auto"/></w:pPr>)"},
             Case{R"(<w:pPr><w:spacing w:before="10" w:after="20" w:line="300" w:lineRule="exact"/></w:pPr>)",
                  line(1.15F),
                  R"(<w:pPr><w:spacing w:before="10" w:after="20" w:line="276" w:lineRule="auto"/></w:pPr>)"},
             Case{"", line(std::nanf("")), R"(<w:pPr><w:spacing w:line="0" w:lineRule="auto"/></w:pPr>)"},
             Case{"", line(1e20F), R"(<w:pPr><w:spacing w:line="2147483647" w:lineRule="auto"/></w:pPr>)"},
             Case{R"(<w:pPr><w:spacing w:beforeAutospacing="1" w:line="480" w:lineRule="auto" )"
                  R"(w:afterAutospacing="1"/></w:pPr>)",
                  space(0, 240),
                  R"(<w:pPr><w:spacing w:line="480" w:lineRule="auto" w:before="0" w:after="240"/></w:pPr>)"},
             Case{R"(<w:pPr><w:ind w:left="1"/></w:pPr>)", space(4294967295U, 0),
                  R"(<w:pPr><w:spacing w:before="4294967295" w:after="0"/><w:ind w:left="1"/></w:pPr>)"},
         }) {
        SCOPED_TRACE(c.before + " -> " + c.after);
        EXPECT_EQ(ppr_after(c.before, c.edit), c.after);
    }
}

TEST(SetOutlineLevel, ClampsAndRemoves) {
    const auto level = [](std::optional<std::uint8_t> value) {
        return Edit([=](std::vector<BlockPtr>& b) { set_outline_level(b, 0, value, kNoParagraphStyles); });
    };
    // Heading levels are stored as 0 to 8, so 12 is cut to 8. The value 9 means body text and must
    // not be reached by clamping.
    EXPECT_EQ(ppr_after("", level(12)), R"(<w:pPr><w:outlineLvl w:val="8"/></w:pPr>)");
    // The new level takes the old one's place ahead of w:rPr, which the schema puts later.
    EXPECT_EQ(ppr_after(R"(<w:pPr><w:outlineLvl w:val="8"/><w:rPr><w:b/></w:rPr></w:pPr>)", level(2)),
              R"(<w:pPr><w:outlineLvl w:val="2"/><w:rPr><w:b/></w:rPr></w:pPr>)");
    // No style supplies a level here, so removing the element is enough; the next test has a style
    // that does.
    EXPECT_EQ(ppr_after(R"(<w:pPr><w:jc w:val="left"/><w:outlineLvl w:val="1"/></w:pPr>)", level(std::nullopt)),
              R"(<w:pPr><w:jc w:val="left"/></w:pPr>)");
}

// Heading1 supplies level 0, so removing the paragraph's own level 3 would make it a top-level
// heading; 9 is written instead. Plain already supplies 9, so there the element just goes.
TEST(SetOutlineLevel, NoneOverAHeadingStyleMakesBodyText) {
    const Styles styles = Styles::parse(
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:pPr><w:outlineLvl w:val="0"/></w:pPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Plain"><w:pPr><w:outlineLvl w:val="9"/></w:pPr></w:style>)"
        R"(</w:styles>)");
    for (const auto& [style, after] :
         {std::pair<std::string, std::string>{"Heading1", R"(<w:outlineLvl w:val="9"/>)"}, {"Plain", ""}}) {
        SCOPED_TRACE(style);
        const std::string own = R"(<w:pStyle w:val=")" + style + R"("/>)";
        // The style is given both in the text and as the cached id, and the paragraph starts with
        // a level of its own that differs from the style's.
        auto blocks = blocks_of("<w:pPr>" + own + R"(<w:outlineLvl w:val="3"/></w:pPr>)", style);
        set_outline_level(blocks, 0, std::nullopt, styles);
        EXPECT_EQ(paragraph(blocks).ppr, "<w:pPr>" + own + after + "</w:pPr>");
    }
}

// Off is written as w:val="0" rather than by removing the element, since a style or a default
// could still turn the property on.
TEST(SetParagraphToggle, WritesOnOrAnExplicitOff) {
    const auto toggle = [](std::string name, bool on) {
        return Edit([=](std::vector<BlockPtr>& b) { set_paragraph_toggle(b, 0, name, on); });
    };
    EXPECT_EQ(ppr_after(R"(<w:pPr><w:pStyle w:val="A"/><w:jc w:val="left"/></w:pPr>)", toggle("w:keepNext", true)),
              R"(<w:pPr><w:pStyle w:val="A"/><w:keepNext/><w:jc w:val="left"/></w:pPr>)");
    EXPECT_EQ(ppr_after(R"(<w:pPr><w:widowControl/></w:pPr>)", toggle("w:widowControl", false)),
              R"(<w:pPr><w:widowControl w:val="0"/></w:pPr>)");
    // Turning it on drops the old w:val="0" and leaves the bare element, which reads as on.
    EXPECT_EQ(ppr_after(R"(<w:pPr><w:keepLines w:val="0"/></w:pPr>)", toggle("w:keepLines", true)),
              R"(<w:pPr><w:keepLines/></w:pPr>)");
    // Only on/off children: anything else would write a broken element.
    const std::string with_break = R"(<w:pPr><w:sectPr><w:type w:val="nextPage"/></w:sectPr></w:pPr>)";
    // The section break must come through untouched, with its content.
    EXPECT_EQ(ppr_after(with_break, toggle("w:sectPr", false)), with_break);
    // A name that carries an attribute is refused as well, and no empty w:pPr is left behind.
    EXPECT_EQ(ppr_after("", toggle(R"(w:keepNext w:x="1")", true)), "");
}

// Justify is the one value whose written form differs from its name: the file format calls it
// "both".
TEST(SetParagraphAlignment, WritesJc) {
    for (const auto& [alignment, value] : {std::pair{ParagraphAlignment::Left, "left"},
                                           {ParagraphAlignment::Center, "center"},
                                           {ParagraphAlignment::Right, "right"},
                                           {ParagraphAlignment::Justify, "both"}}) {
        SCOPED_TRACE(value);
        const std::string after =
            ppr_after(R"(<w:pPr><w:jc w:val="right"/><w:outlineLvl w:val="1"/></w:pPr>)",
                      [=](std::vector<BlockPtr>& b) { set_paragraph_alignment(b, 0, alignment); });
        EXPECT_EQ(after, std::string(R"(<w:pPr><w:jc w:val=")") + value + R"("/><w:outlineLvl w:val="1"/></w:pPr>)");
        // Reads the written text back through the resolver, so that writer and reader agree on
        // each value.
        EXPECT_EQ(resolve_paragraph_props(kNoParagraphStyles, std::nullopt, after).alignment, alignment);
    }
}

// A paragraph keeps its style id twice, in the w:pPr and in `style`; a command that changed only
// one would leave them contradicting each other.
TEST(SetParagraphStyle, WritesTheIdAndKeepsTheCachedStyleInStep) {
    auto blocks = blocks_of(R"(<w:pPr><w:jc w:val="left"/></w:pPr>)");
    set_paragraph_style(blocks, 0, "Heading1");
    EXPECT_EQ(paragraph(blocks).ppr, R"(<w:pPr><w:pStyle w:val="Heading1"/><w:jc w:val="left"/></w:pPr>)");
    EXPECT_EQ(paragraph(blocks).style, "Heading1");

    // Escaped once, whether the id comes plain or as the styles part writes it.
    for (const std::string id : {"A&B\">", "A&amp;B&quot;&gt;"}) {
        SCOPED_TRACE(id);
        set_paragraph_style(blocks, 0, id);
        EXPECT_EQ(paragraph(blocks).ppr, R"(<w:pPr><w:pStyle w:val="A&amp;B&quot;&gt;"/><w:jc w:val="left"/></w:pPr>)");
        // The cached id is the escaped form, the same characters as in the attribute, even when
        // the id was passed as plain text.
        EXPECT_EQ(paragraph(blocks).style, "A&amp;B&quot;&gt;");
    }

    // No id removes the w:pStyle and clears the cached id, while the alignment stays.
    set_paragraph_style(blocks, 0, std::nullopt);
    EXPECT_EQ(paragraph(blocks).ppr, R"(<w:pPr><w:jc w:val="left"/></w:pPr>)");
    EXPECT_FALSE(paragraph(blocks).style);
}

TEST(SetParagraphStyle, ParsedStyleIdMatchesTheWrittenOne) {
    Body body = test::body_of("<w:p><w:r><w:t>x</w:t></w:r></w:p>");
    set_paragraph_style(body.blocks, 0, "R&D");
    // The ampersand makes the written and plain forms differ, so the ids agree only if the command
    // caches the same form that parsing a document yields.
    EXPECT_EQ(test::paragraph_of(test::reparsed(body), 0).style, test::paragraph_of(body, 0).style);
}

// The section break sits in the w:pPr of a section's last paragraph, so losing it with the old
// properties would merge that section into the next.
TEST(ReplaceParagraphProperties, KeepsTheSectionBreak) {
    const std::string sectpr = R"(<w:sectPr><w:pgSz w:w="100"/></w:sectPr>)";
    const std::string old = R"(<w:pPr><w:pStyle w:val="Old"/><w:jc w:val="left"/>)" + sectpr + "</w:pPr>";
    struct Case {
        std::string replacement;
        std::string after;
        std::optional<std::string> style;
    };
    // The old w:sectPr is added last, behind w:rPr, and keeps a w:pPr alive even when the
    // replacement is empty. A replacement with its own w:sectPr wins, so there are never two. The
    // cached style follows the new text and is cleared when that names none.
    for (const Case& c : {
             Case{R"(<w:pPr><w:pStyle w:val="New"/><w:rPr><w:b/></w:rPr></w:pPr>)",
                  R"(<w:pPr><w:pStyle w:val="New"/><w:rPr><w:b/></w:rPr>)" + sectpr + "</w:pPr>", "New"},
             Case{"", "<w:pPr>" + sectpr + "</w:pPr>", std::nullopt},
             Case{R"(<w:pPr><w:sectPr/></w:pPr>)", R"(<w:pPr><w:sectPr/></w:pPr>)", std::nullopt},
         }) {
        SCOPED_TRACE(c.replacement);
        auto blocks = blocks_of(old, "Old");
        replace_paragraph_properties(blocks, 0, c.replacement);
        EXPECT_EQ(paragraph(blocks).ppr, c.after);
        EXPECT_EQ(paragraph(blocks).style, c.style);
    }
    // With no section break to keep, an empty replacement leaves no w:pPr at all.
    auto blocks = blocks_of(R"(<w:pPr><w:jc w:val="left"/></w:pPr>)");
    replace_paragraph_properties(blocks, 0, "");
    EXPECT_EQ(paragraph(blocks).ppr, "");
}

TEST(ParagraphFormatting, OnlyParagraphsChangeAndSharedBlocksAreCopied) {
    auto blocks = blocks_of("");
    // Copies the pointers, not the blocks, so both lists share the same blocks until a command
    // replaces one.
    const auto before = blocks;
    // Index 1 is the block that is no paragraph, and 9 lies beyond the end of the list; both must
    // be ignored without failing.
    for (std::size_t block : {std::size_t{1}, std::size_t{9}}) {
        set_paragraph_indent(blocks, block, 1, 1, 1, kNoParagraphStyles);
        set_line_spacing(blocks, block, 2);
        set_paragraph_spacing(blocks, block, 1, 1);
        set_outline_level(blocks, block, 1, kNoParagraphStyles);
        set_paragraph_toggle(blocks, block, "w:keepNext", true);
        set_paragraph_alignment(blocks, block, ParagraphAlignment::Center);
        set_paragraph_style(blocks, block, "A");
        replace_paragraph_properties(blocks, block, "<w:pPr/>");
        clear_direct_formatting(blocks, block, 0, 1);
    }
    // Compares pointers, so it would also fail if a command copied a block without changing its
    // content.
    EXPECT_EQ(blocks, before);

    set_paragraph_toggle(blocks, 0, "w:keepNext", true);
    // A real change puts a new block in the list and leaves the shared one alone. Whoever still
    // holds the older list, as `before` does here, goes on seeing the old text.
    EXPECT_NE(blocks[0], before[0]);
    EXPECT_EQ(before[0]->paragraph()->ppr, "");
    EXPECT_EQ(paragraph(blocks).ppr, "<w:pPr><w:keepNext/></w:pPr>");
}

}  // namespace
}  // namespace docx
