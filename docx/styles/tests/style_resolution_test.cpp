/*
 * Checks how the effective formatting of a run or paragraph is worked out from a parsed Styles
 * value. Document defaults come first, then any extra layers, the paragraph style chain, for runs
 * the character style chain, and last the element's own properties. The tests build small styles
 * parts as XML text, parse them and give each layer a telling value, so the result shows which
 * layer won. inherited_ppr_element works the other way round: it starts from the paragraph's own
 * properties and returns the first matching child whole. A last test runs the same functions over
 * a styles part read from disk.
 */
#include "docx/styles/style_resolution.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace docx {
namespace {

std::string resolution_part(std::string_view body) {
    std::string text = R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";
    text.append(body).append("</w:styles>");
    return text;
}

// VORU_TEST_DATA has to be defined by the build as the data directory. A file that cannot be
// opened gives empty text and no error here, so it shows up as failed expectations in the test
// that uses it.
std::string read_resolution_data(const std::string& name) {
    std::ifstream in(std::string(VORU_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every layer sets its own colour, so the colour tells which layer won; the other
// properties show that a layer leaves alone what it does not mention.
const Styles& layered_styles() {
    // Built on the first call and shared by the tests, which is sound because it is const. Size 22
    // and spacing after 160 are set only in the document defaults, so every result must carry them
    // through unless another layer is passed in.
    static const Styles styles = Styles::parse(
        resolution_part(R"(<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val="22"/><w:color w:val="000001"/></w:rPr>)"
             R"(</w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after="160"/><w:jc w:val="both"/></w:pPr>)"
             R"(</w:pPrDefault></w:docDefaults>)"
             R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:pPr><w:jc w:val="right"/></w:pPr>)"
             R"(<w:rPr><w:color w:val="000010"/><w:smallCaps/></w:rPr></w:style>)"
             R"(<w:style w:type="paragraph" w:styleId="ParaBase">)"
             R"(<w:pPr><w:ind w:left="720"/><w:jc w:val="center"/></w:pPr>)"
             R"(<w:rPr><w:color w:val="000002"/><w:i/></w:rPr></w:style>)"
             R"(<w:style w:type="paragraph" w:styleId="Para"><w:basedOn w:val="ParaBase"/>)"
             R"(<w:pPr><w:ind w:left="1440"/></w:pPr><w:rPr><w:color w:val="000003"/><w:b/></w:rPr></w:style>)"
             R"(<w:style w:type="character" w:styleId="CharBase">)"
             R"(<w:rPr><w:color w:val="000004"/><w:caps/></w:rPr></w:style>)"
             R"(<w:style w:type="character" w:styleId="Char"><w:basedOn w:val="CharBase"/>)"
             R"(<w:rPr><w:color w:val="000005"/><w:b w:val="0"/></w:rPr></w:style>)"
             R"(<w:style w:type="character" w:styleId="Strong"><w:rPr><w:b/></w:rPr></w:style>)"));
    return styles;
}

TEST(ResolveRunProps, NothingToLayGivesTheDefaults) {
    const Styles empty;
    EXPECT_EQ(resolve_run_props(empty, std::nullopt, ""), RunProps{});
    EXPECT_EQ(resolve_run_props(empty, "Missing", "<w:rPr/>"), RunProps{});
    const ParagraphProps paragraph = resolve_paragraph_props(empty, std::nullopt, "");
    EXPECT_EQ(paragraph, ParagraphProps{});
    // Comparing with ParagraphProps{} would still pass if the defaults themselves changed; these
    // two checks fix their values.
    EXPECT_TRUE(paragraph.widow_control);
    EXPECT_FLOAT_EQ(paragraph.line, 1.0F);
}

// Each row can be traced by its colour. For Para with the run style Char, the colours 000001,
// 000002, 000003, 000004 and 000005 are laid in turn and the last one stays; bold is set by Para
// and cleared by Char, italic comes from ParaBase and caps from CharBase. Small caps appear only
// in Normal, so their absence shows that a chain without w:basedOn does not fall back to the
// default style.
TEST(ResolveRunProps, LaysTheLayersInOrder) {
    struct Case {
        std::optional<std::string> paragraph_style;
        std::string rpr;
        std::string colour;
        bool bold;
        bool italic;
        bool caps;
        bool small_caps;
    };
    const Case cases[] = {
        // No style id: the default paragraph style's chain.
        {std::nullopt, "", "000010", false, false, false, true},
        // An id that names no style: no style layer at all.
        {"Missing", "", "000001", false, false, false, false},
        {"ParaBase", "", "000002", false, true, false, false},
        // A chain runs from its farthest ancestor to the style itself.
        {"Para", "", "000003", true, true, false, false},
        // The character style chain comes after the paragraph chain, base first; here
        // it switches off the bold of the paragraph style.
        {"Para", R"(<w:rPr><w:rStyle w:val="Char"/></w:rPr>)", "000005", false, true, true, false},
        {"Para", R"(<w:rPr><w:rStyle w:val="CharBase"/></w:rPr>)", "000004", true, true, true, false},
        {"Para", R"(<w:rPr><w:rStyle w:val="Nothing"/></w:rPr>)", "000003", true, true, false, false},
        // The run's own properties come last.
        {"Para", R"(<w:rPr><w:rStyle w:val="Char"/><w:color w:val="000006"/><w:b/></w:rPr>)", "000006", true, true,
         true, false},
        {"Para", R"(<w:rPr><w:b w:val="0"/></w:rPr>)", "000003", false, true, false, false},
    };
    for (const Case& c : cases) {
        const RunProps props = resolve_run_props(layered_styles(), c.paragraph_style, c.rpr);
        // value_or returns a copy, so appending to it leaves the case itself unchanged.
        const std::string where = c.paragraph_style.value_or("(none)").append(" ").append(c.rpr);
        EXPECT_EQ(props.colour, c.colour) << where;
        EXPECT_EQ(props.bold, c.bold) << where;
        EXPECT_EQ(props.italic, c.italic) << where;
        EXPECT_EQ(props.caps, c.caps) << where;
        EXPECT_EQ(props.small_caps, c.small_caps) << where;
        EXPECT_FLOAT_EQ(props.size, 11.0F) << where;
    }
}

// A layer sets bold to its own value and does not flip it: Para sets it, Strong sets it again, and
// the result is on. Flipping would give off.
TEST(ResolveRunProps, LaterToggleOverridesRatherThanCancels) {
    // A bold character style over a bold paragraph style stays bold.
    const RunProps props = resolve_run_props(layered_styles(), "Para", R"(<w:rPr><w:rStyle w:val="Strong"/></w:rPr>)");
    EXPECT_TRUE(props.bold);
}

TEST(ResolveRunPropsLayered, ExtraLayersGoBetweenDefaultsAndStyles) {
    const std::vector<std::string> extras = {
        R"(<w:rPr><w:sz w:val="30"/><w:color w:val="0000AA"/><w:caps/></w:rPr>)",
        R"(<w:rPr><w:color w:val="0000BB"/><w:u w:val="single"/></w:rPr>)",
    };
    // With no style layer in the way, the second extra wins the colour, the first one's size 30 /
    // 2 = 15 pt replaces the default 11 pt, and caps and underline show that both extras were
    // applied.
    const RunProps missing = resolve_run_props_layered(layered_styles(), extras, "Missing", "");
    EXPECT_EQ(missing.colour, "0000BB");
    EXPECT_FLOAT_EQ(missing.size, 15.0F);
    EXPECT_TRUE(missing.caps && missing.underline);

    // The styles now cover the extras' colour, but none of them sets a size or an underline, so
    // those two still come from the extras.
    const RunProps styled =
        resolve_run_props_layered(layered_styles(), extras, "Para", R"(<w:rPr><w:rStyle w:val="Char"/></w:rPr>)");
    EXPECT_EQ(styled.colour, "000005");
    EXPECT_FLOAT_EQ(styled.size, 15.0F);
    EXPECT_TRUE(styled.underline && styled.italic && styled.caps);
    EXPECT_FALSE(styled.bold);

    EXPECT_EQ(resolve_run_props_layered(layered_styles(), {}, "Para", ""),
              resolve_run_props(layered_styles(), "Para", ""));
}

// The alignment and indent of Para come from different styles: the centring from ParaBase, and the
// indent of 1440 / 20 = 72 pt from Para, which replaces its ancestor's 36 pt. An unknown id skips
// even the default style, leaving the justified alignment of the document defaults.
TEST(ResolveParagraphProps, LaysTheLayersInOrder) {
    struct Case {
        std::optional<std::string> paragraph_style;
        std::string ppr;
        ParagraphAlignment alignment;
        float indent_left;
    };
    const Case cases[] = {
        {std::nullopt, "", ParagraphAlignment::Right, 0.0F},
        {"Missing", "", ParagraphAlignment::Justify, 0.0F},
        {"Para", "", ParagraphAlignment::Center, 72.0F},
        {"Para", R"(<w:pPr><w:ind w:left="100"/><w:jc w:val="left"/></w:pPr>)", ParagraphAlignment::Left, 5.0F},
    };
    for (const Case& c : cases) {
        const ParagraphProps props = resolve_paragraph_props(layered_styles(), c.paragraph_style, c.ppr);
        const std::string where = c.paragraph_style.value_or("(none)").append(" ").append(c.ppr);
        EXPECT_EQ(props.alignment, c.alignment) << where;
        EXPECT_FLOAT_EQ(props.indent_left, c.indent_left) << where;
        EXPECT_FLOAT_EQ(props.space_after, 8.0F) << where;
    }
}

// A clear entry in the paragraph's own w:tabs reaches the stops its style brought in: 36 pt goes,
// 72 pt stays and 144 pt is added.
TEST(ResolveParagraphProps, TabsOfStyleAndParagraphMerge) {
    const Styles styles = Styles::parse(
        resolution_part(R"(<w:style w:type="paragraph" w:styleId="Tabbed"><w:pPr><w:tabs><w:tab w:val="left" w:pos="720"/>)"
             R"(<w:tab w:val="left" w:pos="1440"/></w:tabs></w:pPr></w:style>)"));
    const ParagraphProps props = resolve_paragraph_props(
        styles, "Tabbed",
        R"(<w:pPr><w:tabs><w:tab w:val="clear" w:pos="720"/><w:tab w:val="center" w:pos="2880"/></w:tabs></w:pPr>)");
    const std::vector<TabStop> expected = {{72.0F, TabLeaderKind::None, TabAlignment::Left},
                                           {144.0F, TabLeaderKind::None, TabAlignment::Center}};
    EXPECT_EQ(props.tabs, expected);
}

// A w:pBdr naming its style, for telling layers apart.
std::string border(std::string_view id) {
    // The id stands in the colour attribute purely as a label. Expected values are built here too,
    // because the lookup's result is compared as text.
    std::string text = R"(<w:pBdr><w:top w:val="single" w:color=")";
    text.append(id).append(R"("/></w:pBdr>)");
    return text;
}

std::string border_ppr(std::string_view id) {
    std::string text = "<w:pPr>";
    text.append(border(id)).append("</w:pPr>");
    return text;
}

std::string paragraph_style(std::string_view id, std::string_view content) {
    std::string text = R"(<w:style w:type="paragraph" w:styleId=")";
    text.append(id).append(R"(">)").append(content).append("</w:style>");
    return text;
}

// A paragraph style chain S0 <- S1 <- ... <- S{n-1}; only S0, the farthest
// ancestor, has a border.
Styles chain_of(int n) {
    std::string body;
    for (int i = 0; i < n; ++i) {
        std::string id = "S";
        id.append(std::to_string(i));
        std::string content = R"(<w:basedOn w:val="S)";
        content.append(std::to_string(i - 1)).append(R"("/>)");
        // S0 takes the border in place of a w:basedOn, so the chain ends there and the reference
        // to S-1 never reaches the part.
        body.append(paragraph_style(id, i == 0 ? border_ppr(id) : content));
    }
    return Styles::parse(resolution_part(body));
}

