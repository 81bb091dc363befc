/*
 * Exercises writing, replacing, reading and removing watermarks on documents built in memory from
 * the blank one. The tests set a watermark through a section, look up the header ids that apply to
 * it, and check both the raw text of those header parts and the spec that section_watermark
 * returns. The expected names and sizes follow from the arithmetic in watermark.cpp, so a change
 * of numbering, width or clamping there has to be carried over here.
 */
#include "docx/sections/watermark.hpp"

#include "docx/document/document.hpp"
#include "docx/package/blank.hpp"
#include "docx/package/relationships.hpp"
#include "docx/sections/header_footer.hpp"
#include "docx/sections/sections.hpp"
#include "docx/tests/body_test_support.hpp"
#include "docx/xml/well_formed.hpp"

#include <array>
#include <gtest/gtest.h>

namespace docx {
namespace {

Document blank_document() {
    auto opened = Document::open(blank_docx());
    EXPECT_TRUE(opened);
    return std::move(opened).value();
}

// EXPECT is used because ASSERT cannot stand in a function that returns a value. A missing part
// gives an empty string, on which the callers' searches then fail.
std::string header_xml(const Document& doc, std::string_view id) {
    const auto name = relationship_target(doc.package, doc.package.main_part(), id);
    EXPECT_TRUE(name);
    return doc.package.read_part_text(name.value_or("")).value_or("");
}

std::size_t count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A blank document whose one section has a default, a first-page and an even-page header.
Document document_with_three_headers() {
    Document doc = blank_document();
    auto sect_pr = section_at_block(doc.body, 0);
    EXPECT_TRUE(sect_pr);
    std::string text = sect_pr->second;
    for (const HeaderFooterKind kind : {HeaderFooterKind::Default, HeaderFooterKind::First, HeaderFooterKind::Even}) {
        const auto id = add_header_footer_part(doc.package, false);
        EXPECT_TRUE(id);
        // Each reference is added to the text the previous step returned, so the one store after
        // the loop carries all three.
        text = set_header_footer_ref(text, false, kind, *id);
    }
    EXPECT_TRUE(set_section_props(doc.body, sect_pr->first, text));
    return doc;
}

TEST(Watermark, DefaultIsGreySemiTransparentAndDiagonal) {
    const WatermarkSpec spec = WatermarkSpec::for_text("DRAFT");
    EXPECT_EQ(spec.text, "DRAFT");
    EXPECT_EQ(spec.font, "Calibri");
    EXPECT_EQ(spec.colour, "C0C0C0");
    EXPECT_TRUE(spec.semi_transparent);
    EXPECT_FALSE(spec.horizontal);
}

// The blank document has no header reference, so the call has to create the part and point the
// section at it.
TEST(Watermark, SettingWithoutHeadersMakesADefaultHeader) {
    Document doc = blank_document();
    ASSERT_TRUE(set_section_watermark(doc, 0, WatermarkSpec::for_text("CONFIDENTIAL")));
    const auto [section, ids] = section_header_ids(doc.body, 0);
    EXPECT_EQ(section, 0U);
    ASSERT_EQ(ids.size(), 1U);
    const std::string xml = header_xml(doc, ids[0]);
    EXPECT_EQ(well_formed_root_name(xml), "w:hdr");
    EXPECT_EQ(count(xml, "<v:shape "), 1U);
    // Section 0 and header 0 give number 1000, and the second id is 1000 + 2049 = 3049.
    EXPECT_NE(xml.find("id=\"PowerPlusWaterMarkObject1000\" o:spid=\"_x0000_s3049\""), std::string::npos);
    // 12 characters on the diagonal width: 412.4 / (0.6 * 12) = 57.28, written as 57.3.
    EXPECT_NE(xml.find("width:412.4pt;height:57.3pt;rotation:315;"), std::string::npos);
    EXPECT_EQ(section_watermark(doc, 0), WatermarkSpec::for_text("CONFIDENTIAL"));
    // The main part stays well-formed with its new reference.
    EXPECT_EQ(well_formed_root_name(doc.body.to_xml()), "w:document");
}

TEST(Watermark, EveryHeaderKindGetsItsOwnNumberAndReadsBack) {
    Document doc = document_with_three_headers();
    WatermarkSpec spec = WatermarkSpec::for_text("A <b> & \"c\"");
    // The semicolon and the quote would end the style declaration early. Both are dropped on
    // writing, so the font reads back without them.
    spec.font = "Evil; position:static\"";
    spec.colour = "#a1b2c3";
    spec.horizontal = true;
    spec.semi_transparent = false;
    ASSERT_TRUE(set_section_watermark(doc, 0, spec));
    ASSERT_TRUE(set_section_watermark(doc, 0, spec));  // the second time replaces the first
    const auto ids = section_header_ids(doc.body, 0).second;
    ASSERT_EQ(ids.size(), 3U);
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const std::string xml = header_xml(doc, ids[k]);
        SCOPED_TRACE(xml);
        EXPECT_EQ(well_formed_root_name(xml), "w:hdr");
        EXPECT_EQ(count(xml, "<v:shape "), 1U);
        // Two writes into the same part must leave a single namespace declaration.
        EXPECT_EQ(count(xml, "xmlns:v="), 1U);
        EXPECT_NE(xml.find("PowerPlusWaterMarkObject" + std::to_string(1000 + k) + "\""), std::string::npos);
        // The text has 11 characters before escaping: 468 / (0.6 * 11) = 70.9. Counting the
        // escaped form would give a smaller height.
        EXPECT_NE(xml.find("width:468.0pt;height:70.9pt;z-index"), std::string::npos);
        EXPECT_NE(xml.find("font-family:&quot;Evil position:static&quot;;font-size:1pt"), std::string::npos);
    }
    WatermarkSpec expected = spec;
    expected.colour = "A1B2C3";
    expected.font = "Evil position:static";
    EXPECT_EQ(section_watermark(doc, 0), expected);
}

TEST(Watermark, ASectionWithoutHeadersOfItsOwnWritesIntoTheEarlierOnes) {
    Document doc = blank_document();
    const auto id = add_header_footer_part(doc.package, false);
    ASSERT_TRUE(id);
    // Section 0 ends at block 0 and names the default header; section 1 holds the last paragraph
    // and names none, so it inherits.
    ASSERT_TRUE(
        doc.body.adopt_xml(test::document(R"(<w:p><w:pPr><w:sectPr><w:headerReference w:type="default" r:id=")" + *id +
                                          R"("/></w:sectPr></w:pPr></w:p><w:p/>)")));
    ASSERT_TRUE(set_section_watermark(doc, 1, WatermarkSpec::for_text("LATE")));
    const auto [section, ids] = section_header_ids(doc.body, 1);
    EXPECT_EQ(section, 1U);
    EXPECT_EQ(ids, std::vector<std::string>{*id});
    // The number follows the section asked for, not the one that owns the reference: 1000 + 10 * 1
    // + 0.
    EXPECT_NE(header_xml(doc, *id).find("PowerPlusWaterMarkObject1010\""), std::string::npos);
    EXPECT_EQ(section_watermark(doc, 0), WatermarkSpec::for_text("LATE"));
}

// Covers the plain division and both limits. Twelve characters give 468 / 7.2 = 65.0; the empty
// text counts as one character, and 412.4 / 0.6 = 687.3 is cut to 260; forty characters give 17.2,
// raised to 40.
TEST(Watermark, SizesFollowTheTextLength) {
    const struct {
        std::string text;
        bool horizontal;
        std::string_view size;
    } cases[] = {
        {"ABCDEFGHIJKL", true, "width:468.0pt;height:65.0pt;z-index"},
        {"", false, "width:412.4pt;height:260.0pt;rotation"},
        {std::string(40, 'x'), false, "width:412.4pt;height:40.0pt;rotation"},
    };
    for (const auto& c : cases) {
        Document doc = blank_document();
        WatermarkSpec spec = WatermarkSpec::for_text(c.text);
        spec.horizontal = c.horizontal;
        ASSERT_TRUE(set_section_watermark(doc, 0, spec));
        EXPECT_NE(header_xml(doc, section_header_ids(doc.body, 0).second[0]).find(c.size), std::string::npos) << c.size;
    }
}

TEST(Watermark, RemovingKeepsTheRestOfEachHeader) {
    Document doc = document_with_three_headers();
    const auto ids = section_header_ids(doc.body, 0).second;
    std::vector<std::string> before;
    for (const std::string& id : ids) before.push_back(header_xml(doc, id));
    ASSERT_TRUE(set_section_watermark(doc, 0, WatermarkSpec::for_text("DRAFT")));
    ASSERT_TRUE(remove_watermark(doc));
    EXPECT_EQ(section_watermark(doc, 0), std::nullopt);
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const std::string xml = header_xml(doc, ids[k]);
        EXPECT_EQ(xml.find("PowerPlusWaterMark"), std::string::npos);
        // The header's own paragraph must outlast the run that stood in it.
        EXPECT_NE(xml.find("<w:pStyle w:val=\"Header\"/>"), std::string::npos);
        EXPECT_EQ(well_formed_root_name(xml), "w:hdr");
    }
}

TEST(Watermark, RemovalStepsOverMarkersNoRunHolds) {
    Document doc = blank_document();
    ASSERT_TRUE(set_section_watermark(doc, 0, WatermarkSpec::for_text("X")));
    const std::string id = section_header_ids(doc.body, 0).second[0];
    const auto name = relationship_target(doc.package, doc.package.main_part(), id);
    ASSERT_TRUE(name);
    // A shape outside any run, and the marker text inside a run's text: neither is a
    // watermark run, and the runs before them stay.
    const std::string odd = R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                            R"(xmlns:v="urn:schemas-microsoft-com:vml"><w:p><w:r><w:t>keep one</w:t></w:r>)"
                            R"(<v:shape id="PowerPlusWaterMarkObject7"/><w:r><w:t>keep two</w:t></w:r>)"
                            R"(<w:r><w:t>id="PowerPlusWaterMarkObject9</w:t></w:r></w:p></w:hdr>)";
    doc.package.set_part_text(*name, odd);
    // No run is taken out, so the text is unchanged and the part is not rewritten; that still
    // counts as success.
    EXPECT_TRUE(set_section_watermark(doc, 0, std::nullopt));
    EXPECT_EQ(doc.package.read_part_text(*name).value_or(""), odd);
}

