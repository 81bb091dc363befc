/*
 * Checks how a body's sections are listed, looked up by block and stored, and that stored text
 * lasts through writing and parsing again. The tests build small bodies from XML strings, call the
 * section functions and compare the listed entries or the whole XML. Two storage places are told
 * apart: a section that ends at a paragraph lives in that paragraph's properties, while the body's
 * final section is changed through sectpr_override.
 */
#include "docx/sections/sections.hpp"

#include "docx/body/body_snapshot.hpp"
#include "docx/document/document.hpp"
#include "docx/sections/page_setup.hpp"
#include "docx/tests/body_test_support.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using test::body_of;
using test::parse_ok;
using test::reparsed;

constexpr std::string_view kMiddleBreak = R"(<w:sectPr><w:pgSz w:w="12240" w:h="15840"/></w:sectPr>)";
// Must equal the final section text that body_of puts behind its content, since the tests expect
// it back as the last entry.
constexpr std::string_view kFinal = R"(<w:sectPr><w:pgSz w:w="11906"/></w:sectPr>)";

// Three paragraphs; the second ends the first section.
std::string three_paragraphs() {
    // The alignment beside the break lets a test see that storing a section leaves the paragraph's
    // other properties alone.
    std::string content = "<w:p><w:r><w:t>a</w:t></w:r></w:p><w:p><w:pPr><w:jc w:val=\"left\"/>";
    content.append(kMiddleBreak).append("</w:pPr><w:r><w:t>b</w:t></w:r></w:p><w:p><w:r><w:t>c</w:t></w:r></w:p>");
    return content;
}

// Adds no final w:sectPr, unlike body_of, for the tests of a body that has none.
std::string wrap_body(std::string_view content) {
    std::string text = R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    text.append(content).append("</w:body></w:document>");
    return text;
}

// An entry's block is the index of the section's last block, so the break in the second paragraph
// gives 1 and the final section gives 2.
TEST(Sections, ListsParagraphBreaksAndTheFinalSection) {
    const Body body = body_of(three_paragraphs());
    const auto entries = section_entries(body);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].block, 1U);
    EXPECT_EQ(entries[0].sect_pr, kMiddleBreak);
    EXPECT_EQ(entries[1].block, 2U);
    EXPECT_EQ(entries[1].sect_pr, kFinal);
}

// With the break on the last block, no block is left for the final section, so the one body_of
// adds is not listed.
TEST(Sections, LastParagraphBreakHidesTheBodySectPr) {
    const Body body = body_of(std::string("<w:p><w:pPr>").append(kMiddleBreak).append("</w:pPr></w:p>"));
    const auto entries = section_entries(body);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].block, 0U);
    EXPECT_EQ(entries[0].sect_pr, kMiddleBreak);
}

// section_entries reports the missing text as empty, while section_at_block supplies an empty
// element that a caller can insert into.
TEST(Sections, EmptyBodyHasOneSectionWithAnOpenedText) {
    const Body body = parse_ok(wrap_body(""));
    const auto entries = section_entries(body);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].block, 0U);
    EXPECT_EQ(entries[0].sect_pr, "");
    const auto section = section_at_block(body, 0);
    ASSERT_TRUE(section);
    EXPECT_EQ(section->first, 0U);
    EXPECT_EQ(section->second, "<w:sectPr></w:sectPr>");
}

TEST(Sections, BlockMapsToTheFirstSectionEndingAtOrAfterIt) {
    const Body body = body_of(three_paragraphs());
    // The sections end at blocks 1 and 2. The break paragraph itself still belongs to section 0,
    // and 99, past the end, falls to the last section.
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 0}, {1, 0}, {2, 1}, {99, 1}};
    for (const auto& [block, section] : cases) {
        EXPECT_EQ(section_index_for_block(body, block), section) << "block " << block;
        EXPECT_EQ(section_at_block(body, block)->first, section) << "block " << block;
    }
}

TEST(Sections, SectionTextIsOpenedForEditing) {
    const Body body = body_of(R"(<w:p><w:pPr><w:sectPr w:rsidR="00A1"/></w:pPr></w:p><w:p/>)");
    const auto section = section_at_block(body, 0);
    ASSERT_TRUE(section);
    EXPECT_EQ(section->second, R"(<w:sectPr w:rsidR="00A1"></w:sectPr>)");
}