// Unlike the resolve functions, this lookup merges nothing: the nearest layer that has the child
// supplies all of it. A w:pPr without the child does not stop the search, so Child, which has only
// shading, passes on to Parent for the border. An unknown style id finds nothing and does not turn
// to the default style.
TEST(InheritedPprElement, FirstLayerWithTheChildWinsWhole) {
    std::string body = R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal">)";
    body.append(border_ppr("Normal")).append("</w:style>");
    body.append(paragraph_style("Parent", border_ppr("Parent")));
    body.append(paragraph_style("Child", R"(<w:basedOn w:val="Parent"/><w:pPr><w:shd w:fill="FF0000"/></w:pPr>)"));
    // These two styles are based on each other and have no border, so the lookup has to notice the
    // loop and end with no result.
    body.append(paragraph_style("Loop1", R"(<w:basedOn w:val="Loop2"/>)"));
    body.append(paragraph_style("Loop2", R"(<w:basedOn w:val="Loop1"/>)"));
    const Styles styles = Styles::parse(resolution_part(body));
    // Has only a left border, so a merge with Parent's top border would show in the result.
    const std::string own = R"(<w:pPr><w:pBdr><w:left w:val="single"/></w:pBdr></w:pPr>)";
    struct Case {
        std::optional<std::string> style;
        std::string ppr;
        std::string name;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Child", own, "w:pBdr", R"(<w:pBdr><w:left w:val="single"/></w:pBdr>)"},
        {"Child", "", "w:pBdr", border("Parent")},
        {"Child", R"(<w:pPr><w:jc w:val="left"/></w:pPr>)", "w:shd", R"(<w:shd w:fill="FF0000"/>)"},
        {std::nullopt, "", "w:pBdr", border("Normal")},
        {"Missing", "", "w:pBdr", std::nullopt},
        {"Child", "", "w:ind", std::nullopt},
        {"Loop1", "", "w:pBdr", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inherited_ppr_element(styles, c.style, c.ppr, c.name), c.expected)
            << c.style.value_or("(none)") << " " << c.name;
    }
}

