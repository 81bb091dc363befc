/*
 * Exercises page borders at three levels: one side element read into and written from a
 * BorderSpec, a whole w:pgBorders element read into PageBorders, and the borders of a section
 * inside a Body. The body tests change borders with set_page_borders and then look at them both as
 * section text through section_entries and as a value through page_borders_at_block. Where the
 * written file matters, the body goes through test::reparsed first. A nullopt stands for no
 * borders, both as a result and as a request to remove them.
 */
#include "docx/sections/page_borders.hpp"

#include "docx/sections/sections.hpp"
#include "docx/tests/body_test_support.hpp"

#include <gtest/gtest.h>
#include <string>

namespace docx {
namespace {

using std::nullopt;
using std::optional;
using std::string;

// The style comes first and the colour last so that a caller can leave the colour out, which means
// the border has none of its own. BorderSpec itself is filled in the order colour, size, space,
// style.
BorderSpec make_border(BorderStyle style, std::uint32_t size, std::uint32_t space, optional<string> colour = nullopt) {
    return BorderSpec{std::move(colour), size, space, style};
}

TEST(PageBorders, ParseBorder) {
    struct Case {
        const char* tag;
        optional<BorderSpec> expected;
    };
    // A missing or unreadable size becomes 4 and a missing, empty or negative space becomes 0.
    // Style names are matched by exact case, so "Single" gives no border, just like a missing
    // w:val. Colours lose a leading # and are stored in capitals, while "auto" is stored as no
    // colour. A size of 0 is kept on reading.
    const Case cases[] = {
        {R"(<w:top w:val="single"/>)", make_border(BorderStyle::Single, 4, 0)},
        {R"(<w:top w:val="none" w:sz="4"/>)", nullopt},
        {R"(<w:top w:val="nil"/>)", nullopt},
        {R"(<w:top w:val="Single"/>)", nullopt},
        {R"(<w:top w:sz="4"/>)", nullopt},
        {R"(<w:top w:val="double" w:sz="abc" w:space="-3" w:color="auto"/>)", make_border(BorderStyle::Double, 4, 0)},
        {R"(<w:top w:val="wave" w:sz="+12" w:space="" w:color="ff0000"/>)",
         make_border(BorderStyle::Wave, 12, 0, "FF0000")},
        {R"(<w:left w:val="thinThickSmallGap" w:sz="0" w:space="24" w:color="#00ff00"/>)",
         make_border(BorderStyle::ThinThickSmallGap, 0, 24, "00FF00")},
        // Widths and distances from the file stay within the format's bounds.
        {R"(<w:top w:val="dotDash" w:sz="4294967295" w:space="4000000000"/>)",
         make_border(BorderStyle::DotDash, max_border_size, max_border_space)},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_border(c.tag), c.expected) << c.tag;
}

TEST(PageBorders, BorderElementXml) {
    // The writer has bounds of its own: size 0 is raised to 2, space 40 is cut to 31, and an
    // absent colour is written as "auto".
    EXPECT_EQ(border_element_xml("top", make_border(BorderStyle::Dashed, 0, 40), false),
              R"(<w:top w:val="dashed" w:sz="2" w:space="31" w:color="auto"/>)");
    // Size 200 is cut to 96. The w:shadow attribute appears only when the last argument is true.
    EXPECT_EQ(border_element_xml("right", make_border(BorderStyle::Triple, 200, 3, "ab12cd"), true),
              R"(<w:right w:val="triple" w:sz="96" w:space="3" w:color="AB12CD" w:shadow="1"/>)");
    // "red" is not a hexadecimal colour, so it is written as "auto" instead of reaching the file.
    EXPECT_EQ(border_element_xml("left", make_border(BorderStyle::Dotted, 8, 0, "red"), false),
              R"(<w:left w:val="dotted" w:sz="8" w:space="0" w:color="auto"/>)");
    // Every style is written under the name it is read by.
    for (int code = 0; code < 8; ++code) {
        // The codes 0 to 7 are cast straight to BorderStyle, so the loop bound has to grow with
        // the enum. Size 6, space 1 and a colour in capitals pass the writer unchanged; a size of
        // 0 would come back as 2 and break the comparison.
        const BorderSpec border = make_border(static_cast<BorderStyle>(code), 6, 1, "123ABC");
        EXPECT_EQ(parse_border(border_element_xml("top", border, false)), border) << code;
    }
}

TEST(PageBorders, ParsePageBorders) {
    // The w:pgSz in front makes the parser find w:pgBorders among other children.
    const auto read = [](std::string_view children) {
        return parse_page_borders(string("<w:sectPr><w:pgSz w:w=\"1\"/>").append(children).append("</w:sectPr>"));
    };
    EXPECT_EQ(read(""), nullopt);
    EXPECT_EQ(read(R"(<w:pgBorders><w:top w:val="none"/></w:pgBorders>)"), nullopt);
    // Only the top side decides whether there are borders, so a left side alone counts as none.
    EXPECT_EQ(read(R"(<w:pgBorders><w:left w:val="single"/></w:pgBorders>)"), nullopt);
    const auto plain = read(R"(<w:pgBorders><w:top w:val="single"/></w:pgBorders>)");
    EXPECT_EQ(plain, (PageBorders{make_border(BorderStyle::Single, 4, 0), false, false}));
    // The result is taken from the top side, and the differing "wave" on the left leaves no trace
    // in it.
    const auto full = read(R"(<w:pgBorders w:offsetFrom="page" w:display="allPages">)"
                           R"(<w:top w:val="double" w:sz="6" w:space="24" w:color="FF0000" w:shadow="true"/>)"
                           R"(<w:left w:val="wave"/></w:pgBorders>)");
    EXPECT_EQ(full, (PageBorders{make_border(BorderStyle::Double, 6, 24, "FF0000"), true, true}));
    // An empty w:shadow counts as off, unlike an empty w:sep on columns, which counts as on.
    const std::pair<const char*, bool> shadows[] = {{"true", true}, {"on", true},     {"1", true},
                                                    {"0", false},   {"false", false}, {"", false}};
    for (const auto& [value, shadow] : shadows) {
        const auto borders = read(string(R"(<w:pgBorders w:offsetFrom="text"><w:top w:val="single" w:shadow=")")
                                      .append(value)
                                      .append("\"/></w:pgBorders>"));
        ASSERT_TRUE(borders) << value;
        EXPECT_EQ(borders->shadow, shadow) << value;
        EXPECT_FALSE(borders->offset_from_page);
    }
}

// Builds a body with one empty paragraph, so block 0 belongs to the final section and that
// section's children are the given text.
Body body_with_final(std::string_view final_children) {
    return test::parse_ok(string(test::kDocumentHead)
                              .append("<w:p/><w:sectPr>")
                              .append(final_children)
                              .append("</w:sectPr></w:body></w:document>"));
}

TEST(PageBorders, SetWritesFourSidesInSchemaOrder) {
    // Children on both sides of the place for w:pgBorders show that it goes after w:pgMar and
    // before w:cols, not simply at the end.
    Body body = body_with_final(R"(<w:pgSz w:w="11906"/><w:pgMar w:top="1"/><w:cols w:space="1"/>)");
    const PageBorders borders{make_border(BorderStyle::Single, 8, 24, "00FF00"), true, true};
    ASSERT_TRUE(set_page_borders(body, 0, borders));
    // This is the text after the element name. It is the same for the four sides, because one
    // BorderSpec is written to each of them.
    const string side = R"( w:val="single" w:sz="8" w:space="24" w:color="00FF00" w:shadow="1"/>)";
    string expected = R"(<w:sectPr><w:pgSz w:w="11906"/><w:pgMar w:top="1"/><w:pgBorders w:offsetFrom="page">)";
    for (const char* name : {"top", "left", "bottom", "right"}) expected.append("<w:").append(name).append(side);
    expected.append(R"(</w:pgBorders><w:cols w:space="1"/></w:sectPr>)");
    const Body saved = test::reparsed(body);
    EXPECT_EQ(section_entries(saved).back().sect_pr, expected);
    EXPECT_EQ(page_borders_at_block(saved, 0), borders);
}

TEST(PageBorders, SetReplacesAndRemoves) {
    Body body = body_with_final(R"(<w:pgSz w:w="1"/><w:pgBorders w:zOrder="back"><w:top w:val="single"/>)"
                                R"(<w:bottom w:val="wave"/></w:pgBorders>)");
    // The old element is replaced as a whole, not merged, so its w:zOrder attribute and its wave
    // bottom side both disappear.
    ASSERT_TRUE(set_page_borders(body, 0, PageBorders{make_border(BorderStyle::Dashed, 4, 0), false, false}));
    string text = section_entries(body).back().sect_pr;
    EXPECT_EQ(text.find("zOrder"), string::npos);
    EXPECT_EQ(text.find("wave"), string::npos);
    EXPECT_EQ(page_borders_at_block(body, 0)->border.style, BorderStyle::Dashed);

    ASSERT_TRUE(set_page_borders(body, 0, nullopt));
    EXPECT_EQ(section_entries(body).back().sect_pr, R"(<w:sectPr><w:pgSz w:w="1"/></w:sectPr>)");
    EXPECT_EQ(page_borders_at_block(body, 0), nullopt);
}

TEST(PageBorders, RemovingWhenThereIsNoneStoresNothing) {
    // Removing borders that do not exist succeeds but must not store an override, even when the
    // body has no section properties at all.
    Body body = body_with_final(R"(<w:pgSz w:w="1"/>)");
    ASSERT_TRUE(set_page_borders(body, 0, nullopt));
    EXPECT_FALSE(body.sectpr_override);
    Body empty = test::parse_ok(string(test::kDocumentHead).append("<w:p/></w:body></w:document>"));
    ASSERT_TRUE(set_page_borders(empty, 0, nullopt));
    EXPECT_FALSE(empty.sectpr_override);
}

TEST(PageBorders, RemovingTheOnlyChildKeepsTheSectionBreak) {
    Body body = test::body_of(R"(<w:p><w:pPr><w:sectPr><w:pgBorders><w:top w:val="single"/></w:pgBorders>)"
                              R"(</w:sectPr></w:pPr></w:p><w:p/>)");
    // The first section ends in the paragraph's own properties, the second is the final one.
    ASSERT_EQ(section_entries(body).size(), 2U);
    ASSERT_TRUE(set_page_borders(body, 0, nullopt));
    const auto entries = section_entries(test::reparsed(body));
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].block, 0U);
    // The emptied element has to stay, because its presence in the paragraph is what ends the
    // section. Dropping it would merge the two sections.
    EXPECT_EQ(entries[0].sect_pr, "<w:sectPr/>");
}

TEST(PageBorders, SectionEndedByAKeptBlockIsRefused) {
    // The first section's properties sit inside a content control that is kept as written, so they
    // cannot be changed. Block 1 lies in the final section and can still be edited.
    Body body = test::body_of(R"(<w:sdt><w:sdtContent><w:p><w:pPr><w:sectPr/></w:pPr></w:p></w:sdtContent></w:sdt>)"
                              R"(<w:p/>)");
    EXPECT_FALSE(set_page_borders(body, 0, PageBorders{}));
    EXPECT_TRUE(set_page_borders(body, 1, PageBorders{}));
    // A default PageBorders still counts as having borders; only nullopt means none.
    EXPECT_TRUE(page_borders_at_block(body, 1));
    EXPECT_FALSE(page_borders_at_block(body, 0));
}

}  // namespace
}  // namespace docx
