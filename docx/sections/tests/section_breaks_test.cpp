/*
 * Tests the start type of a section and the insertion of a section break into a paragraph. A
 * section's properties stand at its end, either in its last paragraph or at the end of the body.
 * insert_section_break therefore splits the paragraph, gives the first half the section's old
 * properties, and sets the requested type on the properties that now close the second part. For
 * the last section these go to sectpr_override, otherwise into the paragraph that ends the
 * section.
 */
#include "docx/sections/section_breaks.hpp"

#include "docx/tests/body_test_support.hpp"

namespace docx {
namespace {

using test::body_of;
using test::paragraph_of;
using test::parse_ok;
using test::reparsed;
using test::runs_of;

// This must match the final section properties that body_of puts into its documents, since the
// tests compare against it.
constexpr std::string_view kFinalBreak = R"(<w:sectPr><w:pgSz w:w="11906"/></w:sectPr>)";

// Cuts the w:sectPr out of the paragraph's properties. An empty result means that the paragraph
// does not end a section.
std::string section_of(const Paragraph& paragraph) {
    const auto span = find_child_element(paragraph.ppr, "w:sectPr");
    return span ? paragraph.ppr.substr(span->start, span->end - span->start) : std::string();
}

TEST(SetSectionType, SetsOrRemovesTheTypeChild) {
    struct Case {
        std::string_view sect_pr;
        SectionBreak kind;
        std::string_view expected;
    };
    // NextPage is what a missing w:type means, so it is stored by removing the child, not by
    // writing it. Blank text, even with a line break in it, gets a new element.
    const Case cases[] = {
        {"", SectionBreak::Continuous, R"(<w:sectPr><w:type w:val="continuous"/></w:sectPr>)"},
        {" \n", SectionBreak::OddPage, R"(<w:sectPr><w:type w:val="oddPage"/></w:sectPr>)"},
        {"<w:sectPr/>", SectionBreak::EvenPage, R"(<w:sectPr><w:type w:val="evenPage"/></w:sectPr>)"},
        // The type goes after the header references and before the page size.
        {R"(<w:sectPr><w:headerReference r:id="h"/><w:pgSz w:w="1"/></w:sectPr>)", SectionBreak::Continuous,
         R"(<w:sectPr><w:headerReference r:id="h"/><w:type w:val="continuous"/><w:pgSz w:w="1"/></w:sectPr>)"},
        {R"(<w:sectPr><w:type w:val="oddPage"/><w:pgSz w:w="1"/></w:sectPr>)", SectionBreak::NextPage,
         R"(<w:sectPr><w:pgSz w:w="1"/></w:sectPr>)"},
        {R"(<w:sectPr><w:type w:val="oddPage"/><w:pgSz w:w="1"/></w:sectPr>)", SectionBreak::Continuous,
         R"(<w:sectPr><w:type w:val="continuous"/><w:pgSz w:w="1"/></w:sectPr>)"},
        // Emptied section properties still stand for a section.
        {R"(<w:sectPr><w:type w:val="continuous"/></w:sectPr>)", SectionBreak::NextPage, "<w:sectPr/>"},
        {"", SectionBreak::NextPage, "<w:sectPr/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sect_pr);
        EXPECT_EQ(set_section_type(c.sect_pr, c.kind), c.expected);
    }
}

TEST(InsertSectionBreak, InTheMiddleOfTheLastSection) {
    Body body = body_of("<w:p><w:r><w:t>abcd</w:t></w:r></w:p>");
    // Offset 2 falls inside the single run, so the run is split into "ab" and "cd".
    ASSERT_TRUE(insert_section_break(body, 0, 2, SectionBreak::Continuous));
    ASSERT_EQ(body.blocks.size(), 2U);
    EXPECT_EQ(runs_of(body, 0), "|ab|");
    EXPECT_EQ(runs_of(body, 1), "|cd|");
    // The first half closes the old section with its properties unchanged. The type goes to the
    // following section, because w:type says how the section that carries it begins.
    EXPECT_EQ(section_of(paragraph_of(body, 0)), kFinalBreak);
    EXPECT_EQ(section_of(paragraph_of(body, 1)), "");
    EXPECT_EQ(body.sectpr_override, R"(<w:sectPr><w:type w:val="continuous"/><w:pgSz w:w="11906"/></w:sectPr>)");
    const Body saved = reparsed(body);
    const auto entries = section_entries(saved);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].sect_pr, kFinalBreak);
    EXPECT_EQ(entries[1].sect_pr, *body.sectpr_override);
}

TEST(InsertSectionBreak, NextPageMovesTheTypeToTheNewSectionOnly) {
    constexpr std::string_view kOdd = R"(<w:sectPr><w:type w:val="oddPage"/><w:pgSz w:w="2"/></w:sectPr>)";
    // The section to be split ends in the second paragraph, not in the one where the break is
    // inserted.
    std::string content = "<w:p><w:r><w:t>ab</w:t></w:r></w:p><w:p><w:pPr>";
    content.append(kOdd).append("</w:pPr><w:r><w:t>c</w:t></w:r></w:p><w:p/>");
    Body body = body_of(content);
    ASSERT_TRUE(insert_section_break(body, 0, 1, SectionBreak::NextPage));
    ASSERT_EQ(body.blocks.size(), 4U);
    // The first part still starts on an odd page, as the whole section did before.
    EXPECT_EQ(section_of(paragraph_of(body, 0)), kOdd);
    EXPECT_EQ(section_of(paragraph_of(body, 1)), "");
    // After the split this is the paragraph with "c". It loses its w:type, as it now closes a
    // section that starts on the next page.
    EXPECT_EQ(section_of(paragraph_of(body, 2)), R"(<w:sectPr><w:pgSz w:w="2"/></w:sectPr>)");
    // The body's final section was not involved, so nothing is stored for it.
    EXPECT_FALSE(body.sectpr_override);
}

TEST(InsertSectionBreak, AtTheEndOfAParagraphThatEndsASection) {
    constexpr std::string_view kBreak = R"(<w:sectPr><w:pgSz w:w="2"/></w:sectPr>)";
    std::string content = "<w:p><w:pPr>";
    content.append(kBreak).append("</w:pPr><w:r><w:t>ab</w:t></w:r></w:p><w:p/>");
    Body body = body_of(content);
    // Offset 2 is the end of "ab", so the text stays in the first paragraph and the new one has
    // none. That new paragraph must carry the properties, or the section after the break would
    // have no end of its own and run into the final one.
    ASSERT_TRUE(insert_section_break(body, 0, 2, SectionBreak::EvenPage));
    ASSERT_EQ(body.blocks.size(), 3U);
    EXPECT_EQ(runs_of(body, 0), "|ab|");
    EXPECT_EQ(section_of(paragraph_of(body, 0)), kBreak);
    EXPECT_EQ(section_of(paragraph_of(body, 1)), R"(<w:sectPr><w:type w:val="evenPage"/><w:pgSz w:w="2"/></w:sectPr>)");
    EXPECT_EQ(section_entries(reparsed(body)).size(), 3U);
}

TEST(InsertSectionBreak, WithoutAnySectionPropertiesBothSectionsGetEmptyOnes) {
    Body body =
        parse_ok(R"(<w:document xmlns:w="w"><w:body><w:p><w:r><w:t>ab</w:t></w:r></w:p></w:body></w:document>)");
    ASSERT_TRUE(insert_section_break(body, 0, 1, SectionBreak::Continuous));
    // An element is written even though there is nothing to copy, because without it the paragraph
    // would not end a section.
    EXPECT_EQ(section_of(paragraph_of(body, 0)), "<w:sectPr></w:sectPr>");
    EXPECT_EQ(body.sectpr_override, R"(<w:sectPr><w:type w:val="continuous"/></w:sectPr>)");
    EXPECT_EQ(section_entries(reparsed(body)).size(), 2U);
}

TEST(InsertSectionBreak, RefusalChangesNothing) {
    // The section is ended by a paragraph kept as written, whose properties cannot be
    // stored; and a table is not a paragraph.
    const std::string_view contents[] = {
        "<w:p><w:r><w:t>ab</w:t></w:r></w:p><w:sdt><w:sdtContent><w:p><w:pPr><w:sectPr><w:pgSz w:w=\"3\"/>"
        "</w:sectPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p></w:sdtContent></w:sdt><w:p/>",
        "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>",
    };
    for (std::string_view content : contents) {
        SCOPED_TRACE(content);
        Body body = body_of(content);
        const std::string before = body.to_xml();
        // Comparing the block pointers also catches a block that was replaced by an equal one,
        // which the XML alone would not show.
        const std::vector<BlockPtr> blocks = body.blocks;
        EXPECT_FALSE(insert_section_break(body, 0, 1, SectionBreak::Continuous));
        EXPECT_EQ(body.blocks, blocks);
        EXPECT_EQ(body.to_xml(), before);
        // A refused break must not mark the body as changed either.
        EXPECT_FALSE(body.is_changed());
    }
}

}  // namespace
}  // namespace docx
