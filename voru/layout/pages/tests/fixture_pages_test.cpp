// The real documents of the test data laid out and cut into pages, each page count next
// to the count another word processor gives for the same file with the same fonts.

#include "docx/document/document.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace voru {
namespace {

// Frames that begin a page: a page's later columns share its rectangle.
std::size_t page_count(const std::vector<PageFrame>& frames) {
    std::size_t pages = 0;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        if (f == 0 || frames[f].page_rect != frames[f - 1].page_rect) ++pages;
    }
    return pages;
}

class FixturePagesTest : public test::LayoutTest {};

TEST_F(FixturePagesTest, EveryFixtureLaysOutIntoPages) {
    struct Case {
        const char* file;
        std::size_t pages;  // ours
        std::size_t reference;  // the other word processor's
    };
    // notes.docx: the other word processor starts its endnotes on a page of their own; here
    // they fit below the last line.
    const Case cases[] = {
        {"plain.docx", 1, 1},    {"lists.docx", 1, 1},    {"tables.docx", 5, 5},
        {"sections.docx", 4, 4}, {"notes.docx", 1, 2},    {"review.docx", 1, 1},
        {"fields.docx", 2, 2},   {"pictures.docx", 2, 2}, {"long.docx", 31, 29},
    };
    std::uint64_t id = 0;
    for (const Case& c : cases) {
        auto document = docx::Document::open(docx::test::read_test_file(c.file));
        ASSERT_TRUE(document.has_value()) << c.file;
        const LayoutResult result = layout_document(session, *document, ++id, 1);
        const std::vector<PageFrame> frames = paginate(result.layout->blocks, result.layout->section_setups, 0, 0,
                                                       session.view, {result.footnotes.get(), result.endnotes.get()});
        ASSERT_FALSE(frames.empty()) << c.file;
        const std::size_t pages = page_count(frames);
        EXPECT_EQ(pages, c.pages) << c.file << " (the other word processor: " << c.reference << ")";
        if (std::string_view(c.file) == "long.docx") {
            EXPECT_GE(pages, 26U);
            EXPECT_LE(pages, 32U);
        }
    }
}

}  // namespace
}  // namespace voru