TEST(Sections, StoringAMiddleSectionEditsTheParagraphAndSurvivesASave) {
    Body body = body_of(three_paragraphs());
    // Has to be a deep clone, taken before the store, for the last check to show that the edit
    // does not reach an earlier copy.
    const Body before = body.clone_deep();
    const std::string_view replacement = R"(<w:sectPr><w:type w:val="continuous"/></w:sectPr>)";
    ASSERT_TRUE(set_section_props(body, 0, replacement));
    EXPECT_FALSE(body.sectpr_override);
    const Body saved = reparsed(body);
    const auto entries = section_entries(saved);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].sect_pr, replacement);
    EXPECT_EQ(entries[1].sect_pr, kFinal);
    // The paragraph's other properties stay, and the snapshot taken before is untouched.
    EXPECT_NE(saved.blocks[1]->paragraph()->ppr.find("<w:jc w:val=\"left\"/>"), std::string::npos);
    EXPECT_EQ(section_entries(before)[0].sect_pr, kMiddleBreak);
}

TEST(Sections, StoringTheLastSectionSetsTheOverride) {
    Body body = body_of(three_paragraphs());
    const std::string_view replacement = R"(<w:sectPr><w:pgSz w:w="100"/></w:sectPr>)";
    ASSERT_TRUE(set_section_props(body, 1, replacement));
    EXPECT_EQ(body.sectpr_override, replacement);
    const std::string xml = body.to_xml();
    // The old final section has to be gone from the XML, or the body would be written with two.
    EXPECT_EQ(xml.find(kFinal), std::string::npos);
    EXPECT_EQ(section_entries(reparsed(body))[1].sect_pr, replacement);
}

TEST(Sections, StoringTheLastSectionOfABodyWithoutOne) {
    Body body = parse_ok(wrap_body("<w:p/>"));
    ASSERT_TRUE(set_section_props(body, 0, "<w:sectPr/>"));
    EXPECT_EQ(section_entries(reparsed(body))[0].sect_pr, "<w:sectPr/>");
}

TEST(Sections, RefusedStoresChangeNothing) {
    Body body = body_of(three_paragraphs());
    const std::string before = body.to_xml();
    EXPECT_FALSE(set_section_props(body, 2, "<w:sectPr/>"));  // out of range
    // An empty text would remove the break and join the two sections.
    EXPECT_FALSE(set_section_props(body, 0, ""));
    EXPECT_FALSE(set_section_props(body, 1, " \n"));
    EXPECT_EQ(body.to_xml(), before);
    EXPECT_FALSE(body.sectpr_override);
}

TEST(Sections, SectionEndedByAKeptBlockCannotBeStored) {
    Body body = body_of(std::string("<w:sdt><w:sdtContent><w:p><w:pPr>")
                            .append(kMiddleBreak)
                            .append("</w:pPr></w:p></w:sdtContent></w:sdt><w:p/>"));
    // The test depends on the content control being kept as an element, not as a paragraph: its
    // break can be listed, yet the block is no paragraph whose properties could take the new text.
    ASSERT_NE(body.blocks[0]->element(), nullptr);
    const auto entries = section_entries(body);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].sect_pr, kMiddleBreak);
    const std::string before = body.to_xml();
    EXPECT_FALSE(set_section_props(body, 0, "<w:sectPr/>"));
    EXPECT_EQ(body.to_xml(), before);
}

TEST(Sections, SampleDocumentHasAPortraitAndALandscapeSection) {
    auto document = Document::open(test::read_test_file("sections.docx"));
    ASSERT_TRUE(document);
    const auto entries = section_entries(document->body);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_LT(entries[0].block, entries[1].block);
    EXPECT_EQ(entries[1].block, document->body.blocks.size() - 1);
    EXPECT_FALSE(section_is_landscape(entries[0].sect_pr));
    EXPECT_TRUE(section_is_landscape(entries[1].sect_pr));
    const PageSetup first = PageSetup::from_sect_pr(entries[0].sect_pr);
    // 11906 twentieths of a point are 595.3 points. The tolerance is below one twentieth, 0.05, so
    // a width one unit off would fail.
    EXPECT_NEAR(first.width, 595.3F, 0.01F);
    EXPECT_NEAR(first.margin_top, 70.85F, 0.01F);
}

// The override is set to width 5 before the snapshot and to 9 after it, so equal XML shows that
// restore brings back the override too.
TEST(BodySnapshot, RestoresTheFinalSectionOverride) {
    Body body = body_of("<w:p/>");
    ASSERT_TRUE(set_section_props(body, 0, R"(<w:sectPr><w:pgSz w:w="5"/></w:sectPr>)"));
    const std::string before = body.to_xml();
    const BodySnapshot snapshot = body.snapshot();
    ASSERT_TRUE(set_section_props(body, 0, R"(<w:sectPr><w:pgSz w:w="9"/></w:sectPr>)"));
    body.restore(snapshot);
    EXPECT_EQ(body.to_xml(), before);
}

}  // namespace
}  // namespace docx
