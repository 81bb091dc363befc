/*
 * Checks raw_runs_with_offsets, which lists the runs of one block that are kept as raw XML, each
 * with the number of characters standing before it in the paragraph. Bodies are parsed from short
 * XML, and the block is chosen by its index in the list.
 */
#include "docx/body/raw_runs.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

using std::string;

Body parse(const string& body_children) {
    auto body = Body::parse("<w:document xmlns:w=\"urn:w\"><w:body>" + body_children + "</w:body></w:document>");
    EXPECT_TRUE(body) << body.error();
    return std::move(*body);
}

// In the first row "ab" puts the drawing at 2; a drawing without a picture shows no text, so "c"
// alone moves the bookmark to 3. In the second row the picture itself counts as one character.
TEST(RawRunsWithOffsets, CountsEveryRunsCharactersBeforeEachRawRun) {
    const string drawing = "<w:r><w:drawing><wp:inline/></w:drawing></w:r>";
    const string picture = "<w:r><w:drawing><wp:inline><pic:pic/></wp:inline></w:drawing></w:r>";
    const string bookmark = "<w:bookmarkStart w:id=\"1\" w:name=\"b\"/>";
    const struct {
        string runs;
        std::vector<std::pair<std::size_t, string>> expected;
    } cases[] = {
        {"<w:r><w:t>ab</w:t></w:r>" + drawing + "<w:r><w:t>c</w:t></w:r>" + bookmark, {{2, drawing}, {3, bookmark}}},
        // A picture's display text is one character; so are a tab and "é".
        {"<w:r><w:t>\xC3\xA9</w:t><w:tab/></w:r>" + picture + bookmark, {{2, picture}, {3, bookmark}}},
        {"<w:r><w:t>plain</w:t></w:r>", {}},
    };
    for (const auto& c : cases) {
        const Body body = parse("<w:p>" + c.runs + "</w:p>");
        std::vector<std::pair<std::size_t, string>> got;
        for (const RawRun& run : raw_runs_with_offsets(body.blocks, 0)) got.emplace_back(run.offset, string(run.xml));
        EXPECT_EQ(got, c.expected) << c.runs;
    }
}

// Block 0 is a table: the drawing in its cell is not reported. An index past the end gives an
// empty list, not an error.
TEST(RawRunsWithOffsets, OnlyParagraphsWithinTheListHaveRawRuns) {
    const Body body = parse(
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:drawing/></w:r></w:p></w:tc></w:tr></w:tbl>"
        "<w:p><w:bookmarkEnd w:id=\"1\"/></w:p>");
    ASSERT_EQ(body.blocks.size(), 2u);
    EXPECT_TRUE(raw_runs_with_offsets(body.blocks, 0).empty());
    EXPECT_EQ(raw_runs_with_offsets(body.blocks, 1).size(), 1u);
    EXPECT_TRUE(raw_runs_with_offsets(body.blocks, 2).empty());
    EXPECT_TRUE(raw_runs_with_offsets({}, 0).empty());
}

}  // namespace
}  // namespace docx
