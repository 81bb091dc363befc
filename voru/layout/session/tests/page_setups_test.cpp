/*
 * Checks how body blocks are matched to sections, how a page setup changes with the geometry mode,
 * and how a compatibility switch is read from the settings. The section tests build a small body
 * from XML text and pass it through section_page_setups, while the geometry test calls
 * page_setup_for_view directly on one parsed setup. The last test builds whole packages in memory,
 * since compat_setting_on finds the settings through a package.
 */
#include "voru/layout/session/page_setups.hpp"

#include "docx/package/package.hpp"
#include "docx/tests/package_builder.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

const std::string kMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Wraps the given blocks in a document and body that bind the w prefix, so each test writes only
// the blocks it needs. A parse failure is reported with the parser's own message.
docx::Body body_of(const std::string& inner) {
    auto body = docx::Body::parse("<w:document xmlns:w=\"" + kMain + "\"><w:body>" + inner + "</w:body></w:document>");
    EXPECT_TRUE(body) << body.error();
    return std::move(body).value();
}

// A section that ends before the body's end keeps its w:sectPr in the properties of its last
// paragraph, so this paragraph belongs to the section it closes.
std::string section_paragraph(const std::string& sect_pr) { return "<w:p><w:pPr>" + sect_pr + "</w:pPr></w:p>"; }

// Sizes are in twentieths of a point: 12240 by 15840 is 612 by 792 pt, and the side margins of
// 1800 are 90 pt. Two columns and unequal margins let the geometry test see which values change.
const std::string kLetter =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/>"
    "<w:pgMar w:top=\"1440\" w:right=\"1800\" w:bottom=\"1440\" w:left=\"1800\"/>"
    "<w:cols w:num=\"2\" w:space=\"720\"/></w:sectPr>";
const std::string kA5 = "<w:sectPr><w:pgSz w:w=\"8400\" w:h=\"11900\"/></w:sectPr>";

TEST(SectionPageSetups, GiveEveryBlockItsSectionAndTrailingBlocksTheLast) {
    // Sections end inside paragraphs 1 and 3; blocks 4 and 5 make the body's last
    // section, which has no w:sectPr of its own and so gets the default page.
    const docx::Body body =
        body_of("<w:p/>" + section_paragraph(kLetter) + "<w:p/>" + section_paragraph(kA5) + "<w:p/><w:p/>");
    const SectionPageSetups setups = section_page_setups(body, ViewFlags{});
    // Stops the test on a wrong count, because the checks below index up to section 2.
    ASSERT_EQ(setups.section_setups.size(), 3U);
    // A paragraph that carries a w:sectPr still counts in the section it ends: block 1 is in
    // section 0 and block 3 in section 1.
    EXPECT_EQ(setups.block_sections, (std::vector<std::size_t>{0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(setups.section_setups[2], docx::PageSetup{});
    EXPECT_EQ(setups.section_setups[0].columns, 2U);
    // 8400 twentieths of a point make 420 pt.
    EXPECT_EQ(setups.section_setups[1].width, 420.0F);
}

TEST(SectionPageSetups, BodyWithoutSectionsUsesTheDefaultPage) {
    const SectionPageSetups setups = section_page_setups(body_of("<w:p/><w:p/>"), ViewFlags{});
    // Even with no w:sectPr at all there is one section, so every block index has a setup to point
    // at.
    ASSERT_EQ(setups.section_setups.size(), 1U);
    EXPECT_EQ(setups.section_setups[0], docx::PageSetup{});
    EXPECT_EQ(setups.block_sections, (std::vector<std::size_t>{0, 0}));
}

TEST(SectionPageSetups, BendEachSectionToTheGeometryMode) {
    const docx::PageSetup letter = docx::PageSetup::from_sect_pr(kLetter);
    ViewFlags view;
    EXPECT_EQ(page_setup_for_view(letter, view), letter);

    // Draft and Outline views (and any unknown mode) keep the width and side margins.
    for (const auto mode : {PageGeometryMode::Endless, static_cast<PageGeometryMode>(3)}) {
        // Value 3 has no enumerator, yet the cast is well defined because the enum has a fixed
        // std::uint8_t base.
        view.geometry_mode = mode;
        // Starting from the letter setup and comparing whole setups also proves that every field
        // not set here stays as it was.
        docx::PageSetup endless = letter;
        endless.height = kEndlessPageHeight;
        endless.margin_top = endless.margin_bottom = 36.0F;
        endless.columns = 1;
        endless.break_kind = docx::SectionBreak::Continuous;
        EXPECT_EQ(page_setup_for_view(letter, view), endless);
    }

    view.geometry_mode = PageGeometryMode::Web;
    const struct {
        float web_width, page_width;
    } widths[] = {{100.0F, 144.0F}, {800.0F, 800.0F}, {std::numeric_limits<float>::quiet_NaN(), 144.0F}};
    for (const auto& c : widths) {
        // A width of 100 is raised to the minimum of 144, 800 passes unchanged, and a NaN must
        // also end at 144 rather than reach the layout.
        view.web_width = c.web_width;
        const docx::PageSetup web = page_setup_for_view(letter, view);
        EXPECT_EQ(web.width, c.page_width);
        EXPECT_EQ(web.height, kEndlessPageHeight);
        EXPECT_EQ(web.margin_left, 36.0F);
        EXPECT_EQ(web.margin_right, 36.0F);
        EXPECT_EQ(web.margin_top, 36.0F);
        EXPECT_EQ(web.columns, 1U);
        EXPECT_EQ(web.break_kind, docx::SectionBreak::Continuous);
        // The column gap is left alone although a single column remains.
        EXPECT_EQ(web.column_space, letter.column_space);
    }
}

TEST(CompatSetting, ReadsTheSwitchOfTheCompatElement) {
    const struct {
        std::string compat;
        bool on;
    } cases[] = {
        {"<w:compat><w:noLeading/></w:compat>", true},
        {"<w:compat><w:noLeading w:val=\"1\"/></w:compat>", true},
        {"<w:compat><w:noLeading w:val=\"true\"/></w:compat>", true},
        {"<w:compat><w:noLeading w:val=\"0\"/></w:compat>", false},
        {"<w:compat><w:noLeading w:val=\"off\"/></w:compat>", false},
        {"<w:compat><w:noLeading w:val=\"false\"/></w:compat>", false},
        {"<w:compat><w:balanceSingleByteDoubleByteWidth/></w:compat>", false},
        {"<w:zoom w:percent=\"100\"/>", false},
    };
    // Each case gets its own package, with a relationship from the main document leading to the
    // settings part.
    for (const auto& c : cases) {
        const docx::Package package = docx::test::package_with(
            "word/document.xml",
            {{"word/_rels/document.xml.rels",
              docx::test::rels_part(docx::test::relationship("rId1", "settings", "settings.xml"))},
             {"word/settings.xml", "<w:settings xmlns:w=\"" + kMain + "\">" + c.compat + "</w:settings>"}});
        EXPECT_EQ(compat_setting_on(package, "w:noLeading"), c.on) << c.compat;
    }
    // With no settings part to read, the option counts as off.
    EXPECT_FALSE(compat_setting_on(docx::test::package_with("word/document.xml", {}), "w:noLeading"));
}

}  // namespace
}  // namespace voru
