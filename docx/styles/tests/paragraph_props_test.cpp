/*
 * Checks how ParagraphProps takes in w:pPr texts laid one over another. Tables of cases hold lists
 * of layers: layered applies a list in order to one fresh record, and the fields are then compared
 * with the expected values, with describe naming the layers when a case fails. The rule throughout
 * is that a layer changes just what it states readably and leaves the rest as the earlier layers
 * set it. Lengths are written in twentieths of a point and read back in points, so 720 becomes 36.
 */
#include "docx/styles/paragraph_props.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace docx {
namespace {

using A = TabAlignment;
using L = TabLeaderKind;

std::string ppr(std::string_view children) {
    std::string text = "<w:pPr>";
    text.append(children).append("</w:pPr>");
    return text;
}

// Wraps the stops in a w:tabs directly under w:pPr, the one place apply_ppr reads them from; an
// empty argument leaves an empty w:tabs.
std::string tabs(std::string_view children) {
    std::string text = "<w:tabs>";
    text.append(children).append("</w:tabs>");
    return ppr(text);
}

// Order matters: each text is applied over what the earlier ones left in the same record, so a
// later layer wins where both set a property.
ParagraphProps layered(const std::vector<std::string>& layers) {
    ParagraphProps props;
    for (const std::string& layer : layers) props.apply_ppr(layer);
    return props;
}

std::string describe(const std::vector<std::string>& layers) {
    std::string where;
    for (const std::string& layer : layers) where.append(layer).append(" | ");
    return where;
}

// Layers merge their tab stops instead of replacing the whole list, and a clear entry removes an
// inherited stop by position, within a small tolerance. A clear at 719.5 is 35.975 pt, 0.025 pt
// from the stop at 36 pt, so that stop goes. A clear at 1442 is 72.1 pt, 0.1 pt from the stop at
// 72 pt, so that one stays.
TEST(ApplyPpr, TabsMergeClearAndSort) {
    struct Case {
        std::vector<std::string> layers;
        std::vector<TabStop> expected;
    };
    const std::string style = tabs(R"(<w:tab w:val="left" w:pos="720"/><w:tab w:val="left" w:pos="1440"/>)");
    const Case cases[] = {
        {{style, tabs(R"(<w:tab w:val="clear" w:pos="720"/><w:tab w:val="center" w:pos="2880"/>)")},
         {{72.0F, L::None, A::Left}, {144.0F, L::None, A::Center}}},
        // Closer than 0.05 pt: the new stop takes the old one's place.
        {{style, tabs(R"(<w:tab w:val="right" w:pos="1440.5" w:leader="dot"/>)")},
         {{36.0F, L::None, A::Left}, {72.025F, L::Dot, A::Right}}},
        {{style, tabs(R"(<w:tab w:val="clear" w:pos="719.5"/><w:tab w:val="clear" w:pos="1442"/>)")},
         {{72.0F, L::None, A::Left}}},
        // New stops come in any order and end up ascending; equal positions keep theirs.
        {{tabs(R"(<w:tab w:val="left" w:pos="300"/><w:tab w:val="bar" w:pos="-100"/>)"
               R"(<w:tab w:val="right" w:pos="300"/>)")},
         {{-5.0F, L::None, A::Bar}, {15.0F, L::None, A::Left}, {15.0F, L::None, A::Right}}},
        // Children that do not make a stop are skipped; a layer left with nothing
        // changes nothing.
        {{style, tabs(R"(<w:tab w:val="clear"/><w:tab w:val="kashida" w:pos="720"/><w:tab w:pos="720"/>)"
                      R"(<w:tab w:val="left" w:pos="x"/><w:tab w:val="left" w:pos=" 720"/><w:ptab/>)")},
         {{36.0F, L::None, A::Left}, {72.0F, L::None, A::Left}}},
        {{style, tabs("")}, {{36.0F, L::None, A::Left}, {72.0F, L::None, A::Left}}},
        // Only a direct w:tabs counts.
        {{ppr(R"(<w:pPrChange><w:pPr><w:tabs><w:tab w:val="left" w:pos="720"/></w:tabs></w:pPr></w:pPrChange>)")}, {}},
        // Hostile positions are clamped.
        {{tabs(R"(<w:tab w:val="left" w:pos="1e30"/><w:tab w:val="left" w:pos="-1e30"/>)")},
         {{-1584.0F, L::None, A::Left}, {1584.0F, L::None, A::Left}}},
    };
    for (const Case& c : cases) EXPECT_EQ(layered(c.layers).tabs, c.expected) << describe(c.layers);
}

// Several written values share one alignment, as left, start and num do. Leader names are matched
// with case, so "Dot" reads as no leader, and an unknown or missing leader does not cost the stop
// itself.
TEST(ApplyPpr, TabAlignmentsAndLeaders) {
    const std::pair<std::string, A> alignments[] = {
        {"left", A::Left},   {"start", A::Left}, {"num", A::Left},        {"center", A::Center},
        {"right", A::Right}, {"end", A::Right},  {"decimal", A::Decimal}, {"bar", A::Bar},
    };
    for (const auto& [value, alignment] : alignments) {
        const auto props = layered({tabs(std::string(R"(<w:tab w:val=")").append(value).append(R"(" w:pos="20"/>)"))});
        // A fatal check, because the next line indexes the list and would read past its end if the
        // stop had been dropped.
        ASSERT_EQ(props.tabs.size(), 1u) << value;
        EXPECT_EQ(props.tabs[0].alignment, alignment) << value;
    }
    const std::pair<std::string, L> leaders[] = {
        {R"(w:leader="dot")", L::Dot},
        {R"(w:leader="hyphen")", L::Hyphen},
        {R"(w:leader="underscore")", L::Underscore},
        {R"(w:leader="heavy")", L::Heavy},
        {R"(w:leader="middleDot")", L::MiddleDot},
        {R"(w:leader="none")", L::None},
        {R"(w:leader="Dot")", L::None},
        {"", L::None},
    };
    for (const auto& [attribute, leader] : leaders) {
        const auto props =
            layered({tabs(std::string(R"(<w:tab w:val="left" w:pos="20" )").append(attribute).append("/>"))});
        ASSERT_EQ(props.tabs.size(), 1u) << attribute;
        EXPECT_EQ(props.tabs[0].leader, leader) << attribute;
    }
}

// The order puts -0.0 before 0.0, although == calls them equal. The three stops at 1.0 have the
// same position, so they must come out as they went in: Left, Right, Bar.
TEST(SortTabStops, StableInTheTotalOrderOfFloats) {
    std::vector<TabStop> stops = {
        {1.0F, L::None, A::Left},  {0.0F, L::Dot, A::Left},   {-0.0F, L::Hyphen, A::Left},
        {1.0F, L::None, A::Right}, {-3.0F, L::None, A::Left}, {1.0F, L::None, A::Bar},
    };
    sort_tab_stops(stops);
    const std::vector<TabStop> expected = {
        {-3.0F, L::None, A::Left}, {-0.0F, L::Hyphen, A::Left}, {0.0F, L::Dot, A::Left},
        {1.0F, L::None, A::Left},  {1.0F, L::None, A::Right},   {1.0F, L::None, A::Bar},
    };
    EXPECT_EQ(stops, expected);
    // Since -0.0 == 0.0 holds for floats, comparing positions cannot show that the sign survived;
    // signbit does.
    EXPECT_TRUE(std::signbit(stops[1].position));
}

TEST(ApplyPpr, Alignment) {
    const std::pair<std::vector<std::string>, ParagraphAlignment> cases[] = {
        {{ppr(R"(<w:jc w:val="left"/>)")}, ParagraphAlignment::Left},
        {{ppr(R"(<w:jc w:val="start"/>)")}, ParagraphAlignment::Left},
        {{ppr(R"(<w:jc w:val="center"/>)")}, ParagraphAlignment::Center},
        {{ppr(R"(<w:jc w:val="right"/>)")}, ParagraphAlignment::Right},
        {{ppr(R"(<w:jc w:val="end"/>)")}, ParagraphAlignment::Right},
        {{ppr(R"(<w:jc w:val="both"/>)")}, ParagraphAlignment::Justify},
        {{ppr(R"(<w:jc w:val="distribute"/>)")}, ParagraphAlignment::Justify},
        // A value not in the list, or none, keeps the earlier layer's alignment.
        {{ppr(R"(<w:jc w:val="center"/>)"), ppr(R"(<w:jc w:val="lowKashida"/>)")}, ParagraphAlignment::Center},
        {{ppr(R"(<w:jc w:val="right"/>)"), ppr("<w:jc/>")}, ParagraphAlignment::Right},
    };
    for (const auto& [layers, alignment] : cases) EXPECT_EQ(layered(layers).alignment, alignment) << describe(layers);
}

TEST(ApplyPpr, SpacingAndLineRules) {
    struct Case {
        std::vector<std::string> layers;
        LineRule rule;
        float line_points;
        float line;
        float before;
        float after;
    };
    const std::string exact = ppr(R"(<w:spacing w:line="360" w:lineRule="exact"/>)");
    // Heights and gaps stop at 1584 pt, and the automatic multiple at 132, which is the same bound
    // in its own unit: 132 * 240 / 20 = 1584. Negative gaps and multiples become 0.
    const Case cases[] = {
        {{ppr(R"(<w:spacing w:line="360"/>)")}, LineRule::Auto, 0.0F, 1.5F, 0.0F, 0.0F},
        {{exact}, LineRule::Exact, 18.0F, 1.0F, 0.0F, 0.0F},
        {{ppr(R"(<w:spacing w:line="300" w:lineRule="atLeast"/>)")}, LineRule::AtLeast, 15.0F, 1.0F, 0.0F, 0.0F},
        // The rule alone, or an unreadable line, changes nothing about the line.
        {{exact, ppr(R"(<w:spacing w:lineRule="auto"/>)")}, LineRule::Exact, 18.0F, 1.0F, 0.0F, 0.0F},
        {{exact, ppr(R"(<w:spacing w:line="x" w:lineRule="auto"/>)")}, LineRule::Exact, 18.0F, 1.0F, 0.0F, 0.0F},
        // Going back to automatic keeps the exact height, which is then unused.
        {{exact, ppr(R"(<w:spacing w:line="480" w:lineRule="Exact"/>)")}, LineRule::Auto, 18.0F, 2.0F, 0.0F, 0.0F},
        {{ppr(R"(<w:spacing w:before="240" w:after="120" w:beforeAutospacing="1"/>)")},
         LineRule::Auto,
         0.0F,
         1.0F,
         12.0F,
         6.0F},
        {{ppr(R"(<w:spacing w:before="240" w:after="120"/>)"), ppr(R"(<w:spacing w:after="0"/>)")},
         LineRule::Auto,
         0.0F,
         1.0F,
         12.0F,
         0.0F},
        // Hostile values are clamped.
        {{ppr(R"(<w:spacing w:line="1e9"/>)")}, LineRule::Auto, 0.0F, 132.0F, 0.0F, 0.0F},
        {{ppr(R"(<w:spacing w:line="-240"/>)")}, LineRule::Auto, 0.0F, 0.0F, 0.0F, 0.0F},
        {{ppr(R"(<w:spacing w:line="1e9" w:lineRule="exact"/>)")}, LineRule::Exact, 1584.0F, 1.0F, 0.0F, 0.0F},
        {{ppr(R"(<w:spacing w:before="1e30" w:after="-200"/>)")}, LineRule::Auto, 0.0F, 1.0F, 1584.0F, 0.0F},
    };
    for (const Case& c : cases) {
        const ParagraphProps props = layered(c.layers);
        EXPECT_EQ(props.line_rule, c.rule) << describe(c.layers);
        EXPECT_FLOAT_EQ(props.line_points, c.line_points) << describe(c.layers);
        EXPECT_FLOAT_EQ(props.line, c.line) << describe(c.layers);
        EXPECT_FLOAT_EQ(props.space_before, c.before) << describe(c.layers);
        EXPECT_FLOAT_EQ(props.space_after, c.after) << describe(c.layers);
    }
}

// First-line and hanging indents share one signed field: w:hanging is stored negated and wins over
// w:firstLine in the same element, so a hanging 360 gives -18 pt. Likewise w:left is taken before
// w:start, but only if it reads as a number: left 200 beats start 720 and gives 10 pt, while left
// "auto" lets start through and gives 36 pt.
TEST(ApplyPpr, Indents) {
    struct Case {
        std::vector<std::string> layers;
        float left;
        float right;
        float first_line;
    };
    const std::string styled = ppr(R"(<w:ind w:left="1440" w:right="720" w:firstLine="360"/>)");
    const Case cases[] = {
        {{styled}, 72.0F, 36.0F, 18.0F},
        {{ppr(R"(<w:ind w:firstLine="720" w:hanging="360"/>)")}, 0.0F, 0.0F, -18.0F},
        {{ppr(R"(<w:ind w:start="720" w:end="360"/>)")}, 36.0F, 18.0F, 0.0F},
        {{ppr(R"(<w:ind w:left="200" w:start="720"/>)")}, 10.0F, 0.0F, 0.0F},
        {{ppr(R"(<w:ind w:left="auto" w:start="720"/>)")}, 36.0F, 0.0F, 0.0F},
        // Attributes the layer does not set, or that do not read, stay.
        {{styled, ppr(R"(<w:ind w:hanging="720"/>)")}, 72.0F, 36.0F, -36.0F},
        {{styled, ppr(R"(<w:ind w:left="" w:firstLine="0"/>)")}, 72.0F, 36.0F, 0.0F},
        {{styled, ppr("<w:ind/>")}, 72.0F, 36.0F, 18.0F},
        // Hostile values are clamped.
        {{ppr(R"(<w:ind w:left="1e30" w:right="-1e30" w:hanging="1e30"/>)")}, 1584.0F, -1584.0F, -1584.0F},
    };
    for (const Case& c : cases) {
        const ParagraphProps props = layered(c.layers);
        EXPECT_FLOAT_EQ(props.indent_left, c.left) << describe(c.layers);
        EXPECT_FLOAT_EQ(props.indent_right, c.right) << describe(c.layers);
        EXPECT_FLOAT_EQ(props.first_line, c.first_line) << describe(c.layers);
    }
}

// An on/off child without w:val switches its property on, and 0 or false switches it off. An
// absent child says nothing, so the earlier value stands.
TEST(ApplyPpr, OnOffChildren) {
    const ParagraphProps all_on =
        layered({ppr("<w:keepNext/><w:keepLines/><w:pageBreakBefore/><w:contextualSpacing/>")});
    EXPECT_TRUE(all_on.keep_next && all_on.keep_lines && all_on.page_break_before && all_on.contextual_spacing);
    // No layer mentions w:widowControl, so this true is what a fresh record starts with.
    EXPECT_TRUE(all_on.widow_control);

    const ParagraphProps off =
        layered({ppr("<w:keepNext/><w:keepLines/>"), ppr(R"(<w:widowControl w:val="0"/><w:keepNext w:val="false"/>)")});
    EXPECT_FALSE(off.widow_control);
    EXPECT_FALSE(off.keep_next);
    EXPECT_TRUE(off.keep_lines);
}

}  // namespace
}  // namespace docx
