#include "docx/body/body.hpp"
#include "docx/tests/body_test_support.hpp"

#include <gtest/gtest.h>
#include <string>

namespace docx {
namespace {

using test::body_of;

TEST(BodySerialize, OnlyTheParagraphsAnEditReplacedAreSerialized) {
    std::string content;
    for (int i = 0; i < 3000; ++i) content += "<w:p><w:r><w:t>Paragraph " + std::to_string(i) + "</w:t></w:r></w:p>\n";
    Body body = body_of(content);
    std::uint64_t before = paragraph_serializations();
    EXPECT_FALSE(body.is_changed());
    EXPECT_EQ(body.to_xml(), body.source());
    EXPECT_EQ(paragraph_serializations() - before, 0u);

    ASSERT_TRUE(body.insert_text(1234, 3, "x"));
    before = paragraph_serializations();
    const std::string saved = body.to_xml();
    // The typed paragraph, and once the parsed one it replaced: whether the two write
    // the same decides between keeping the source text and writing anew.
    EXPECT_EQ(paragraph_serializations() - before, 2u);
    EXPECT_NE(saved.find("<w:t>Parxagraph 1234</w:t>"), std::string::npos);
    EXPECT_EQ(saved.size(), body.source().size() + 1);
}

TEST(BodySerialize, AParagraphThatStillWritesAsParsedKeepsItsSourceText) {
    // The proofing mark is not kept by the paragraph, so writing it anew would drop it.
    const std::string paragraph =
        R"(<w:p><w:r><w:t>a</w:t></w:r><w:proofErr w:type="spellStart"/><w:r><w:t>b</w:t></w:r></w:p>)";
    Body body = body_of(paragraph);
    Block::make_mut(body.blocks[0]);  // copied on write, as an edit does, and left as it was
    ASSERT_NE(body.blocks[0], body.spans()[0].block);
    EXPECT_FALSE(body.block_changed(0));
    EXPECT_FALSE(body.is_changed());
    EXPECT_EQ(body.to_xml(), body.source());

    ASSERT_TRUE(body.insert_text(0, 1, "x"));
    EXPECT_TRUE(body.block_changed(0));
    EXPECT_EQ(body.to_xml().find("w:proofErr"), std::string::npos);
}

}  // namespace
}  // namespace docx
