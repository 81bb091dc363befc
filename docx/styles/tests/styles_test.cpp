/*
 * Tests the reading of a styles part into a Styles value, then the lookups and orderings that run
 * on it. Most parsing tests wrap a fragment in a w:styles root, while the malformed cases pass raw
 * text; property elements are compared as exact XML text. Most lookup tests fill the styles vector
 * by hand, without a parse to build the index, and two others parse first and check the index as
 * well. Lookups answer with positions in that vector, which ids turns back into style ids for
 * comparison.
 */
#include "docx/styles/styles.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace docx {
namespace {

// The body goes in verbatim, so a caller may pass an unbalanced fragment and the closing root tag
// still follows it.
std::string part(std::string_view body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">" +
           std::string(body) + "</w:styles>";
}

// Binary mode keeps the bytes as stored, with no line-ending translation. A file that cannot be
// opened gives an empty string rather than an error, so a caller has to check what it got.
std::string read_data(const std::string& name) {
    std::ifstream in(std::string(VORU_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The ids of the styles at the given indices, for readable comparisons.
std::vector<std::string> ids(const Styles& styles, const std::vector<std::size_t>& indices) {
    std::vector<std::string> out;
    // at throws on an index past the end, so a bad position from a lookup cannot read outside the
    // vector.
    for (std::size_t i : indices) out.push_back(styles.styles.at(i).id);
    return out;
}

// A wrong count is recorded without stopping the test, because the fatal ASSERT macros need a
// function returning void. The empty Style keeps front from being called on an empty vector.
Style parse_one(std::string_view style_xml) {
    const Styles styles = Styles::parse(part(style_xml));
    EXPECT_EQ(styles.styles.size(), 1u) << style_xml;
    return styles.styles.empty() ? Style{} : styles.styles.front();
}

// --- parsing ----------------------------------------------------------------

TEST(StylesParse, DocumentDefaults) {
    struct Case {
        std::string body;
        std::string rpr;
        std::string ppr;
    };
    // A property element is kept as its whole source text and an absent one gives an empty string.
    // So the empty w:rPrDefault in the third case gives nothing, while the empty w:pPr beside it
    // is kept as text.
    const Case cases[] = {
        {"<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"22\"/></w:rPr></w:rPrDefault>"
         "<w:pPrDefault><w:pPr><w:jc w:val=\"center\"/></w:pPr></w:pPrDefault></w:docDefaults>",
         "<w:rPr><w:sz w:val=\"22\"/></w:rPr>", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>"},
        {"<w:style w:styleId=\"A\"><w:rPr><w:b/></w:rPr></w:style>", "", ""},
        {"<w:docDefaults><w:rPrDefault/><w:pPrDefault><w:pPr/></w:pPrDefault></w:docDefaults>", "", "<w:pPr/>"},
        // Only a direct child counts.
        {"<w:docDefaults><w:rPrDefault><w:x><w:rPr><w:b/></w:rPr></w:x></w:rPrDefault></w:docDefaults>", "", ""},
        // A longer name that starts the same is passed over.
        {"<w:docDefaultsX/><w:docDefaults><w:rPrDefaultX><w:rPr/></w:rPrDefaultX>"
         "<w:rPrDefault><w:rPr><w:i/></w:rPr></w:rPrDefault></w:docDefaults>",
         "<w:rPr><w:i/></w:rPr>", ""},
        // Defaults outside the w:docDefaults element are not read.
        {"<w:docDefaults/><w:rPrDefault><w:rPr><w:b/></w:rPr></w:rPrDefault>", "", ""},
    };
    for (const Case& c : cases) {
        const Styles styles = Styles::parse(part(c.body));
        EXPECT_EQ(styles.default_rpr, c.rpr) << c.body;
        EXPECT_EQ(styles.default_ppr, c.ppr) << c.body;
    }
}

TEST(StylesParse, ReadsEveryField) {
    const Style style = parse_one(
        "<w:style w:type=\"character\" w:default=\"1\" w:customStyle=\"1\" w:styleId=\"Emph&amp;Co\">"
        "<w:name w:val=\"emphasis &amp; co\"/><w:aliases w:val=\"E\"/><w:basedOn w:val=\"Base\"/>"
        "<w:next w:val=\"Next\"/><w:uiPriority w:val=\"20\"/><w:qFormat/>"
        "<w:pPr><w:jc w:val=\"left\"/></w:pPr><w:rPr><w:i/></w:rPr>"
        "<w:tblPr><w:tblInd w:w=\"0\"/></w:tblPr><w:tcPr><w:shd w:fill=\"FF0000\"/></w:tcPr></w:style>");
    // Attribute values are not unescaped: the ampersand entity stays as written in both the id and
    // the name.
    EXPECT_EQ(style.id, "Emph&amp;Co");
    // The first letter of a name is upper-cased and the rest is left alone, so "emphasis" gains a
    // capital while "co" does not.
    EXPECT_EQ(style.name, "Emphasis &amp; co");
    EXPECT_EQ(style.style_type, "character");
    EXPECT_TRUE(style.is_default);
    EXPECT_TRUE(style.custom_style);
    EXPECT_TRUE(style.q_format);
    EXPECT_EQ(style.based_on, "Base");
    EXPECT_EQ(style.next, "Next");
    EXPECT_EQ(style.ui_priority, 20);
    EXPECT_EQ(style.ppr, "<w:pPr><w:jc w:val=\"left\"/></w:pPr>");
    EXPECT_EQ(style.rpr, "<w:rPr><w:i/></w:rPr>");
    EXPECT_EQ(style.tbl_pr, "<w:tblPr><w:tblInd w:w=\"0\"/></w:tblPr>");
    EXPECT_EQ(style.tc_pr, "<w:tcPr><w:shd w:fill=\"FF0000\"/></w:tcPr>");
    // The w:tblPr and w:tcPr directly under the style fill its own fields; a conditional format
    // needs a w:tblStylePr.
    EXPECT_TRUE(style.conditional_formats.empty());
}

TEST(StylesParse, MissingFieldsTakeTheirDefaults) {
    // This w:basedOn has no w:val, which must read the same as having no w:basedOn at all.
    const Style style = parse_one("<w:style w:styleId=\"heading3\"><w:basedOn/></w:style>");
    EXPECT_EQ(style.id, "heading3");
    // Without a w:name the id stands in and gets the same capital first letter. The id itself
    // keeps its case, since find compares ids exactly.
    EXPECT_EQ(style.name, "Heading3");
    EXPECT_EQ(style.style_type, "paragraph");
    EXPECT_FALSE(style.is_default);
    EXPECT_FALSE(style.custom_style);
    EXPECT_FALSE(style.q_format);
    EXPECT_EQ(style.based_on, std::nullopt);
    EXPECT_EQ(style.next, std::nullopt);
    // 99 is the priority for a missing w:uiPriority and also for one whose value cannot be read.
    EXPECT_EQ(style.ui_priority, 99);
    EXPECT_EQ(style.rpr, "");
    EXPECT_EQ(style.ppr, "");

    // A style with neither id nor name is still read, and both fields stay empty.
    const Style anonymous = parse_one("<w:style w:type=\"table\"/>");
    EXPECT_EQ(anonymous.id, "");
    EXPECT_EQ(anonymous.name, "");
    EXPECT_EQ(anonymous.style_type, "table");
}

TEST(StylesParse, AttributesComeFromTheStartTagAndPropertiesFromDirectChildren) {
    // w:type and w:default on a child, and a w:rPr inside the w:pPr (the paragraph
    // mark's formatting), belong to other elements.
    const Style style = parse_one(
        "<w:style w:styleId=\"A\"><w:name w:val=\"a\" w:type=\"character\" w:default=\"1\"/>"
        "<w:pPr><w:rPr><w:b/></w:rPr></w:pPr></w:style>");
    EXPECT_EQ(style.style_type, "paragraph");
    EXPECT_FALSE(style.is_default);
    EXPECT_EQ(style.rpr, "");
    EXPECT_EQ(style.ppr, "<w:pPr><w:rPr><w:b/></w:rPr></w:pPr>");
}

TEST(StylesParse, OnWordsForDefaultAndCustomFlags) {
    // The match is exact: "True" and a leading blank both leave the flag off, as does any word
    // here other than "true", "on" and "1".
    const std::pair<std::string, bool> cases[] = {
        {"true", true}, {"on", true}, {"1", true}, {"True", false},
        {"yes", false}, {"0", false}, {"", false}, {" 1", false},
    };
    for (const auto& [word, on] : cases) {
        const Style style =
            parse_one("<w:style w:default=\"" + word + "\" w:customStyle=\"" + word + "\" w:styleId=\"A\"/>");
        EXPECT_EQ(style.is_default, on) << word;
        EXPECT_EQ(style.custom_style, on) << word;
    }
}

TEST(StylesParse, UiPriorityReadsOnlyWholeSigned32BitNumbers) {
    // The whole value must be a number with at most one sign, no blanks and a 32-bit range.
    // 2147483647 is accepted, while 2147483648 falls back to 99 instead of wrapping or being
    // clamped. The minimum is written as a subtraction because the literal 2147483648 does not fit
    // a 32-bit int before the minus applies.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"5", 5},
        {"+5", 5},
        {"-3", -3},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 99},
        {"12345678901", 99},
        {"5 ", 99},
        {" 5", 99},
        {"5a", 99},
        {"", 99},
        {"+", 99},
        {"-", 99},
        {"+-5", 99},
        {"++5", 99},
        {"0x10", 99},
    };
    for (const auto& [value, priority] : cases) {
        const Style style = parse_one("<w:style w:styleId=\"A\"><w:uiPriority w:val=\"" + value + "\"/></w:style>");
        EXPECT_EQ(style.ui_priority, priority) << '"' << value << '"';
    }
}

TEST(StylesParse, QFormatIsPresenceOnly) {
    // Unlike w:default and w:customStyle, where "0" means off, the value here is ignored and the
    // element alone sets the flag.
    EXPECT_TRUE(parse_one("<w:style w:styleId=\"A\"><w:qFormat w:val=\"0\"/></w:style>").q_format);
}

TEST(StylesParse, ConditionalFormatsKeepFileOrderAndFixedPartOrder) {
    const Style style = parse_one(
        "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:name w:val=\"Grid\"/>"
        "<w:tblPr><w:tblStyleRowBandSize w:val=\"1\"/></w:tblPr>"
        "<w:tblStylePr w:type=\"firstRow\"><w:tcPr><w:shd w:fill=\"000000\"/></w:tcPr>"
        "<w:rPr><w:b/></w:rPr><w:rPr><w:i/></w:rPr><w:pPr><w:jc w:val=\"center\"/></w:pPr></w:tblStylePr>"
        "<w:tblStylePr w:type=\"band1Horz\"><w:trPr><w:cantSplit/></w:trPr></w:tblStylePr>"
        "<w:tblStylePr><w:tblPr/></w:tblStylePr></w:style>");
    // The first row's parts appear in the source as w:tcPr, w:rPr, w:pPr and come out as w:pPr,
    // w:rPr, w:tcPr, so the order inside a format does not depend on the file. Of its two w:rPr
    // elements the first is kept, the bold one. The last w:tblStylePr has no w:type and is kept
    // with an empty type.
    const std::vector<ConditionalFormat> expected = {
        {"firstRow",
         {{"w:pPr", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>"},
          {"w:rPr", "<w:rPr><w:b/></w:rPr>"},
          {"w:tcPr", "<w:tcPr><w:shd w:fill=\"000000\"/></w:tcPr>"}}},
        {"band1Horz", {{"w:trPr", "<w:trPr><w:cantSplit/></w:trPr>"}}},
        {"", {{"w:tblPr", "<w:tblPr/>"}}},
    };
    EXPECT_EQ(style.conditional_formats, expected);
    EXPECT_EQ(style.tbl_pr, "<w:tblPr><w:tblStyleRowBandSize w:val=\"1\"/></w:tblPr>");
    // The w:tcPr inside the firstRow format must not leak into the style's own field.
    EXPECT_EQ(style.tc_pr, "");
}

TEST(StylesParse, OnlyStyleStartTagsWithABlankAreRead) {
    // Of five w:style tags two are read. The first has no blank after its name, "Tab" has a tab
    // character instead of a blank, and "Inner" lies inside "B" and is passed over with it.
    const Styles styles =
        Styles::parse(part("<w:latentStyles><w:lsdException w:name=\"Normal\"/></w:latentStyles>"
                           "<w:style><w:name w:val=\"skipped\"/></w:style>"
                           "<w:style w:styleId=\"B\"><w:name w:val=\"b\"/><w:style w:styleId=\"Inner\"/></w:style>"
                           "<w:style\tw:styleId=\"Tab\"/>"
                           "<w:style w:styleId=\"C\"/>"));
    EXPECT_EQ(ids(styles, {0, 1}), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(styles.styles.size(), 2u);
}

TEST(StylesParse, MalformedInputGivesWhatIsThere) {
    EXPECT_TRUE(Styles::parse("").styles.empty());
    EXPECT_TRUE(Styles::parse("not xml at all <").styles.empty());
    EXPECT_TRUE(Styles::parse("<w:document><w:body/></w:document>").styles.empty());

    // An unclosed style runs to the end of the text.
    const Styles open = Styles::parse("<w:style w:styleId=\"A\"><w:rPr><w:b/></w:rPr><w:name w:val=\"x");
    // The fatal check guards the indexing below, which would be undefined on an empty vector.
    ASSERT_EQ(open.styles.size(), 1u);
    EXPECT_EQ(open.styles[0].rpr, "<w:rPr><w:b/></w:rPr>");
    // The value of w:name has no closing quote, so no name is read and the id stands in.
    EXPECT_EQ(open.styles[0].name, "A");

    const Styles cut_tag = Styles::parse("<w:style w:styleId=\"A");
    ASSERT_EQ(cut_tag.styles.size(), 1u);
    // The cut start tag still counts as a style, but its unfinished id is not taken.
    EXPECT_EQ(cut_tag.styles[0].id, "");
    EXPECT_TRUE(Styles::parse("<w:docDefaults").default_rpr.empty());
}

TEST(StylesParse, EveryPrefixOfARealPartParses) {
    const std::string xml = read_data("lists.styles.xml");
    // Without this check a missing data file would leave the loop with a single pass over empty
    // text, and the failure would show up only as a wrong count at the end.
    ASSERT_FALSE(xml.empty());
    std::size_t previous = 0;
    // The bound is inclusive, so both the empty text and the complete part are parsed, and the
    // last pass leaves the full count in previous for the check after the loop.
    for (std::size_t length = 0; length <= xml.size(); ++length) {
        const Styles styles = Styles::parse(std::string_view(xml).substr(0, length));
        // A longer prefix never loses a style.
        EXPECT_GE(styles.styles.size(), previous) << length;
        previous = styles.styles.size();
    }
    EXPECT_EQ(previous, 12u);
}

TEST(StylesParse, LargeHostileInputsParseInLinearTime) {
    // Each of these would crawl if a scan went back over text it had passed.
    constexpr int n = 20000;
    std::string many_styles;
    std::string many_conditions = "<w:style w:styleId=\"T\">";
    std::string false_starts;
    for (int i = 0; i < n; ++i) {
        many_styles += "<w:style w:styleId=\"S\"/>";
        many_conditions += "<w:tblStylePr w:type=\"x\"/>";
        // Neither piece is a real start tag: the first name is longer than w:docDefaults, and
        // w:style is followed by the next "<" or by the end of the text. A scan that searched
        // ahead for an end from each of them would cost time quadratic in n.
        false_starts += "<w:docDefaultsX<w:style";
    }
    // Styles sharing one id are all kept, none merged. The checks cover counts and not time, so a
    // quadratic scan would show as a very slow test. The braces compile because n is a constant;
    // with a runtime int they would be a narrowing error.
    EXPECT_EQ(Styles::parse(part(many_styles)).styles.size(), std::size_t{n});
    const Styles conditions = Styles::parse(part(many_conditions + "</w:style>"));
    ASSERT_EQ(conditions.styles.size(), 1u);
    EXPECT_EQ(conditions.styles[0].conditional_formats.size(), std::size_t{n});
    const Styles nothing = Styles::parse(false_starts);
    EXPECT_TRUE(nothing.styles.empty());
    EXPECT_TRUE(nothing.default_rpr.empty());
}

TEST(StylesParse, RealStylesPart) {
    const Styles styles = Styles::parse(read_data("lists.styles.xml"));
    ASSERT_EQ(styles.styles.size(), 12u);
    // Comparing both ends is enough to show that the text starts at the element's start tag and
    // stops at an end tag.
    EXPECT_TRUE(styles.default_rpr.starts_with("<w:rPr><w:rFonts w:ascii=\"Liberation Serif\""));
    EXPECT_TRUE(styles.default_rpr.ends_with("</w:rPr>"));
    EXPECT_EQ(styles.default_ppr, "<w:pPr><w:widowControl/><w:suppressAutoHyphens w:val=\"true\"/></w:pPr>");

    const auto heading = styles.find("Heading1");
    // This must be fatal, since the next line dereferences the result.
    ASSERT_TRUE(heading);
    const Style& style = styles.styles[*heading];
    EXPECT_EQ(style.name, "Heading 1");
    EXPECT_EQ(style.based_on, "Heading");
    EXPECT_TRUE(style.q_format);
    EXPECT_TRUE(style.rpr.starts_with("<w:rPr>"));
    // A chain runs from the furthest ancestor to the style asked for, so properties applied in
    // this order let the nearer style win.
    EXPECT_EQ(ids(styles, styles.based_on_chain("Heading1", "paragraph")),
              (std::vector<std::string>{"Normal", "Heading", "Heading1"}));
    EXPECT_EQ(ids(styles, styles.of_type("numbering")),
              (std::vector<std::string>{"Bullet", "Multilevel", "Numbering123", "Restarting"}));
    EXPECT_EQ(ids(styles, styles.of_type("character")), (std::vector<std::string>{"NumberingSymbols"}));
}

// --- lookups ------------------------------------------------------------------

Style make_style(std::string id, std::string name = "", std::string type = "paragraph", bool is_default = false,
                 std::optional<std::string> based_on = std::nullopt, std::int32_t priority = 99) {
    Style style;
    style.id = std::move(id);
    // This reads style.id because the id parameter has already been moved from. The fallback does
    // not capitalise the id as the parser does, so expected names must be given as they stand.
    style.name = name.empty() ? style.id : std::move(name);
    style.style_type = std::move(type);
    style.is_default = is_default;
    style.based_on = std::move(based_on);
    style.ui_priority = priority;
    return style;
}

TEST(StylesLookup, FindAndDefaultParagraphStyleTakeTheFirstMatch) {
    Styles styles;
    // Each first-match rule has a wrong answer available: a default character style comes before
    // the default paragraph one, two ids differ only in case, "A" occurs twice, and two paragraph
    // styles are marked default.
    styles.styles = {make_style("DefaultChar", "", "character", true),
                     make_style("a"),
                     make_style("A"),
                     make_style("A", "Second A"),
                     make_style("Normal", "", "paragraph", true),
                     make_style("Other", "", "paragraph", true)};
    EXPECT_EQ(styles.find("A"), 2u);
    EXPECT_EQ(styles.find("a"), 1u);
    EXPECT_EQ(styles.find("B"), std::nullopt);
    EXPECT_EQ(styles.find(""), std::nullopt);
    // Position 4 means the default character style at 0 was passed over and "Other" at 5 came too
    // late.
    EXPECT_EQ(styles.default_paragraph_style(), 4u);
    EXPECT_EQ(Styles{}.default_paragraph_style(), std::nullopt);
}

TEST(StylesLookup, BasedOnChain) {
    Styles styles;
    styles.styles = {
        make_style("A", "", "paragraph", false, "B"),       make_style("B", "", "paragraph", false, "A"),
        make_style("Self", "", "paragraph", false, "Self"), make_style("Orphan", "", "paragraph", false, "Missing"),
        make_style("Normal", "", "paragraph", true),        make_style("Body", "", "paragraph", false, "Normal"),
        make_style("Strong", "", "character", true)};
    auto numbered = [](int i) { return std::string("S").append(std::to_string(i)); };
    // S0 is based on S1 and so on up to S39, whose base S40 does not exist. That makes 40 linked
    // styles, more than a chain may hold.
    for (int i = 0; i < 40; ++i)
        styles.styles.push_back(make_style(numbered(i), "", "paragraph", false, numbered(i + 1)));
    std::vector<std::string> long_chain;
    // The expected chain is S32 down to S0, the requested style and 32 ancestors; S33 to S39 are
    // cut off.
    for (int i = 32; i >= 0; --i) long_chain.push_back(numbered(i));

    struct Case {
        std::optional<std::string> id;
        std::string type;
        std::vector<std::string> chain;
    };
    // A and B are based on each other, so the walk from A takes B and stops on meeting A again. A
    // missing base ends the chain without an error. The type matters only when no id is given:
    // "Body" resolves under "character" too, but with no id only the exact word "paragraph" leads
    // to a default, even though "Strong" is a default character style.
    const Case cases[] = {
        {"A", "paragraph", {"B", "A"}},
        {"Self", "paragraph", {"Self"}},
        {"Orphan", "paragraph", {"Orphan"}},
        {"Body", "character", {"Normal", "Body"}},
        {"Unknown", "paragraph", {}},
        {"S0", "paragraph", long_chain},
        {std::nullopt, "paragraph", {"Normal"}},
        {std::nullopt, "character", {}},
        {std::nullopt, "Paragraph", {}},
    };
    for (const Case& c : cases) {
        // The view points into the case's own string, which outlives the call.
        const auto id = c.id ? std::optional<std::string_view>(*c.id) : std::nullopt;
        EXPECT_EQ(ids(styles, styles.based_on_chain(id, c.type)), c.chain) << c.id.value_or("(none)");
    }

    Styles no_default;
    // The name "Normal" does not make a style the default; the flag has to be set.
    no_default.styles = {make_style("Normal")};
    EXPECT_TRUE(no_default.based_on_chain(std::nullopt, "paragraph").empty());
}

TEST(StylesLookup, ParsedStylesAnswerFromTheirIndexWithTheFirstMatch) {
    const Styles styles = Styles::parse(part(
        R"(<w:style w:type="character" w:default="1" w:styleId="DefaultChar"/><w:style w:styleId="a"/>)"
        R"(<w:style w:styleId="A"/><w:style w:styleId="A"><w:name w:val="Second A"/></w:style>)"
        R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"/><w:style w:default="1" w:styleId="Other"/>)"));
    ASSERT_TRUE(styles.index.built);
    // Six styles share five ids. The second "A", at position 3, gets no entry of its own, and the
    // id keeps leading to position 2.
    EXPECT_EQ(styles.index.first_by_id.size(), 5u);
    EXPECT_EQ(styles.find("A"), 2u);
    EXPECT_EQ(styles.find("a"), 1u);
    EXPECT_EQ(styles.find("B"), std::nullopt);
    EXPECT_EQ(styles.default_paragraph_style(), 4u);
    EXPECT_EQ(Styles::parse(part("")).default_paragraph_style(), std::nullopt);
}

TEST(StylesLookup, ALongBasedOnChainIsCutAndEveryLinkIsAnIndexHit) {
    // 100,000 styles in one chain, each based on the next, and 1,000 paragraphs each in
    // a different one: every chain stops at 33 styles.
    constexpr std::size_t count = 100000;
    std::string xml;
    for (std::size_t i = 0; i < count; ++i) {
        xml += "<w:style w:type=\"paragraph\" w:styleId=\"S" + std::to_string(i) + "\"><w:basedOn w:val=\"S" +
               std::to_string(i + 1) + "\"/></w:style>";
    }
    const Styles styles = Styles::parse(part(xml));
    ASSERT_EQ(styles.styles.size(), count);
    ASSERT_EQ(styles.index.first_by_id.size(), count);
    std::size_t links = 0;
    for (std::size_t paragraph = 0; paragraph < 1000; ++paragraph) {
        // The step of 97 spreads the starts over the list. The last start is 999 * 97 = 96903 and
        // its chain reaches 96935, still below 100,000, so no chain is shortened by running out of
        // styles.
        const std::size_t start = paragraph * 97;
        // The temporary id string lives until the end of this statement, and the result holds
        // positions, so nothing is left pointing into it.
        const auto chain = styles.based_on_chain("S" + std::to_string(start), "paragraph");
        ASSERT_EQ(chain.size(), 33u);
        EXPECT_EQ(chain.back(), start);
        // S0 sits at position 0 and is based on position 1, so the furthest of 32 ancestors is 32
        // places after the start.
        EXPECT_EQ(chain.front(), start + 32);
        // Adds one when the index maps the style's id to the very position found in the chain;
        // 1,000 chains of 33 must give 33,000.
        for (const std::size_t i : chain) links += styles.index.first_by_id.at(styles.styles[i].id) == i;
    }
    EXPECT_EQ(links, 33000u);
}

TEST(StylesLookup, ListOrderComparison) {
    struct Case {
        Style a;
        Style b;
        bool a_first;
        bool b_first;
    };
    // The default flag outranks the name, so "Zeta" precedes "alpha". Names then compare in lower
    // case, and false in both directions marks a tie. In the fifth case both names begin with the
    // same bytes once lower-cased, so "e" before "f" decides for b; raw bytes would have put a
    // first, as 0x89 is below 0xA9. In the last, "z" is 0x7A and sorts before 0xC3.
    const Case cases[] = {
        {make_style("x", "Zeta", "paragraph", true), make_style("y", "alpha"), true, false},
        {make_style("x", "alpha"), make_style("y", "Beta"), true, false},
        {make_style("x", "Head"), make_style("y", "heading"), true, false},
        {make_style("x", "Normal"), make_style("y", "NORMAL"), false, false},
        {make_style("x", "\xC3\x89milf"), make_style("y", "\xC3\xA9mile"), false, true},  // É lower-cased
        {make_style("x", "Zulu"), make_style("y", "\xC3\xA9t\xC3\xA9"), true, false},  // bytes, not collation
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compare_style_list_entries(c.a, c.b), c.a_first) << c.a.name << " / " << c.b.name;
        EXPECT_EQ(compare_style_list_entries(c.b, c.a), c.b_first) << c.b.name << " / " << c.a.name;
    }
}

TEST(StylesLookup, OfTypeSortsDefaultFirstThenByNameStably) {
    Styles styles;
    styles.styles = {make_style("N", "Normal"),
                     make_style("H2", "heading 2"),
                     make_style("C", "Caption", "character"),
                     make_style("H1", "Heading 1"),
                     make_style("D", "Zed", "paragraph", true),
                     make_style("T1", "Title"),
                     make_style("T2", "TITLE"),
                     make_style("P", "Plain", "Paragraph")};
    // "Zed" leads as the default, the headings sort without regard to case, and "Title" and
    // "TITLE" tie and keep their list order. "P" is left out because its type is spelled
    // "Paragraph".
    EXPECT_EQ(ids(styles, styles.of_type("paragraph")), (std::vector<std::string>{"D", "H1", "H2", "N", "T1", "T2"}));
    EXPECT_EQ(ids(styles, styles.of_type("character")), (std::vector<std::string>{"C"}));
    EXPECT_TRUE(styles.of_type("table").empty());
}

TEST(StylesLookup, SortByPriorityIsStableWithDefaultFirst) {
    Styles styles;
    styles.styles = {make_style("A", "", "paragraph", false, std::nullopt, 5),
                     make_style("B", "", "paragraph", false, std::nullopt, -1),
                     make_style("C", "", "paragraph", true, std::nullopt, 50),
                     make_style("D", "", "paragraph", false, std::nullopt, 5),
                     make_style("E", "", "paragraph", false, std::nullopt, 99),
                     make_style("F", "", "paragraph", false, std::nullopt, 5)};
    // The starting order is reversed so that a stable sort can be told from one that breaks ties
    // by position in the styles vector.
    std::vector<std::size_t> order = {5, 4, 3, 2, 1, 0};
    sort_styles_by_priority(styles, order);
    // C leads as the default despite its priority of 50, then B with -1. F, D and A tie at 5 and
    // keep the order they came in, and E with 99 is last.
    EXPECT_EQ(ids(styles, order), (std::vector<std::string>{"C", "B", "F", "D", "A", "E"}));
}

TEST(RprHasFormat, ReadsDirectChildren) {
    using enum RunToggle;
    struct Case {
        std::string rpr;
        RunToggle toggle;
        bool on;
    };
    // For bold, "false", "off" and "0" mean off in exactly that spelling, so "FALSE" still counts
    // as on. Underline works the other way: w:u needs a value, and "none" is off. A double
    // underline answers both underline toggles. Names such as w:bCs and w:dstrike are separate
    // elements and must not match by prefix or suffix. The toggles cast from 7 and 255 answer as
    // Bold does.
    const Case cases[] = {
        {"<w:rPr><w:b/></w:rPr>", Bold, true},
        {"<w:rPr><w:b w:val=\"false\"/></w:rPr>", Bold, false},
        {"<w:rPr><w:b w:val=\"off\"/></w:rPr>", Bold, false},
        {"<w:rPr><w:b w:val=\"0\"/></w:rPr>", Bold, false},
        {"<w:rPr><w:b w:val=\"FALSE\"/></w:rPr>", Bold, true},
        {"<w:rPr><w:bCs/></w:rPr>", Bold, false},
        {"<w:rPr><w:rPrChange><w:rPr><w:b/></w:rPr></w:rPrChange></w:rPr>", Bold, false},
        {"", Bold, false},
        {"<w:rPr><w:i/></w:rPr>", Italic, true},
        {"<w:rPr><w:iCs/></w:rPr>", Italic, false},
        {"<w:rPr><w:u w:val=\"single\"/></w:rPr>", Underline, true},
        {"<w:rPr><w:u w:val=\"none\"/></w:rPr>", Underline, false},
        {"<w:rPr><w:u/></w:rPr>", Underline, false},
        {"<w:rPr><w:u w:val=\"double\"/></w:rPr>", Underline, true},
        {"<w:rPr><w:u w:val=\"double\"/></w:rPr>", DoubleUnderline, true},
        {"<w:rPr><w:u w:val=\"single\"/></w:rPr>", DoubleUnderline, false},
        {"<w:rPr><w:strike/></w:rPr>", Strike, true},
        {"<w:rPr><w:dstrike/></w:rPr>", Strike, false},
        {"<w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>", Superscript, true},
        {"<w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>", Subscript, false},
        {"<w:rPr><w:vertAlign w:val=\"subscript\"/></w:rPr>", Subscript, true},
        {"<w:rPr><w:b/><w:i w:val=\"0\"/></w:rPr>", static_cast<RunToggle>(7), true},
        {"<w:rPr><w:b/></w:rPr>", static_cast<RunToggle>(255), true},
        {"<w:rPr><w:i/></w:rPr>", static_cast<RunToggle>(7), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rpr_has_format(c.rpr, c.toggle), c.on) << c.rpr << " " << static_cast<int>(c.toggle);
    }
}

}  // namespace
}  // namespace docx