// The header is put together by hand without namespace declarations, which works because reading
// searches the text for tags and attributes.
TEST(Watermark, ReadsWatermarksOfOtherWriters) {
    Document doc = blank_document();
    ASSERT_TRUE(set_section_watermark(doc, 0, WatermarkSpec::for_text("X")));
    const auto name =
        relationship_target(doc.package, doc.package.main_part(), section_header_ids(doc.body, 0).second[0]);
    ASSERT_TRUE(name);
    // A colour name, and a colour followed by a bracketed number; of the second, just the first
    // word is used.
    const std::array<std::pair<std::string_view, std::string_view>, 2> fills{{
        {R"(fillcolor="silver")", "C0C0C0"},
        {R"(fillcolor="#ff0000 [3204]")", "FF0000"},
    }};
    for (const auto& [fill, colour] : fills) {
        doc.package.set_part_text(*name,
                                  std::string(R"(<w:hdr><w:p><w:r><w:pict><v:shape id="PowerPlusWaterMarkObject1" )") +
                                      std::string(fill) +
                                      R"( style="width:1pt"><v:textpath style="font-family:'Cambria';font-size:1pt" )"
                                      R"(string="A &amp; B"/></v:shape></w:pict></w:r></w:p></w:hdr>)");
        const auto spec = section_watermark(doc, 0);
        ASSERT_TRUE(spec);
        EXPECT_EQ(spec->colour, colour);
        // Single quotes stay, as unquoted_font_name strips double ones.
        EXPECT_EQ(spec->font, "'Cambria'");
        EXPECT_EQ(spec->text, "A & B");
        // The shape's style has no rotation and there is no v:fill element, hence horizontal and
        // not semi-transparent.
        EXPECT_TRUE(spec->horizontal);
        EXPECT_FALSE(spec->semi_transparent);
    }
}

// Quotes are taken from the ends however many there are, and the one inside stays.
TEST(Watermark, QuotesAndFontNames) {
    EXPECT_EQ(trim_quotes("\"\"Arial\"x\"\""), "Arial\"x");
    EXPECT_EQ(unquoted_font_name("  \"Times New Roman\" "), "Times New Roman");
}

}  // namespace
}  // namespace docx
