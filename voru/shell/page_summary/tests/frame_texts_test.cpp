#include "voru/shell/page_summary/frame_texts.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace voru {
namespace {

// Block texts cut at the frames' start lines: block 1 breaks after its first line.
TEST(FrameTexts, EachFrameRunsFromItsStartLineToTheNext) {
    const std::string xml =
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
        R"(<w:p><w:r><w:t>Title</w:t></w:r></w:p>)"
        R"(<w:p><w:r><w:t>first line second line</w:t></w:r></w:p>)"
        R"(<w:p><w:r><w:t>Ωmega</w:t></w:r></w:p>)"
        R"(</w:body></w:document>)";
    const std::expected<docx::Body, std::string> body = docx::Body::parse(xml);
    ASSERT_TRUE(body) << body.error();
    std::vector<BlockLayout> blocks(3);
    for (BlockLayout& block : blocks) block.lines.lines.resize(1);
    blocks[1].lines.lines.resize(2);
    blocks[1].lines.lines[1].start = 11;  // "second line"
    std::vector<PageFrame> frames(3);
    frames[1].start_block = 1;
    frames[1].start_line = 1;
    frames[2].start_block = 2;
    frames[2].start_line = 0;
    EXPECT_EQ(frame_texts(frames, blocks, *body),
              (std::vector<std::string>{"Title first line  ", "second line  ", "Ωmega "}));

    // A frame whose next frame starts on a line its block does not have takes nothing of it.
    frames[2].start_line = std::nullopt;
    frames[2].start_block = 1;
    frames.pop_back();
    frames[1].start_block = 1;
    frames[1].start_line = 7;
    EXPECT_EQ(frame_texts(frames, blocks, *body)[0], "Title  ");
}

// A frame that draws a table's header rows again at its top begins with their text.
TEST(FrameTexts, RepeatedHeaderRowsComeFirst) {
    const std::string row = R"(<w:tr><w:tc><w:p><w:r><w:t>)";
    const std::string end = R"(</w:t></w:r></w:p></w:tc></w:tr>)";
    const std::string xml =
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:tbl>)" + row +
        "head one" + end + row + "head two" + end + row + "body" + end + "</w:tbl></w:body></w:document>";
    const std::expected<docx::Body, std::string> body = docx::Body::parse(xml);
    ASSERT_TRUE(body) << body.error();
    auto table = std::make_shared<TableLayout>();
    table->header_rows = 2;
    std::vector<BlockLayout> blocks(1);
    blocks[0].own_extras().table = table;
    std::vector<PageFrame> frames(2);
    frames[1].start_line = 2;
    frames[1].repeated_header = 30;
    const std::vector<std::string> texts = frame_texts(frames, blocks, *body);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[1].starts_with("head one head two ")) << texts[1];
}

}  // namespace
}  // namespace voru
