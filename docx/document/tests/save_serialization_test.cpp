#include "docx/body/body.hpp"
#include "docx/document/document.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

TEST(DocumentSave, OpeningAndSavingWithoutEditsSerializesNoParagraph) {
    for (const char* name : {"plain", "lists", "tables", "sections", "notes", "review", "fields", "pictures", "long"}) {
        SCOPED_TRACE(name);
        const std::uint64_t before = paragraph_serializations();
        auto document = Document::open(test::read_test_file(std::string(name) + ".docx"));
        ASSERT_TRUE(document) << document.error().fmt();
        EXPECT_FALSE(document->body.is_changed());
        const SharedBytes opened = document->package.shared_bytes();
        const auto saved = document->save_to_bytes();
        ASSERT_TRUE(saved);
        EXPECT_EQ(paragraph_serializations() - before, 0u);
        // Nothing was written anew: the saved file is the opened bytes themselves.
        EXPECT_EQ(saved->get(), opened.get());
    }
}

}  // namespace
}  // namespace docx
