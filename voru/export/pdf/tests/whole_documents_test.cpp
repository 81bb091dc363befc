#include "docx/tests/zip_test_support.hpp"
#include "voru/export/export_drawing.hpp"
#include "voru/export/pdf/tests/tools.hpp"
#include "voru/export/pdf/write_pdf.hpp"
#include "voru/export/tests/document_words.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

class WholeDocumentsToPdf : public test::LayoutTest {};

// Each document laid out, painted and written: a sound file with one page per laid-out
// page, whose text gives back every word of the body in reading order. fields.docx is
// not among them: its table of contents sits in a content control, which the layout
// shows only as a placeholder.
TEST_F(WholeDocumentsToPdf, SoundFilesWithTheBodysWordsInOrder) {
    std::uint64_t id = 1;
    for (const std::string name : {"long", "tables", "sections", "pictures", "plain", "lists", "notes", "review"}) {
        SCOPED_TRACE(name);
        auto document = docx::Document::open(docx::test::read_test_file(name + ".docx"));
        ASSERT_TRUE(document);
        const PaintList pages = paint_document_for_export(session, *document, id++, 1, MarkupMode::NoMarkup);
        ASSERT_FALSE(pages.empty());
        const test::PdfFile file(name, write_pdf(pages, name));

        const test::ToolResult check = file.run({"qpdf", "--check"});
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << check.output;
        const test::ToolResult info = file.run({"pdfinfo"});
        const std::size_t at = info.output.find("Pages:");
        ASSERT_NE(at, std::string::npos) << info.output;
        EXPECT_EQ(std::stoul(info.output.substr(at + 6)), pages.size());

        // In the order the pages paint it; "-" after the file sends the text to standard output.
        const test::ToolResult text = test::run_tool({"pdftotext", "-raw", "-enc", "UTF-8", file.path(), "-"});
        ASSERT_EQ(text.status, 0) << text.output;
        std::vector<std::string> expected;
        test::append_block_words(expected, document->body.blocks);
        const std::vector<std::string> found = test::words_of(text.output);
        const std::size_t missing = test::first_missing_word(expected, found);
        EXPECT_EQ(missing, expected.size()) << "word " << missing << " of " << expected.size() << ": "
                                            << (missing < expected.size() ? expected[missing] : "");
    }
}

}  // namespace
}  // namespace voru
