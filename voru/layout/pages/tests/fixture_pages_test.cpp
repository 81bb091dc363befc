// The real documents of the test data laid out and cut into pages, each page count next
// to the count another word processor gives for the same file with the same fonts.

#include "docx/document/document.hpp"
#include "docx/tests/body_test_support.hpp"
#include "docx/tests/package_builder.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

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

// A document of well over 100 pages: headings kept with their next paragraph, paragraphs
// of one to nine lines with tabs, bold and larger runs, and page breaks now and then.
std::vector<std::uint8_t> generated_document() {
    std::string content;
    const std::string words = "Measured lines break where the page says and nowhere else at any zoom. ";
    for (int i = 0; i < 900; ++i) {
        if (i % 25 == 0)
            content +=
                "<w:p><w:pPr><w:keepNext/><w:spacing w:before=\"240\" w:after=\"120\"/></w:pPr><w:r><w:rPr>"
                "<w:b/><w:sz w:val=\"32\"/></w:rPr><w:t>Heading " +
                std::to_string(i / 25) + "</w:t></w:r></w:p>";
        std::string text;
        for (int w = 0; w <= (i * 7) % 13; ++w) text += words;
        const std::string page_break = i % 97 == 96 ? "<w:r><w:br w:type=\"page\"/></w:r>" : "";
        content += "<w:p><w:pPr><w:spacing w:after=\"" + std::to_string(60 * (i % 4)) +
                   "\"/></w:pPr><w:r><w:t xml:space=\"preserve\">" + std::to_string(i) + "\t</w:t></w:r><w:r><w:rPr>" +
                   (i % 3 == 0 ? "<w:i/>" : "<w:sz w:val=\"" + std::to_string(18 + i % 10) + "\"/>") +
                   "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>" + page_break + "</w:p>";
    }
    using docx::test::relationship;
    using docx::test::rels_part;
    return docx::test::make_archive({
        {"[Content_Types].xml", docx::test::content_types_part},
        {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml"))},
        {"word/document.xml", docx::test::document(content)},
    });
}

// Where each frame begins and the footnotes it holds.
using FrameStarts = std::vector<std::tuple<std::size_t, std::optional<std::size_t>, NoteParts>>;

// Print layout breaks lines and pages in page units: at every zoom a document has the
// same pages, each beginning with the same block and line and holding the same notes.
TEST_F(FixturePagesTest, PagesAreTheSameAtEveryZoom) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> documents;
    for (const char* file : {"plain.docx", "lists.docx", "tables.docx", "sections.docx", "notes.docx", "review.docx",
                             "fields.docx", "pictures.docx", "long.docx"})
        documents.emplace_back(file, docx::test::read_test_file(file));
    documents.emplace_back("generated", generated_document());
    std::uint64_t id = 0;
    for (const auto& [name, bytes] : documents) {
        auto document = docx::Document::open(bytes);
        ASSERT_TRUE(document.has_value()) << name;
        std::optional<FrameStarts> at_zoom_one;
        std::size_t pages_at_zoom_one = 0;
        for (const float zoom : {1.0F, 0.5F, 0.75F, 1.5F, 2.0F, 3.0F}) {
            session.view.zoom = zoom;
            const LayoutResult result = layout_document(session, *document, ++id, 1);
            const std::vector<PageFrame> frames =
                paginate(result.layout->blocks, result.layout->section_setups, 0, 0, session.view,
                         {result.footnotes.get(), result.endnotes.get()});
            FrameStarts starts;
            for (const PageFrame& frame : frames)
                starts.emplace_back(frame.start_block, frame.start_line, frame.footnotes);
            if (!at_zoom_one) {
                at_zoom_one = std::move(starts);
                pages_at_zoom_one = page_count(frames);
                continue;
            }
            EXPECT_EQ(page_count(frames), pages_at_zoom_one) << name << " at zoom " << zoom;
            EXPECT_EQ(starts, *at_zoom_one) << name << " at zoom " << zoom;
        }
        if (name == "generated") EXPECT_GE(pages_at_zoom_one, 100U);
    }
}

}  // namespace
}  // namespace voru
