/*
 * Covers the lookups that resolve a table's formatting from its own w:tblPr and its chain of table
 * styles. Most tests share one styles part with a style Own based on Base, which chain_of turns
 * into the list the lookups take, Own first. Band sizes and cell margins ask the table before the
 * chain, while fragments and cell borders come from the chain and a list of conditions. The
 * remaining tests cut w:tblPr out of a table, find a property element and read a single border
 * without any styles.
 */
#include "docx/tables/table_style.hpp"

#include <gtest/gtest.h>
#include <ranges>

namespace docx {
namespace {

// A table style "Own" based on "Base", each with plain and conditional formatting.
constexpr std::string_view kStylesPart =
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:style w:type=\"table\" w:styleId=\"Base\"><w:name w:val=\"Base\"/>"
    "<w:rPr><w:sz w:val=\"20\"/></w:rPr>"
    "<w:tblPr><w:tblStyleRowBandSize w:val=\"3\"/><w:tblStyleColBandSize w:val=\"4\"/>"
    "<w:tblCellMar><w:left w:w=\"115\"/><w:right w:w=\"auto\"/></w:tblCellMar></w:tblPr>"
    "<w:tblStylePr w:type=\"firstRow\"><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:b/></w:rPr>"
    "<w:tcPr><w:tcBorders><w:top w:val=\"single\" w:sz=\"4\"/><w:insideH w:val=\"dotted\"/></w:tcBorders></w:tcPr>"
    "</w:tblStylePr>"
    "<w:tblStylePr w:type=\"firstCol\"><w:rPr><w:i/></w:rPr>"
    "<w:tcPr><w:tcBorders><w:top w:val=\"double\"/></w:tcBorders></w:tcPr></w:tblStylePr>"
    "<w:tblStylePr w:type=\"lastCol\"><w:rPr><w:caps/></w:rPr></w:tblStylePr>"
    "</w:style>"
    "<w:style w:type=\"table\" w:styleId=\"Own\"><w:name w:val=\"Own\"/><w:basedOn w:val=\"Base\"/>"
    "<w:rPr><w:color w:val=\"FF0000\"/></w:rPr>"
    "<w:tblPr><w:tblStyleColBandSize/>"
    "<w:tblCellMar><w:top w:w=\"20\"/><w:end w:w=\"77\"/></w:tblCellMar></w:tblPr>"
    "<w:tcPr><w:tcBorders><w:top w:val=\"wave\"/></w:tcBorders></w:tcPr>"
    "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:u/></w:rPr>"
    "<w:tcPr><w:shd w:fill=\"EEEEEE\"/></w:tcPr></w:tblStylePr>"
    "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:strike/></w:rPr></w:tblStylePr>"
    "<w:tblStylePr w:type=\"firstCol\"><w:tcPr><w:tcBorders><w:bottom w:val=\"thick\"/></w:tcBorders></w:tcPr>"
    "</w:tblStylePr>"
    "<w:tblStylePr w:type=\"lastCol\"><w:rPr><w:smallCaps/></w:rPr></w:tblStylePr>"
    "<w:tblStylePr w:type=\"LastCol\"><w:rPr><w:vanish/></w:rPr></w:tblStylePr>"
    "</w:style>"
    "</w:styles>";

// The chain of a table style as layout builds it: the style itself first.
std::vector<Style> chain_of(std::string_view id) {
    // The parsed styles end with this call, so the chain holds copies rather than references into
    // them.
    const Styles styles = Styles::parse(kStylesPart);
    std::vector<Style> chain;
    // based_on_chain lists the base first, so it is walked backwards to put the style itself at
    // the front. With the order left as it is, Base would win wherever both styles set a value.
    for (std::size_t index : styles.based_on_chain(id, "table") | std::views::reverse) {
        chain.push_back(styles.styles[index]);
    }
    return chain;
}

TEST(TableStyle, TblPrSpanLooksOnlyAtTheFirstOccurrence) {
    // The first place where the text of the w:tblPr start tag begins decides the result. In the
    // fifth case that is a w:tblPrEx, so the result is empty and the search does not go on to the
    // w:tblPr behind it.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<w:tbl><w:tblPr><w:tblW w:w=\"0\"/></w:tblPr><w:tr/></w:tbl>", "<w:tblPr><w:tblW w:w=\"0\"/></w:tblPr>"},
        {"<w:tbl><w:tblPr/><w:tr/></w:tbl>", "<w:tblPr/>"},
        {"<w:tbl><w:tblPr w:x=\"1\"><w:tr/>", "<w:tblPr w:x=\"1\"><w:tr/>"},  // unclosed: to the end
        {"<w:tbl><w:tblPr\t/><w:tr/></w:tbl>", ""},
        {"<w:tbl><w:tr><w:tblPrEx/></w:tr><w:tblPr/></w:tbl>", ""},
        {"<w:tbl><w:tblPr", ""},
        {"<w:tbl><w:tr/></w:tbl>", ""},
    };
    for (const auto& [xml, expected] : cases) EXPECT_EQ(table_tblpr_span(xml), expected) << xml;
}

TEST(TableStyle, BandSizeTableBeforeChain) {
    const std::vector<Style> own = chain_of("Own");
    struct Case {
        std::string_view tbl_pr;
        std::string_view element;
        std::uint32_t expected;
    };
    // A w:val in the table that is zero, negative, unreadable or too large for 32 bits gives 1 and
    // does not fall back to the base's 3. Only a missing element or a missing w:val lets the chain
    // decide.
    const Case cases[] = {
        {"<w:tblPr><w:tblStyleRowBandSize w:val=\"2\"/></w:tblPr>", "w:tblStyleRowBandSize", 2},
        {"<w:tblPr><w:tblStyleRowBandSize w:val=\"+5\"/></w:tblPr>", "w:tblStyleRowBandSize", 5},
        // The base's 3 decides when the table names no value.
        {"<w:tblPr><w:tblStyleRowBandSize/></w:tblPr>", "w:tblStyleRowBandSize", 3},
        {"", "w:tblStyleRowBandSize", 3},
        {"<w:tblPr><w:tblStyleRowBandSize w:val=\"0\"/></w:tblPr>", "w:tblStyleRowBandSize", 1},
        {"<w:tblPr><w:tblStyleRowBandSize w:val=\"x\"/></w:tblPr>", "w:tblStyleRowBandSize", 1},
        {"<w:tblPr><w:tblStyleRowBandSize w:val=\"-2\"/></w:tblPr>", "w:tblStyleRowBandSize", 1},
        {"<w:tblPr><w:tblStyleRowBandSize w:val=\"99999999999\"/></w:tblPr>", "w:tblStyleRowBandSize", 1},
        // Only a direct child of the table's properties counts.
        {"<w:tblPr><w:x><w:tblStyleRowBandSize w:val=\"7\"/></w:x></w:tblPr>", "w:tblStyleRowBandSize", 3},
        // The own style's element without w:val decides over the base's 4.
        {"", "w:tblStyleColBandSize", 1},
        {"<w:tblPr><w:tblStyleColBandSize w:val=\"6\"/></w:tblPr>", "w:tblStyleColBandSize", 6},
    };
    for (const Case& c : cases) EXPECT_EQ(table_band_size(c.tbl_pr, own, c.element), c.expected) << c.tbl_pr;

    // With Base alone its 4 comes through, which shows that the 1 above is due to Own's element
    // without a value.
    EXPECT_EQ(table_band_size("", chain_of("Base"), "w:tblStyleColBandSize"), 4u);
    // Without a table value and without styles the band size is 1.
    EXPECT_EQ(table_band_size("", {}, "w:tblStyleRowBandSize"), 1u);
}

TEST(TableStyle, CellMarginSideThenAlternativeThenDefault) {
    const std::vector<Style> own = chain_of("Own");
    // The lookup order is the table's side, the table's alternative, then the chain in the same
    // way, then the fallback. With w:start 90 and w:left 50 in the table, asking for w:left gives
    // 50; without the w:left it gives 90.
    struct Case {
        std::string_view tbl_pr;
        std::string_view side;
        std::string_view alternative;
        float fallback;
        float expected;
    };
    // The first element found ends the search, readable or not. For w:right the chain finds Base's
    // "auto" before it asks for w:end, so the result is the fallback 108 and not Own's 77.
    const Case cases[] = {
        // From the base style, past an own style that has a w:tblCellMar without w:left.
        {"", "w:left", "w:start", 108, 115},
        {"<w:tblPr><w:tblCellMar><w:start w:w=\"90\"/></w:tblCellMar></w:tblPr>", "w:left", "w:start", 108, 90},
        {"<w:tblPr><w:tblCellMar><w:start w:w=\"90\"/><w:left w:w=\"50\"/></w:tblCellMar></w:tblPr>", "w:left",
         "w:start", 108, 50},
        {"<w:tblPr><w:tblCellMar><w:top w:w=\"5\"/></w:tblCellMar></w:tblPr>", "w:left", "w:start", 108, 115},
        // The table's own element decides even when its width does not read.
        {"<w:tblPr><w:tblCellMar><w:left w:w=\"auto\"/></w:tblCellMar></w:tblPr>", "w:left", "w:start", 108, 108},
        {"<w:tblPr><w:tblCellMar><w:left w:type=\"dxa\"/></w:tblCellMar></w:tblPr>", "w:left", "w:start", 108, 108},
        {"<w:tblPr><w:tblCellMar><w:left w:w=\"0\" w:type=\"nil\"/></w:tblCellMar></w:tblPr>", "w:left", "w:start", 108,
         0},
        {"<w:tblPr><w:tblCellMar><w:left w:w=\"12.5\"/></w:tblCellMar></w:tblPr>", "w:left", "w:start", 108, 12.5F},
        // Only the table's direct w:tblCellMar counts, not one inside a property change.
        {"<w:tblPr><w:tblPrChange><w:tblPr><w:tblCellMar><w:left w:w=\"1\"/></w:tblCellMar></w:tblPr>"
         "</w:tblPrChange></w:tblPr>",
         "w:left", "w:start", 108, 115},
        // The chain is asked for the side before the alternative: the base's unreadable
        // w:right wins over the own style's w:end.
        {"", "w:right", "w:end", 108, 108},
        {"", "w:top", "w:top", 0, 20},
        {"", "w:bottom", "w:bottom", 0, 0},
    };
    // The floats can be compared exactly because 12.5 and the whole numbers used here have exact
    // binary values.
    for (const Case& c : cases) {
        EXPECT_EQ(table_cell_margin(c.tbl_pr, own, c.side, c.alternative, c.fallback), c.expected)
            << c.tbl_pr << " " << c.side;
    }
    EXPECT_EQ(table_cell_margin("", {}, "w:left", "w:start", 108), 108);
}

TEST(TableStyle, StylePropElementFindsDirectChildren) {
    // The w:left sits inside w:x, one level too deep, so a search that looked at all descendants
    // would wrongly find it.
    constexpr std::string_view tbl_pr =
        "<w:tblPr><w:tblBorders><w:top w:val=\"single\"/><w:x><w:left/></w:x></w:tblBorders>"
        "<w:tblLook w:val=\"04A0\"/></w:tblPr>";
    struct Case {
        std::string_view element;
        // Without a child name the element itself is asked for.
        std::optional<std::string_view> child;
        std::optional<std::string> expected;
    };
    // w:top on its own gives nothing, since it is a child of w:tblBorders and not of w:tblPr.
    // Elements that are found come back as their source text.
    const Case cases[] = {
        {"w:tblLook", std::nullopt, "<w:tblLook w:val=\"04A0\"/>"},
        {"w:tblBorders", "w:top", "<w:top w:val=\"single\"/>"},
        {"w:tblBorders", "w:left", std::nullopt},
        {"w:tblBorders", "w:bottom", std::nullopt},
        {"w:top", std::nullopt, std::nullopt},
        {"w:tblCellMar", "w:top", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(style_prop_element(c.element, c.child, tbl_pr), c.expected) << c.element;
}

TEST(TableStyle, FragmentsBaseFirstThenConditionsInOrder) {
    const std::vector<Style> own = chain_of("Own");
    const std::vector<std::string> conditions = {"firstRow", "lastCol"};
    // Own's second firstRow format and its "LastCol" format do not count.
    const std::vector<std::string> runs = {
        "<w:rPr><w:sz w:val=\"20\"/></w:rPr>",
        "<w:rPr><w:color w:val=\"FF0000\"/></w:rPr>",
        "<w:rPr><w:b/></w:rPr>",
        "<w:rPr><w:u/></w:rPr>",
        "<w:rPr><w:caps/></w:rPr>",
        "<w:rPr><w:smallCaps/></w:rPr>",
    };
    // Plain formatting comes first, then each condition in the order given, and within each step
    // Base goes before Own. For firstRow that gives w:b and then w:u, although the chain passed in
    // starts with Own.
    EXPECT_EQ(table_style_fragments(own, conditions, PropertyKind::Run), runs);

    // Neither style has its own w:pPr; only the base's firstRow format has one.
    const std::vector<std::string> paragraphs = {"<w:pPr><w:jc w:val=\"center\"/></w:pPr>"};
    // A style or condition without the wanted kind adds nothing, not an empty fragment.
    EXPECT_EQ(table_style_fragments(own, conditions, PropertyKind::Paragraph), paragraphs);

    const std::vector<std::string> none;
    // Without conditions just the two plain w:rPr remain, the size from Base and the colour from
    // Own.
    EXPECT_EQ(table_style_fragments(own, none, PropertyKind::Run).size(), 2u);
    // Conditions alone give nothing, because each fragment comes from a style.
    EXPECT_TRUE(table_style_fragments({}, conditions, PropertyKind::Run).empty());
}

TEST(TableStyle, CellBorderFromConditions) {
    const std::vector<Style> own = chain_of("Own");
    struct Case {
        std::vector<std::string> conditions;
        std::string_view side;
        std::optional<std::string> expected;
    };
    // Conditions are tried from the last to the first, and for each one the chain from Own to
    // Base. For firstRow then firstCol, w:top is looked up in firstCol first: Own has only
    // w:bottom there, so Base's double border is taken and firstRow is not reached.
    const Case cases[] = {
        // The later condition wins; the own style's firstCol has no w:top, so the base's does.
        {{"firstRow", "firstCol"}, "w:top", "<w:top w:val=\"double\"/>"},
        {{"firstCol", "firstRow"}, "w:top", "<w:top w:val=\"single\" w:sz=\"4\"/>"},
        {{"firstRow", "firstCol"}, "w:bottom", "<w:bottom w:val=\"thick\"/>"},
        {{"firstRow"}, "w:insideH", "<w:insideH w:val=\"dotted\"/>"},
        // The own style's plain w:tcPr border is not a conditional one.
        {{"lastCol"}, "w:top", std::nullopt},
        {{}, "w:top", std::nullopt},
        {{"band1Horz"}, "w:top", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table_cell_border_from_style(own, c.conditions, c.side), c.expected) << c.side;
    }
}

TEST(TableStyle, ParseTableBorder) {
    struct Case {
        std::string_view xml;
        std::optional<TableBorder> expected;
    };
    // An empty string means no border, but an element without attributes gives the defaults:
    // single, size 4 and no colour. An unreadable size falls back to 4, while -8 is kept as it
    // reads. A colour counts only as exactly six hex digits and keeps its letter case, so "auto",
    // "#FF0000" and "ff00" all leave it unset.
    const Case cases[] = {
        {"", std::nullopt},
        {"<w:top/>", TableBorder{}},
        {"<w:top w:val=\"nil\"/>", TableBorder{"nil", 4, std::nullopt}},
        {"<w:top w:val=\"double\" w:sz=\"12\" w:color=\"ff0000\"/>", TableBorder{"double", 12, "ff0000"}},
        {"<w:top w:sz=\"-8\" w:color=\"A0b1C2\"/>", TableBorder{"single", -8, "A0b1C2"}},
        {"<w:top w:sz=\"x\" w:color=\"auto\"/>", TableBorder{}},
        {"<w:top w:color=\"#FF0000\"/>", TableBorder{}},
        {"<w:top w:color=\"ff00\"/>", TableBorder{}},
        {"<w:top w:color=\"FF00GG\"/>", TableBorder{}},
        // Only the start tag is read.
        {"<w:top><w:x w:val=\"dotted\" w:sz=\"8\"/></w:top>", TableBorder{}},
        {"<w:top w:val=\"dashed\"", TableBorder{"dashed", 4, std::nullopt}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_table_border(c.xml), c.expected) << c.xml;
}

}  // namespace
}  // namespace docx
