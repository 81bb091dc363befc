/*
 * Covers reading a section's w:sectPr text and editing it. Reading goes through
 * PageSetup::from_sect_pr, which gives points, and through smaller readers for columns,
 * orientation and text width. The file's units are twips, 20 to a point. The set_section functions
 * work on text alone: they take the old w:sectPr and return a new one, and nothing in a body
 * changes until set_section_props stores it, as the last test does.
 */
#include "docx/sections/page_setup.hpp"

#include "docx/tests/body_test_support.hpp"
#include "docx/xml/numbers.hpp"

#include <gtest/gtest.h>
#include <string>

namespace docx {
namespace {

using std::string;

string sect(std::string_view children) { return string("<w:sectPr>").append(children).append("</w:sectPr>"); }

TEST(PageSetup, EmptyTextGivesTheDefaults) {
    const PageSetup setup = PageSetup::from_sect_pr("");
    // The parser's defaults and those of the struct must agree, as code may start from either. The
    // page is 12240 by 15840 twips, which is 612 by 792 points.
    EXPECT_EQ(setup, PageSetup{});
    EXPECT_EQ(setup.width, 612.0F);
    EXPECT_EQ(setup.height, 792.0F);
    EXPECT_EQ(setup.margin_left, 72.0F);
    EXPECT_EQ(setup.header, 36.0F);
    EXPECT_EQ(setup.columns, 1U);
    EXPECT_EQ(setup.column_space, 36.0F);
    EXPECT_EQ(setup.break_kind, SectionBreak::NextPage);
    EXPECT_FALSE(setup.column_separator);
}

TEST(PageSetup, ReadsSizesAndMarginsFieldByField) {
    // Each attribute is read separately, so the margins and the footer that are not given keep
    // their defaults.
    const PageSetup setup = PageSetup::from_sect_pr(
        sect(R"(<w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="-1440" w:left="+1134" w:header="720"/>)"
             R"(<w:cols w:space="360"/>)"));
    // 11906 / 20 is 595.3, which a float cannot hold exactly, hence the tolerance.
    EXPECT_NEAR(setup.width, 595.3F, 0.001F);
    EXPECT_NEAR(setup.height, 841.9F, 0.001F);
    EXPECT_EQ(setup.margin_top, 72.0F);  // the sign is dropped
    EXPECT_NEAR(setup.margin_left, 56.7F, 0.001F);
    EXPECT_EQ(setup.margin_right, 72.0F);
    EXPECT_EQ(setup.margin_bottom, 72.0F);
    EXPECT_EQ(setup.header, 36.0F);
    EXPECT_EQ(setup.footer, 36.0F);
    EXPECT_EQ(setup.column_space, 18.0F);
}

TEST(PageSetup, UnreadableAndAbsurdSizesStayInRange) {
    struct Case {
        const char* pgsz;
        float width;
    };
    // Text that is not a number gives the default width, and "nan" counts as such. A readable
    // number out of range goes to the nearest bound instead: 0 to the minimum, 1e30 to the
    // maximum.
    const Case cases[] = {
        {R"(<w:pgSz w:w="wide"/>)", 612.0F},
        {R"(<w:pgSz w:w=""/>)", 612.0F},
        {R"(<w:pgSz w:w="nan"/>)", 612.0F},
        {R"(<w:pgSz w:w="0"/>)", min_page_side_points},
        {R"(<w:pgSz w:w="1e30"/>)", max_distance_points},
    };
    for (const Case& c : cases) EXPECT_EQ(PageSetup::from_sect_pr(sect(c.pgsz)).width, c.width) << c.pgsz;
    // The sign is dropped before the bound is applied, so a huge negative margin ends at the
    // maximum, not at zero.
    const PageSetup huge = PageSetup::from_sect_pr(sect(R"(<w:pgMar w:top="99999999" w:left="-1e20"/>)"));
    EXPECT_EQ(huge.margin_top, max_distance_points);
    EXPECT_EQ(huge.margin_left, max_distance_points);
}

TEST(PageSetup, BreakKinds) {
    // Names are matched by exact case, and an unknown or missing one means NextPage. "Continuous"
    // with a capital is therefore not a continuous break.
    const std::pair<const char*, SectionBreak> cases[] = {
        {"", SectionBreak::NextPage},
        {R"(<w:type w:val="nextPage"/>)", SectionBreak::NextPage},
        {R"(<w:type w:val="NEXTPAGE"/>)", SectionBreak::NextPage},
        {R"(<w:type w:val="Continuous"/>)", SectionBreak::NextPage},
        {R"(<w:type/>)", SectionBreak::NextPage},
        {R"(<w:type w:val="continuous"/>)", SectionBreak::Continuous},
        {R"(<w:type w:val="evenPage"/>)", SectionBreak::EvenPage},
        {R"(<w:type w:val="oddPage"/>)", SectionBreak::OddPage},
        {R"(<w:type w:val="nextColumn"/>)", SectionBreak::NextColumn},
    };
    for (const auto& [type, kind] : cases) EXPECT_EQ(PageSetup::from_sect_pr(sect(type)).break_kind, kind) << type;
}

TEST(PageSetup, ColumnCountAndSeparator) {
    struct Case {
        const char* cols;
        std::uint32_t count;  // section_columns
        std::uint32_t columns;  // PageSetup
        bool separator;
    };
    // A count of 0 shows the difference between the two readers: section_columns reports it as
    // written, while PageSetup raises it to 1 so that layout has a column to work with. Text,
    // negative numbers and 99999999999, which does not fit in 32 bits, give 1. 4000000000 does fit
    // and is cut to the maximum. A present w:sep is on unless it says "off", "false" or "0".
    const Case cases[] = {
        {"", 1, 1, false},
        {R"(<w:cols/>)", 1, 1, false},
        {R"(<w:cols w:num="0"/>)", 0, 1, false},
        {R"(<w:cols w:num="-2"/>)", 1, 1, false},
        {R"(<w:cols w:num="three"/>)", 1, 1, false},
        {R"(<w:cols w:num="99999999999"/>)", 1, 1, false},
        {R"(<w:cols w:num="+3" w:sep=""/>)", 3, 3, true},
        {R"(<w:cols w:num="2" w:sep="off"/>)", 2, 2, false},
        {R"(<w:cols w:num="2" w:sep="false"/>)", 2, 2, false},
        {R"(<w:cols w:num="2" w:sep="0"/>)", 2, 2, false},
        {R"(<w:cols w:num="2" w:sep="yes"/>)", 2, 2, true},
        // A hostile count is bounded on read as on write.
        {R"(<w:cols w:num="4000000000"/>)", max_section_columns, max_section_columns, false},
    };
    for (const Case& c : cases) {
        const SectionColumns columns = section_columns(sect(c.cols));
        EXPECT_EQ(columns.count, c.count) << c.cols;
        EXPECT_EQ(columns.separator, c.separator) << c.cols;
        EXPECT_EQ(PageSetup::from_sect_pr(sect(c.cols)).columns, c.columns) << c.cols;
    }
}

TEST(PageSetup, TextWidthOfTheLastSection) {
    // The default page is 12240 twips wide and loses two margins of 1440, which leaves 9360.
    EXPECT_EQ(text_width_twips(test::parse_ok(R"(<w:document><w:body><w:p/></w:body></w:document>)")), 9360U);
    // The two default margins take 2880 twips, more than the whole page of 2000. The result is 720
    // and not a negative width, which an unsigned number would wrap to a huge one.
    EXPECT_EQ(text_width_twips(test::parse_ok(
                  R"(<w:document><w:body><w:p/><w:sectPr><w:pgSz w:w="2000"/></w:sectPr></w:body></w:document>)")),
              720U);
}

TEST(PageSetup, Landscape) {
    // Either sign is enough: w:orient="landscape" or a width greater than the height. "portrait"
    // does not overrule the sizes. A missing height counts as the default 15840, so a width of
    // 16000 alone is landscape, while a square page is not.
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {R"(<w:pgSz w:w="15840" w:h="12240"/>)", true},
        {R"(<w:pgSz w:orient="landscape" w:w="12240" w:h="15840"/>)", true},
        {R"(<w:pgSz w:orient="portrait" w:w="15840" w:h="12240"/>)", true},
        {R"(<w:pgSz w:w="16000"/>)", true},
        {R"(<w:pgSz w:w="12240" w:h="12240"/>)", false},
    };
    for (const auto& [pgsz, landscape] : cases) EXPECT_EQ(section_is_landscape(sect(pgsz)), landscape) << pgsz;
}

TEST(PageSetup, SetColumns) {
    struct Case {
        string before;
        std::uint32_t count;
        bool separator;
        string after;
    };
    // A count of 0 is treated as 1, and 60 is cut to 45. For one column neither w:num nor w:sep is
    // written, even when a separator is asked for. An existing w:space is kept without its sign
    // and rounded, so -425.5 becomes 426, while w:equalWidth and the w:col children go, since they
    // describe the old columns. A new w:cols is placed before w:docGrid.
    const Case cases[] = {
        {"", 1, true, R"(<w:sectPr><w:cols w:space="720"/></w:sectPr>)"},
        {"", 0, false, R"(<w:sectPr><w:cols w:space="720"/></w:sectPr>)"},
        {"<w:sectPr/>", 60, false, R"(<w:sectPr><w:cols w:num="45" w:space="720"/></w:sectPr>)"},
        {sect(R"(<w:cols w:num="3" w:space="-425.5" w:equalWidth="0"><w:col w:w="100"/></w:cols>)"), 2, true,
         R"(<w:sectPr><w:cols w:num="2" w:sep="1" w:space="426"/></w:sectPr>)"},
        {sect(R"(<w:pgSz w:w="1"/><w:pgMar w:top="1"/><w:docGrid w:linePitch="360"/>)"), 2, false,
         R"(<w:sectPr><w:pgSz w:w="1"/><w:pgMar w:top="1"/><w:cols w:num="2" w:space="720"/>)"
         R"(<w:docGrid w:linePitch="360"/></w:sectPr>)"},
    };
    for (const Case& c : cases) EXPECT_EQ(set_section_columns(c.before, c.count, c.separator), c.after) << c.before;
}

TEST(PageSetup, SetMargins) {
    // The arguments run top, right, bottom, left. A new element also gets header, footer and
    // gutter values.
    EXPECT_EQ(set_section_margins(sect(R"(<w:pgSz w:w="12240"/>)"), 1, 2, 3, 4),
              R"(<w:sectPr><w:pgSz w:w="12240"/><w:pgMar w:top="1" w:right="2" w:bottom="3" w:left="4")"
              R"( w:header="708" w:footer="708" w:gutter="0"/></w:sectPr>)");
    // Existing attributes are replaced where they stand; others stay.
    EXPECT_EQ(set_section_margins(sect(R"(<w:pgMar w:left="9" w:header="-500.5" w:gutter="x" w:mirror="1"/>)"), 10, 20,
                                  30, 40),
              R"(<w:sectPr><w:pgMar w:left="40" w:header="501" w:gutter="0" w:mirror="1" w:top="10")"
              R"( w:right="20" w:bottom="30" w:footer="708"/></w:sectPr>)");
}

TEST(PageSetup, SetPageSizeAndOrientation) {
    const string portrait = sect(R"(<w:pgSz w:w="12240" w:h="15840" w:code="1"/><w:pgMar w:top="1440"/>)");
    // Turning the page swaps width and height as well as setting w:orient. Other attributes, such
    // as w:code, stay.
    const string landscape = set_section_orientation(portrait, true);
    EXPECT_EQ(landscape, sect(R"(<w:pgSz w:w="15840" w:h="12240" w:code="1" w:orient="landscape"/>)"
                              R"(<w:pgMar w:top="1440"/>)"));
    // Asking for the present orientation again must not swap the sides back.
    EXPECT_EQ(set_section_orientation(landscape, true), landscape);
    EXPECT_EQ(set_section_orientation(landscape, false),
              sect(R"(<w:pgSz w:w="12240" w:h="15840" w:code="1"/><w:pgMar w:top="1440"/>)"));
    // A blank text that already has the asked orientation comes back as it was.
    EXPECT_EQ(set_section_orientation("", false), "");
    // A blank text starts from the default page size, with its sides swapped.
    EXPECT_EQ(set_section_orientation("", true),
              R"(<w:sectPr><w:pgSz w:w="15840" w:h="12240" w:orient="landscape"/></w:sectPr>)");
    // A self-closed element is opened to take the child, and its own attributes are kept.
    EXPECT_EQ(set_section_page_size(R"(<w:sectPr w:rsidR="1"/>)", 100, 200, false),
              R"(<w:sectPr w:rsidR="1"><w:pgSz w:w="100" w:h="200"/></w:sectPr>)");
}

TEST(PageSetup, EditsAreStoredThroughTheSection) {
    Body body = test::body_of("<w:p/>");
    const auto section = section_at_block(body, 0);
    ASSERT_TRUE(section);
    // The first member says which section to store to, the second is its present text.
    ASSERT_TRUE(set_section_props(body, section->first, set_section_margins(section->second, 720, 720, 720, 720)));
    // The page width survives the margin edit, and 720 twips read back as 36 points.
    const PageSetup setup = PageSetup::from_sect_pr(section_entries(test::reparsed(body)).back().sect_pr);
    EXPECT_EQ(setup.margin_left, 36.0F);
    EXPECT_NEAR(setup.width, 595.3F, 0.001F);
}

}  // namespace
}  // namespace docx
