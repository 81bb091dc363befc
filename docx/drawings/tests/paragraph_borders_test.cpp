/*
 * Covers paragraph borders, paragraph shading and drop caps, mostly by comparing exact paragraph
 * property XML. The border and shading tests edit the blocks of a small body through setters that
 * take a block index, then read the result back from the blocks or from the raw properties. The
 * drop cap tests work on strings alone, reading a frame's kind and line count and building a whole
 * drop cap paragraph. Several cases pin what happens on unusable input: the setters leave the
 * block as it was, while the drop cap builder falls back to a value it can write.
 */
#include "docx/drawings/paragraph_borders.hpp"

#include "docx/drawings/drop_caps.hpp"
#include "docx/tests/body_test_support.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace docx {
namespace {

using std::string;

// A block that is not a paragraph, used to show that paragraph setters and readers pass over it.
const string kTable = "<w:tbl><w:tblGrid/><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>";

TEST(ParagraphBorders, ReadsSidesThatParse) {
    const ParagraphBorders borders = parse_paragraph_borders(
        R"(<w:pPr><w:pBdr><w:top w:val="nil"/><w:bottom w:val="single" w:sz="6" w:space="1" w:color="FF0000"/>)"
        R"(<w:start w:val="single"/></w:pBdr></w:pPr>)");
    // Only the bottom side comes back: a "nil" top is no border, and the w:start element here
    // gives no left side.
    EXPECT_EQ(borders.bottom, (BorderSpec{"FF0000", 6, 1, BorderStyle::Single}));
    EXPECT_FALSE(borders.top || borders.left || borders.right || borders.between);
    EXPECT_EQ(parse_paragraph_borders("<w:pPr><w:jc w:val=\"left\"/></w:pPr>"), ParagraphBorders{});
}

TEST(ParagraphBorders, WritesABoxInSchemaOrderAndRemovesIt) {
    Body body = test::body_of(R"(<w:p><w:pPr><w:pStyle w:val="A"/><w:shd w:val="clear" w:fill="auto"/></w:pPr></w:p>)" +
                              kTable);
    // The spacing of 9 in the spec is not used: box_from puts 1 on top and bottom and 4 on left
    // and right, and sets no border between paragraphs.
    const ParagraphBorders box = ParagraphBorders::box_from(BorderSpec{"000000", 4, 9, BorderStyle::Single});
    EXPECT_EQ(box.top->space, 1U);
    EXPECT_EQ(box.left->space, 4U);
    EXPECT_FALSE(box.between);
    set_paragraph_borders(body.blocks, 0, box);
    EXPECT_EQ(test::paragraph_of(body, 0).ppr, R"(<w:pPr><w:pStyle w:val="A"/><w:pBdr>)"
                                               R"(<w:top w:val="single" w:sz="4" w:space="1" w:color="000000"/>)"
                                               R"(<w:left w:val="single" w:sz="4" w:space="4" w:color="000000"/>)"
                                               R"(<w:bottom w:val="single" w:sz="4" w:space="1" w:color="000000"/>)"
                                               R"(<w:right w:val="single" w:sz="4" w:space="4" w:color="000000"/>)"
                                               R"(</w:pBdr><w:shd w:val="clear" w:fill="auto"/></w:pPr>)");
    EXPECT_EQ(paragraph_borders_at(test::reparsed(body).blocks, 0), box);

    // Borders with no side set remove the whole w:pBdr element, which brings back the properties
    // the paragraph started with.
    set_paragraph_borders(body.blocks, 0, ParagraphBorders{});
    EXPECT_EQ(test::paragraph_of(body, 0).ppr,
              R"(<w:pPr><w:pStyle w:val="A"/><w:shd w:val="clear" w:fill="auto"/></w:pPr>)");
    const BlockPtr table = body.blocks[1];
    set_paragraph_borders(body.blocks, 1, box);
    // Comparing the BlockPtr values shows that the table block was not replaced by an edited copy.
    EXPECT_EQ(body.blocks[1], table);
    EXPECT_FALSE(set_paragraph_property(body.blocks, 1, "w:keepNext", "<w:keepNext/>"));
    // Index 7 is past the last block; writers must refuse it and readers return the empty value.
    EXPECT_FALSE(set_paragraph_property(body.blocks, 7, "w:keepNext", "<w:keepNext/>"));
    EXPECT_EQ(paragraph_borders_at(body.blocks, 7), ParagraphBorders{});
}

TEST(ParagraphShading, ReadsAndWritesTheFill) {
    Body body = test::body_of(R"(<w:p><w:pPr><w:shd w:val="clear" w:fill="auto"/></w:pPr></w:p><w:p/>)" + kTable);
    // A fill of "auto" names no colour, so it reads as none, just as a table does.
    EXPECT_EQ(paragraph_shading(body.blocks, 0), std::nullopt);
    EXPECT_EQ(paragraph_shading(body.blocks, 2), std::nullopt);
    // The leading "#" is dropped and the letters are raised, so "#d9d9d9" is stored as "D9D9D9".
    set_paragraph_shading(body.blocks, 1, "#d9d9d9");
    EXPECT_EQ(test::paragraph_of(body, 1).ppr,
              R"(<w:pPr><w:shd w:val="clear" w:color="auto" w:fill="D9D9D9"/></w:pPr>)");
    const BlockPtr before = body.blocks[1];
    // A fill must be exactly six hex digits after an optional "#"; five digits, a "G" or markup
    // leave the block untouched.
    for (const string bad : {"red", "#12345", "12345G", "\"/><w:b/>"}) {
        set_paragraph_shading(body.blocks, 1, bad);
        EXPECT_EQ(body.blocks[1], before) << bad;
    }
    set_paragraph_shading(body.blocks, 1, std::nullopt);
    // The shading was the only property, so removing it leaves no w:pPr at all rather than an
    // empty one.
    EXPECT_EQ(test::paragraph_of(body, 1).ppr, "");
    set_paragraph_shading(body.blocks, 0, "d9d9d9");
    EXPECT_EQ(paragraph_shading(body.blocks, 0), "D9D9D9");
}

TEST(DropCapOf, ReadsKindAndLines) {
    const auto frame = [](const string& attributes) { return "<w:pPr><w:framePr" + attributes + "/></w:pPr>"; };
    using Result = std::optional<std::pair<DropCapKind, std::uint32_t>>;
    // The line count falls back to 1 when it is missing, not a number or above 32 bits (4294967296
    // is 2^32), but a written 0 is kept. Without a "drop" or "margin" kind there is no drop cap,
    // whatever w:lines says.
    const std::pair<string, Result> cases[] = {
        {R"( w:dropCap="drop")", std::pair{DropCapKind::Drop, 1U}},
        {R"( w:dropCap="margin" w:lines="+3")", std::pair{DropCapKind::Margin, 3U}},
        {R"( w:dropCap="drop" w:lines="x")", std::pair{DropCapKind::Drop, 1U}},
        {R"( w:dropCap="drop" w:lines="0")", std::pair{DropCapKind::Drop, 0U}},
        {R"( w:dropCap="drop" w:lines="4294967296")", std::pair{DropCapKind::Drop, 1U}},
        {R"( w:dropCap="none" w:lines="3")", std::nullopt},
        {R"( w:lines="3")", std::nullopt},
    };
    for (const auto& [attributes, expected] : cases) EXPECT_EQ(drop_cap_of(frame(attributes)), expected) << attributes;
    EXPECT_EQ(drop_cap_of("<w:pPr/>"), std::nullopt);
}

TEST(DropCapParagraph, SizesTheLetterForItsLines) {
    // The run keeps its bold, but its old w:sz and w:szCs give way to one computed size. The exact
    // line height of 825 twentieths of a point is 41.25 points, or 13.75 for each of the three
    // lines of 11-point text.
    const string three =
        drop_cap_paragraph_xml(DropCapKind::Drop, 3, U'W',
                               R"(<w:rPr><w:b/><w:sz w:val="22"/><w:szCs w:val="22"/></w:rPr>)", "Body\"&Text", 11.0F);
    EXPECT_EQ(three,
              R"(<w:p><w:pPr><w:pStyle w:val="Body&quot;&amp;Text"/><w:keepNext/>)"
              R"(<w:framePr w:dropCap="drop" w:lines="3" w:wrap="around" w:vAnchor="text" w:hAnchor="text"/>)"
              R"(<w:spacing w:after="0" w:line="825" w:lineRule="exact"/><w:textAlignment w:val="baseline"/>)"
              R"(<w:rPr><w:position w:val="-8"/><w:sz w:val="111"/></w:rPr></w:pPr>)"
              R"(<w:r><w:rPr><w:b/><w:position w:val="-8"/><w:sz w:val="111"/></w:rPr><w:t>W</w:t></w:r></w:p>)");
    // Skipping the five characters of "<w:p>" leaves text that starts at w:pPr, as drop_cap_of is
    // given above.
    EXPECT_EQ(drop_cap_of(three.substr(5)), (std::pair{DropCapKind::Drop, 3U}));

    // Twelve lines are cut to ten. The size follows the 12-point argument, not the w:sz of 4 in
    // the run properties, and a margin letter is anchored to the page instead of the text.
    const string margin =
        drop_cap_paragraph_xml(DropCapKind::Margin, 12, U'\u00C9',
                               R"(<w:rPr><w:sz w:val="4"/><w:szCs w:val="4"/></w:rPr>)", std::nullopt, 12.0F);
    EXPECT_NE(margin.find(R"(w:dropCap="margin" w:lines="10" w:wrap="around" w:vAnchor="text" w:hAnchor="page")"),
              string::npos);
    EXPECT_NE(margin.find(R"(<w:r><w:rPr><w:position w:val="-29"/><w:sz w:val="403"/></w:rPr><w:t>É</w:t></w:r>)"),
              string::npos);
    EXPECT_EQ(margin.find("<w:pStyle"), string::npos);

    // Zero lines become 1, the lone surrogate 0xD800 becomes U+FFFD (bytes EF BF BD) and a NaN
    // font size gives a size of 0, so the XML stays well formed.
    const string hostile = drop_cap_paragraph_xml(DropCapKind::Drop, 0, 0xD800, "", std::nullopt, std::nanf(""));
    EXPECT_NE(hostile.find(R"(w:lines="1")"), string::npos);
    EXPECT_NE(hostile.find(R"(<w:r><w:rPr><w:position w:val="-2"/><w:sz w:val="0"/></w:rPr><w:t>)"
                           "\xEF\xBF\xBD"),
              string::npos);
    // A height too large for 32 bits is held at 4294967295 instead of wrapping.
    const string huge = drop_cap_paragraph_xml(DropCapKind::Drop, 10, U'A', "<w:rPr/>", std::nullopt, 1e30F);
    EXPECT_NE(huge.find(R"(w:line="4294967295")"), string::npos);
}

}  // namespace
}  // namespace docx
