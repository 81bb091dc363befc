// The text of a block as positions count it, and as it reads once tracked deletions are
// left out, in paragraphs the body edits and in paragraphs kept as written alike.

#include "docx/body/block_text.hpp"
#include "docx/tests/body_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

TEST(BlockText, ShownTextLeavesTrackedDeletionsOut) {
    constexpr std::string_view kDeleted = R"(<w:del w:id="1" w:author="A"><w:r><w:delText>gone </w:delText></w:r></w:del>)";
    constexpr std::string_view kFormatChange =
        R"(<w:r><w:rPr><w:b/><w:rPrChange w:id="2" w:author="A"><w:rPr/></w:rPrChange></w:rPr><w:t>kept</w:t></w:r>)";
    struct Case {
        const char* what;
        std::string content;
        bool kept_as_written;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"a paragraph", "<w:p>" + std::string(kDeleted) + "<w:r><w:t>here</w:t></w:r></w:p>", false, "gone here", "here"},
        {"a paragraph kept as written", "<w:p>" + std::string(kDeleted) + std::string(kFormatChange) + "</w:p>", true,
         "gone kept", "kept"},
        {"a move from here", R"(<w:p><w:moveFrom w:id="3" w:author="A"><w:r><w:t>moved </w:t></w:r></w:moveFrom>)"
                             R"(<w:r><w:t>stays</w:t></w:r></w:p>)",
         true, "moved stays", "stays"},
        {"a move to here", R"(<w:p><w:moveTo w:id="4" w:author="A"><w:r><w:t>arrived</w:t></w:r></w:moveTo></w:p>)", true,
         "arrived", "arrived"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Body body = test::body_of(c.content);
        ASSERT_EQ(body.blocks.size(), 1u);
        EXPECT_EQ(body.blocks[0]->paragraph() == nullptr, c.kept_as_written);
        EXPECT_EQ(block_text(*body.blocks[0]), c.text);
        EXPECT_EQ(shown_text(*body.blocks[0]), c.shown);
    }
}

}  // namespace
}  // namespace docx
