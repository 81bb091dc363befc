// The text of a block as positions count it, and as it reads once tracked deletions are
// left out, in paragraphs the body edits and in paragraphs kept as written alike.

#include "docx/body/block_text.hpp"
#include "docx/tests/body_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

// The text of the runs marked as inserted, whichever kind of block holds them.
std::string inserted_text(const Block& block) {
    std::string text;
    const Paragraph* paragraph = block.paragraph();
    for (const Run& run : paragraph ? paragraph->runs : block.element()->runs)
        if (run.wrapper && !is_deletion_wrapper(*run.wrapper)) text += run.text;
    return text;
}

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
        std::string inserted;
    };
    const Case cases[] = {
        {"a paragraph", "<w:p>" + std::string(kDeleted) + "<w:r><w:t>here</w:t></w:r></w:p>", false, "gone here", "here",
         ""},
        {"a paragraph kept as written", "<w:p>" + std::string(kDeleted) + std::string(kFormatChange) + "</w:p>", true,
         "gone kept", "kept", ""},
        {"a move from here", R"(<w:p><w:moveFrom w:id="3" w:author="A"><w:r><w:t>moved </w:t></w:r></w:moveFrom>)"
                             R"(<w:r><w:t>stays</w:t></w:r></w:p>)",
         true, "moved stays", "stays", ""},
        {"a move to here", R"(<w:p><w:moveTo w:id="4" w:author="A"><w:r><w:t>arrived</w:t></w:r></w:moveTo></w:p>)", true,
         "arrived", "arrived", "arrived"},
        // An insertion, and a deletion of it, in a paragraph whose own mark is tracked.
        {"a paragraph with a tracked mark",
         R"(<w:p><w:pPr><w:rPr><w:ins w:id="5" w:author="A"/></w:rPr></w:pPr><w:r><w:t xml:space="preserve">old </w:t></w:r>)"
         R"(<w:ins w:id="6" w:author="B"><w:r><w:t xml:space="preserve">new </w:t></w:r><w:del w:id="7" w:author="C">)"
         R"(<w:r><w:delText>undone</w:delText></w:r></w:del></w:ins></w:p>)",
         true, "old new undone", "old new ", "new "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Body body = test::body_of(c.content);
        ASSERT_EQ(body.blocks.size(), 1u);
        EXPECT_EQ(body.blocks[0]->paragraph() == nullptr, c.kept_as_written);
        EXPECT_EQ(block_text(*body.blocks[0]), c.text);
        EXPECT_EQ(shown_text(*body.blocks[0]), c.shown);
        EXPECT_EQ(inserted_text(*body.blocks[0]), c.inserted);
    }
}

}  // namespace
}  // namespace docx
