/*
 * Checks how RunProps takes in w:rPr texts laid one over another. Each table row pairs a list of
 * layers with the complete record they should produce; check runs the layers through run_layered,
 * which applies them in order to one default record, and compares the result. A row therefore also
 * shows that nothing else in the record moved, and an expected value of {} means the layers left
 * the defaults or returned to them.
 */
#include "docx/styles/run_props.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace docx {
namespace {

std::string rpr(std::string_view children) {
    std::string text = "<w:rPr>";
    text.append(children).append("</w:rPr>");
    return text;
}

// Applies the layers in order to a default record.
RunProps run_layered(const std::vector<std::string>& layers) {
    RunProps props;
    for (const std::string& layer : layers) props.apply_rpr(layer);
    return props;
}

// Fields not named in an expected record keep their defaults. Designated initialisers must follow
// the order in which RunProps declares its fields, which is why double_strike comes after vanish
// in the rows below.
struct Case {
    std::vector<std::string> layers;
    RunProps expected;
};

void check(const Case& c) {
    std::string where;
    for (const std::string& layer : c.layers) where.append(layer).append(" | ");
    const RunProps props = run_layered(c.layers);
    EXPECT_EQ(props.colour, c.expected.colour) << where;
    EXPECT_EQ(props.highlight, c.expected.highlight) << where;
    EXPECT_EQ(props.font, c.expected.font) << where;
    EXPECT_FLOAT_EQ(props.size, c.expected.size) << where;
    EXPECT_FLOAT_EQ(props.spacing, c.expected.spacing) << where;
    // The on/off properties are compared only here, as part of the whole record; the checks above
    // give a clearer message for the values they cover.
    EXPECT_EQ(props, c.expected) << where;
}

// Font sizes are written in half points and letter spacing in twentieths: size 21 gives 10.5 pt,
// spacing -30 gives -1.5 pt. Readable but extreme numbers are clamped, sizes to 0.5 to 1638 pt and
// spacing to 1584 pt either way. Unreadable ones are dropped: 1e30 fits a float and is clamped,
// while 1e99 does not and changes nothing.
TEST(ApplyRpr, SizesAndSpacing) {
    const Case cases[] = {
        {{rpr(R"(<w:sz w:val="22"/>)")}, {.size = 11.0F}},
        {{rpr(R"(<w:sz w:val="21"/>)")}, {.size = 10.5F}},
        {{rpr(R"(<w:sz w:val="+3e1"/>)")}, {.size = 15.0F}},
        // An unreadable value leaves the earlier layer's size; w:szCs is not read.
        {{rpr(R"(<w:sz w:val="22"/>)"), rpr(R"(<w:sz w:val="big"/>)")}, {.size = 11.0F}},
        {{rpr(R"(<w:sz w:val="22"/>)"), rpr(R"(<w:sz/>)")}, {.size = 11.0F}},
        {{rpr(R"(<w:szCs w:val="40"/>)")}, {}},
        {{rpr(R"(<w:spacing w:val="-30"/>)")}, {.spacing = -1.5F}},
        {{rpr(R"(<w:spacing w:val="40"/>)"), rpr(R"(<w:spacing w:val=""/>)")}, {.spacing = 2.0F}},
        // Hostile sizes are clamped before layout sees them.
        {{rpr(R"(<w:sz w:val="1e30"/>)")}, {.size = 1638.0F}},
        {{rpr(R"(<w:sz w:val="0"/>)")}, {.size = 0.5F}},
        {{rpr(R"(<w:sz w:val="-40"/>)")}, {.size = 0.5F}},
        {{rpr(R"(<w:spacing w:val="1e30"/>)")}, {.spacing = 1584.0F}},
        {{rpr(R"(<w:spacing w:val="-3.4e38"/>)")}, {.spacing = -1584.0F}},
        // Values the number grammar refuses change nothing.
        {{rpr(R"(<w:sz w:val="nan"/>)")}, {}},
        {{rpr(R"(<w:sz w:val="inf"/><w:spacing w:val="1e99"/>)")}, {}},
    };
    for (const Case& c : cases) check(c);
}

// The off values are matched with case: 0, off and false switch a toggle off, but "FALSE" leaves
// it on.
TEST(ApplyRpr, OnOffChildren) {
    const std::string bold = rpr("<w:b/>");
    const Case cases[] = {
        {{rpr("<w:b/><w:i/><w:strike/><w:dstrike/><w:caps/><w:smallCaps/><w:vanish/>")},
         {.bold = true,
          .italic = true,
          .strike = true,
          .caps = true,
          .small_caps = true,
          .vanish = true,
          .double_strike = true}},
        {{bold, rpr(R"(<w:b w:val="0"/>)")}, {}},
        {{bold, rpr(R"(<w:b w:val="off"/>)")}, {}},
        {{bold, rpr(R"(<w:b w:val="false"/>)")}, {}},
        {{rpr(R"(<w:b w:val="1"/>)")}, {.bold = true}},
        {{rpr(R"(<w:b w:val="on"/>)")}, {.bold = true}},
        {{rpr(R"(<w:b w:val="FALSE"/>)")}, {.bold = true}},
        // A layer that does not mention the toggle leaves it.
        {{bold, rpr("<w:i/>")}, {.bold = true, .italic = true}},
        {{bold, ""}, {.bold = true}},
        // Only direct children count, and the complex-script twins are other properties.
        {{rpr("<w:rPrChange><w:rPr><w:b/></w:rPr></w:rPrChange>")}, {}},
        {{rpr("<w:bCs/><w:iCs/>")}, {}},
    };
    for (const Case& c : cases) check(c);
}

// One element drives two flags in each case, so a new value must also reset the flag it does not
// name: single after double clears double_underline, and subscript after superscript clears
// superscript. An element without w:val changes neither flag.
TEST(ApplyRpr, UnderlineAndVerticalAlignment) {
    const Case cases[] = {
        {{rpr(R"(<w:u w:val="words"/>)")}, {.underline = true}},
        {{rpr(R"(<w:u w:val="double"/>)")}, {.underline = true, .double_underline = true}},
        {{rpr(R"(<w:u w:val="double"/>)"), rpr(R"(<w:u w:val="single"/>)")}, {.underline = true}},
        {{rpr(R"(<w:u w:val="double"/>)"), rpr(R"(<w:u w:val="none"/>)")}, {}},
        {{rpr(R"(<w:u w:val="double"/>)"), rpr("<w:u/>")}, {.underline = true, .double_underline = true}},
        {{rpr(R"(<w:vertAlign w:val="superscript"/>)")}, {.superscript = true}},
        {{rpr(R"(<w:vertAlign w:val="superscript"/>)"), rpr(R"(<w:vertAlign w:val="subscript"/>)")},
         {.subscript = true}},
        {{rpr(R"(<w:vertAlign w:val="superscript"/>)"), rpr(R"(<w:vertAlign w:val="baseline"/>)")}, {}},
        {{rpr(R"(<w:vertAlign w:val="subscript"/>)"), rpr("<w:vertAlign/>")}, {.subscript = true}},
    };
    for (const Case& c : cases) check(c);
}

// The values auto and none remove an inherited colour or highlight, whereas a w:color without
// w:val keeps it. Font names stay escaped as written and come from w:ascii, so a later w:rFonts
// without that attribute leaves the earlier font.
TEST(ApplyRpr, ColourHighlightAndFont) {
    const Case cases[] = {
        {{rpr(R"(<w:color w:val="ff0000"/>)")}, {.colour = "ff0000"}},
        {{rpr(R"(<w:color w:val="FF0000"/>)"), rpr(R"(<w:color w:val="auto"/>)")}, {}},
        {{rpr(R"(<w:color w:val="FF0000"/>)"), rpr("<w:color/>")}, {.colour = "FF0000"}},
        {{rpr(R"(<w:highlight w:val="yellow"/>)")}, {.highlight = "yellow"}},
        {{rpr(R"(<w:highlight w:val="yellow"/>)"), rpr(R"(<w:highlight w:val="none"/>)")}, {}},
        {{rpr(R"(<w:rFonts w:ascii="A &amp; B" w:hAnsi="C"/>)")}, {.font = "A &amp; B"}},
        {{rpr(R"(<w:rFonts w:ascii="A"/>)"), rpr(R"(<w:rFonts w:hAnsi="C" w:asciiTheme="minorHAnsi"/>)")},
         {.font = "A"}},
    };
    for (const Case& c : cases) check(c);
}

}  // namespace
}  // namespace docx
