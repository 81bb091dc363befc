/*
 * Checks how pages get their numbers from the section settings, and how blocks get theirs from the
 * pages. The helpers build a small document whose paragraphs each end a section, blocks that name
 * their section, and frames that point at those blocks. number_pages combines the three into one
 * optional entry per frame, empty for a frame that continues a page in another column.
 * page_numbers_of_blocks then looks those entries up by vertical position. Block k lies in section
 * k unless a test changes it, which lets a frame choose its section through its start block.
 */
#include "voru/layout/pages/page_numbering.hpp"

#include "docx/tests/package_builder.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace voru {
namespace {

// A paragraph that ends a section with `sect_pr`'s children.
std::string section_end(const std::string& children) {
    // In WordprocessingML a sectPr inside a paragraph's properties makes that paragraph the last
    // one of its section.
    return "<w:p><w:pPr><w:sectPr>" + children + "</w:sectPr></w:pPr></w:p>";
}

// `attributes` goes in unescaped, so callers pass complete attributes with their quotes.
std::string pg_num_type(const std::string& attributes) { return "<w:pgNumType " + attributes + "/>"; }

// A document whose body holds one section-ending paragraph per entry of `sections`;
// block k belongs to section k.
docx::Document document_with(const std::vector<std::string>& sections) {
    using namespace docx::test;
    std::string body = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
    for (const std::string& children : sections) body += section_end(children);
    // Three parts are enough to open the package: the content types, the relationship that names
    // the main document, and the document itself.
    return docx::Document::open(
               make_archive({{"[Content_Types].xml", content_types_part},
                             {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml"))},
                             {"word/document.xml", body + "</w:body></w:document>"}}))
        .value();
}

// The blocks carry a section and nothing else, and their number should match the document's
// section count.
std::vector<BlockLayout> blocks_in_sections(std::size_t count) {
    std::vector<BlockLayout> blocks(count);
    for (std::size_t k = 0; k < count; ++k) blocks[k].section = k;
    return blocks;
}

// One frame per page, each starting at a block of the given section.
std::vector<PageFrame> pages_of_sections(const std::vector<std::size_t>& sections) {
    // A section index can stand in for a block index because block k belongs to section k.
    // column_offset stays at its default, so each frame counts as a new page.
    std::vector<PageFrame> frames;
    for (const std::size_t section : sections) frames.emplace_back().start_block = section;
    return frames;
}

struct Expected {
    std::uint32_t number;
    // Counted from 0 within the section, unlike `number`, which follows the section's start.
    std::size_t index_in_section;
    std::uint32_t section_pages;
    std::string format;
};

void expect_pages(const std::vector<std::optional<PageNumberInfo>>& infos, std::uint32_t total,
                  const std::vector<Expected>& expected) {
    // Stops this helper before the loop could read past the shorter list.
    ASSERT_EQ(infos.size(), expected.size());
    for (std::size_t k = 0; k < infos.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(infos[k]);
        EXPECT_EQ(infos[k]->number, expected[k].number);
        EXPECT_EQ(infos[k]->index_in_section, expected[k].index_in_section);
        EXPECT_EQ(infos[k]->section_pages, expected[k].section_pages);
        EXPECT_EQ(infos[k]->format, expected[k].format);
        EXPECT_EQ(infos[k]->total, total);
    }
}

TEST(PageNumbering, RestartsCarriedStartsAndFormats) {
    struct Case {
        const char* name;
        std::vector<std::string> sections;
        std::vector<std::size_t> page_sections;
        std::vector<Expected> expected;
    };
    // In the carried case section 0 starts at 5 and has three pages, 5, 6 and 7, so section 1
    // without a start goes on with 8. Its index and page count still begin afresh, at 0 and 1. A
    // start of "x" is treated as if none were given and the count begins at 1.
    const std::vector<Case> cases = {
        {"no numbering", {""}, {0, 0, 0}, {{1, 0, 3, "decimal"}, {2, 1, 3, "decimal"}, {3, 2, 3, "decimal"}}},
        {"restart at 1",
         {"", pg_num_type("w:start=\"1\"")},
         {0, 0, 1, 1},
         {{1, 0, 2, "decimal"}, {2, 1, 2, "decimal"}, {1, 0, 2, "decimal"}, {2, 1, 2, "decimal"}}},
        {"start carried into a section without one",
         {pg_num_type("w:start=\"5\""), ""},
         {0, 0, 0, 1},
         {{5, 0, 3, "decimal"}, {6, 1, 3, "decimal"}, {7, 2, 3, "decimal"}, {8, 0, 1, "decimal"}}},
        {"format for its own section only",
         {pg_num_type("w:fmt=\"upperRoman\""), pg_num_type("w:fmt=\"decimal\" w:chapStyle=\"1\"")},
         {0, 1},
         {{1, 0, 1, "upperRoman"}, {2, 0, 1, "decimal"}}},
        {"letters and a start that is not a number",
         {pg_num_type("w:fmt=\"lowerLetter\" w:start=\"x\"")},
         {0, 0},
         {{1, 0, 2, "lowerLetter"}, {2, 1, 2, "lowerLetter"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const docx::Document document = document_with(c.sections);
        const auto blocks = blocks_in_sections(c.sections.size());
        const auto frames = pages_of_sections(c.page_sections);
        // Each frame is a page in these cases, so the frame count is also the expected total.
        expect_pages(number_pages(document, blocks, frames), static_cast<std::uint32_t>(frames.size()), c.expected);
    }
}

TEST(PageNumbering, FurtherColumnsShareTheirPageAndTheEndnotePageCounts) {
    const docx::Document document = document_with({pg_num_type("w:start=\"3\"")});
    const auto blocks = blocks_in_sections(1);
    // Five frames make three pages: frames 0 and 1, frames 2 and 3, and frame 4 alone.
    std::vector<PageFrame> frames(5);
    frames[1].column_offset = 250;  // the second column of page 1
    frames[3].column_offset = 250;
    frames[4].start_line = std::nullopt;  // endnotes alone, after the last block
    const auto infos = number_pages(document, blocks, frames);
    ASSERT_EQ(infos.size(), 5U);
    // The entries stay in step with the frames: a further column keeps its place in the list but
    // holds no number.
    EXPECT_FALSE(infos[1]);
    EXPECT_FALSE(infos[3]);
    ASSERT_TRUE(infos[0] && infos[2] && infos[4]);
    EXPECT_EQ(infos[0]->number, 3U);
    EXPECT_EQ(infos[2]->number, 4U);
    EXPECT_EQ(infos[4]->number, 5U);
    // The total counts pages, not the five frames, and includes the page that holds endnotes
    // alone.
    EXPECT_EQ(infos[4]->total, 3U);
    EXPECT_EQ(infos[4]->section_pages, 3U);
}

TEST(PageNumbering, StartsNearTheLargestNumberStayBounded) {
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    // The start is the largest 32-bit value, so adding one for the second page would wrap around
    // to 0. The number has to stay at the largest value, also when it is carried into the next
    // section.
    const docx::Document document = document_with({pg_num_type("w:start=\"4294967295\""), ""});
    const auto blocks = blocks_in_sections(2);
    const auto infos = number_pages(document, blocks, pages_of_sections({0, 0, 1}));
    ASSERT_EQ(infos.size(), 3U);
    for (const auto& info : infos) {
        ASSERT_TRUE(info);
        EXPECT_EQ(info->number, kMax);
    }
}

TEST(PageNumbering, FramesOutsideTheSectionsAndBlocks) {
    const docx::Document document = document_with({pg_num_type("w:start=\"2\""), ""});
    std::vector<BlockLayout> blocks = blocks_in_sections(2);
    blocks[1].section = 7;  // a section the body does not list
    // Frame 0 starts in section 0 and frame 1 in the unlisted section 7. Frame 2 falls back to
    // section 0, which so has two pages, numbered 2 and 3.
    std::vector<PageFrame> frames = pages_of_sections({0, 1, 0});
    frames[2].start_block = 40;  // past the blocks: section 0
    const auto infos = number_pages(document, blocks, frames);
    ASSERT_EQ(infos.size(), 3U);
    EXPECT_EQ(infos[1]->section, 7U);
    EXPECT_EQ(infos[1]->index_in_section, 0U);
    EXPECT_EQ(infos[1]->section_pages, 1U);
    EXPECT_EQ(infos[1]->format, "decimal");
    EXPECT_EQ(infos[1]->number, 4U);  // after both sections: 2 + two pages + none
    EXPECT_EQ(infos[1]->total, 3U);
    EXPECT_EQ(infos[2]->number, 3U);
    EXPECT_EQ(infos[2]->index_in_section, 1U);
    EXPECT_EQ(infos[2]->section_pages, 2U);
}

TEST(PageNumbering, NoFramesNoNumbers) {
    const docx::Document document = document_with({""});
    // The document has a section, yet without frames there is nothing to number.
    EXPECT_TRUE(number_pages(document, {}, {}).empty());
}

TEST(PageNumbering, BlocksTakeTheNumberOfThePageTheyBeginOn) {
    std::vector<PageFrame> frames(4);
    const float starts[] = {0, 500, 1000, 1500};
    for (std::size_t k = 0; k < frames.size(); ++k) frames[k].start_y = starts[k];
    frames[1].column_offset = 250;  // the second column of the first page
    // Entry 1 stays empty, as number_pages leaves it for a second column, so a block there has to
    // take the entry of the frame that opened its page.
    std::vector<std::optional<PageNumberInfo>> numbers(3);  // the last frame has none listed
    numbers[0] = PageNumberInfo{.number = 7};
    numbers[2] = PageNumberInfo{.number = 9};

    struct Case {
        float content_top;
        std::uint32_t expected;
    };
    // For 600 the frame is the one at 500, which has no number, so the 7 of the frame before it
    // holds. For 2000 the frame is the one at 1500, beyond the three entries, and the result is 1.
    const Case cases[] = {
        {-5, 7},  // above every frame: the first frame
        {0, 7},        {600, 7},  // the second column shares its page's number
        {999.995F, 9},  // within the tolerance of the next page
        {1200, 9},     {2000, 1},  // a frame past the list of numbers
    };
    std::vector<BlockLayout> blocks;
    for (const Case& c : cases) blocks.emplace_back().content_top = c.content_top;
    const auto got = page_numbers_of_blocks(blocks, frames, numbers);
    ASSERT_EQ(got.size(), blocks.size());
    // The blocks were built in the order of the cases, so one index serves both. The top is
    // printed to tell which case failed.
    for (std::size_t k = 0; k < blocks.size(); ++k) EXPECT_EQ(got[k], cases[k].expected) << cases[k].content_top;
}

}  // namespace
}  // namespace voru