// The limit counts from the starting style, not over the whole part. In a chain of 21, S20 has
// exactly 20 ancestors and still reaches S0. In a chain of 25, S24 gets no further than S4, though
// S20 in the same part finds the border. This is a shorter reach than the 33 styles based_on_chain
// allows.
TEST(InheritedPprElement, LooksAtTheStyleAndTwentyAncestors) {
    const Styles reachable = chain_of(21);
    EXPECT_EQ(inherited_ppr_element(reachable, "S20", "", "w:pBdr"), border("S0"));
    const Styles too_deep = chain_of(25);
    EXPECT_EQ(inherited_ppr_element(too_deep, "S24", "", "w:pBdr"), std::nullopt);
    EXPECT_TRUE(inherited_ppr_element(too_deep, "S20", "", "w:pBdr"));
}

TEST(StyleResolution, ReadsARealStylesPart) {
    const Styles styles = Styles::parse(read_resolution_data("fields.styles.xml"));

    const RunProps link = resolve_run_props(styles, "Heading1", R"(<w:rPr><w:rStyle w:val="InternetLink"/></w:rPr>)");
    EXPECT_FLOAT_EQ(link.size, 18.0F);
    EXPECT_EQ(link.font, "Liberation Sans");
    EXPECT_EQ(link.colour, "000080");
    EXPECT_TRUE(link.bold && link.underline);
    EXPECT_FALSE(link.italic || link.double_underline);

    // The part marks no default paragraph style: only the document defaults apply.
    const RunProps plain = resolve_run_props(styles, std::nullopt, "");
    EXPECT_FLOAT_EQ(plain.size, 12.0F);
    EXPECT_EQ(plain.font, "Liberation Serif");
    // A colour that no layer sets stays absent and is not filled in with a default.
    EXPECT_EQ(plain.colour, std::nullopt);

    const ParagraphProps body = resolve_paragraph_props(styles, "TextBody", "");
    EXPECT_EQ(body.line_rule, LineRule::Auto);
    EXPECT_FLOAT_EQ(body.line, 1.15F);
    EXPECT_FLOAT_EQ(body.space_after, 7.0F);
    EXPECT_TRUE(body.widow_control);

    const ParagraphProps footer = resolve_paragraph_props(styles, "Footer", "");
    // Stop lists are compared with ==, without the tolerance of EXPECT_FLOAT_EQ, so the conversion
    // to points must give exactly the float of the literal.
    const std::vector<TabStop> footer_tabs = {{240.95F, TabLeaderKind::None, TabAlignment::Center},
                                              {481.9F, TabLeaderKind::None, TabAlignment::Right}};
    EXPECT_EQ(footer.tabs, footer_tabs);

    const ParagraphProps contents = resolve_paragraph_props(styles, "Contents2", "");
    const std::vector<TabStop> contents_tabs = {{481.9F, TabLeaderKind::Dot, TabAlignment::Right}};
    EXPECT_EQ(contents.tabs, contents_tabs);
    EXPECT_FLOAT_EQ(contents.indent_left, 14.15F);
    EXPECT_FLOAT_EQ(contents.first_line, 0.0F);

    const ParagraphProps heading = resolve_paragraph_props(styles, "TableHeading", "");
    // A fresh record has widow control on, so a false here can only come from a layer that
    // switched it off.
    EXPECT_FALSE(heading.widow_control);
    EXPECT_EQ(heading.alignment, ParagraphAlignment::Center);

    const ParagraphProps title = resolve_paragraph_props(styles, "Title", "");
    EXPECT_TRUE(title.keep_next);
    EXPECT_FLOAT_EQ(title.space_before, 12.0F);
}

}  // namespace
}  // namespace docx
