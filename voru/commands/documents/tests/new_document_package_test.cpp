/*
 * Checks the built package by opening it in an Editor, so the markup has to survive both saving
 * and reading. Text, page width and file name must come back as given.
 */
#include "voru/commands/documents/new_document_package.hpp"

#include "docx/body/block_text.hpp"
#include "voru/editor/core/editor.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

TEST(NewDocumentPackage, OpensWithTheGivenBodyAndSection) {
    const auto package = build_document_package(
        "<w:p><w:r><w:t>Ms Ana Lee</w:t></w:r></w:p>",
        R"(<w:sectPr><w:pgSz w:w="13680" w:h="5940" w:orient="landscape"/></w:sectPr>)", "Envelope.docx");
    ASSERT_TRUE(package);
    EXPECT_EQ(package->second, "Envelope.docx");
    auto opened = Editor::open(package->first, std::nullopt, package->second);
    ASSERT_TRUE(opened) << opened.error();
    ASSERT_EQ(opened->document().body.blocks.size(), 1U);
    EXPECT_EQ(docx::block_text(*opened->document().body.blocks[0]), "Ms Ana Lee");
    EXPECT_NE(opened->document().body.to_xml().find(R"(w:w="13680")"), std::string::npos);

    // The paragraph is never closed, so the body does not parse and no package comes back.
    EXPECT_FALSE(build_document_package("<w:p>", "", "Broken.docx"));
}

}  // namespace
}  // namespace voru
