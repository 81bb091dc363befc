#include "docx/document/document.hpp"
#include "docx/tests/package_builder.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "platform/galley.hpp"
#include "voru/export/export_drawing.hpp"
#include "voru/export/pdf/document_pdf.hpp"
#include "voru/export/pdf/shaping_cache.hpp"
#include "voru/export/pdf/tests/test_support.hpp"
#include "voru/export/pdf/write_pdf.hpp"
#include "voru/export/pdf/tests/tools.hpp"
#include "voru/export/tests/document_words.hpp"
#include "voru/layout/paint/tests/paint_test_support.hpp"
#include "voru/layout/tests/layout_test_support.hpp"
#include "voru/layout/tests/picture_files.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace voru {
namespace {

class WholeDocumentsToPdf : public test::LayoutTest {};

// The embedded name of each font the drawing's texts use: their faces, and the fallback
// face where their glyphs need it.
std::set<std::string> used_face_names(const PaintList& drawing) {
    static const char* const names[] = {"LiberationSans", "LiberationSans-Bold", "LiberationSans-Italic",
                                        "LiberationSans-BoldItalic", "DejaVuSans", "WenQuanYiMicroHei"};
    std::set<std::string> used;
    ShapingCache shaping;
    const auto add = [&](const PaintItem& item) {
        const auto* text = std::get_if<PaintText>(&item.kind);
        if (!text) return;
        const std::uint8_t face = text->face <= 3 ? text->face : 0;
        used.insert(names[face]);
        for (const pdfedit::ShapedGlyph& glyph : *shaping.shaped(face, text->text)) used.insert(names[glyph.font]);
    };
    for (const PaintPage& page : drawing)
        for (const PaintItem& item : page.items) {
            add(item);
            if (const auto* rotated = std::get_if<PaintRotated>(&item.kind); rotated && rotated->item)
                add(*rotated->item);
        }
    return used;
}

// A subset font's name: six capitals, "+", then the face's own name.
std::string face_of_subset(const std::string& name) {
    if (name.size() < 8 || name[6] != '+') return "";
    for (std::size_t i = 0; i < 6; ++i)
        if (name[i] < 'A' || name[i] > 'Z') return "";
    return name.substr(7);
}

// Each fixture document opened, laid out, painted and written: the same file on one
// thread as on several, a sound file with one page per laid-out page, which embeds each
// face its text uses, and no other, once as a subset with a ToUnicode map, and whose text
// gives back every word of the body in reading order. (Words such as "office" and
// "fjord" copy whole: the faces form no ligatures, and a shaped cluster maps to all its
// characters.) The table of contents of fields.docx sits in a content control: its
// entries are there once each, beside the headings they name.
TEST_F(WholeDocumentsToPdf, SoundFilesWithTheirFacesAndTheBodysWordsInOrder) {
    std::uint64_t id = 1;
    for (const std::string name :
         {"long", "tables", "sections", "pictures", "plain", "lists", "notes", "review", "fields"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> bytes = docx::test::read_test_file(name + ".docx");
        auto pdf = export_document_pdf(session, bytes, id, name, MarkupMode::NoMarkup);
        ASSERT_TRUE(pdf) << pdf.error();
        // Painted and written on one thread, the file is the same.
        const auto one_thread = export_document_pdf(session, bytes, id++, name, MarkupMode::NoMarkup, {}, 1);
        ASSERT_TRUE(one_thread);
        EXPECT_TRUE(one_thread->bytes == pdf->bytes);
        const PaintList& pages = pdf->drawing;
        ASSERT_FALSE(pages.empty());
        const test::PdfFile file(name, pdf->bytes);

        const test::ToolResult check = file.run({"qpdf", "--check"});
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << check.output;
        const test::ToolResult info = file.run({"pdfinfo"});
        const std::size_t at = info.output.find("Pages:");
        ASSERT_NE(at, std::string::npos) << info.output;
        EXPECT_EQ(std::stoul(info.output.substr(at + 6)), pages.size());

        const test::ToolResult fonts = file.run({"pdffonts"});
        ASSERT_EQ(fonts.status, 0) << fonts.output;
        std::multiset<std::string> faces;
        for (const test::ListedFont& font : test::listed_fonts(fonts.output)) {
            SCOPED_TRACE(font.name);
            faces.insert(face_of_subset(font.name));
            EXPECT_EQ(font.type, "CID TrueType");
            EXPECT_EQ(font.embedded + font.subset + font.to_unicode, "yesyesyes");
        }
        const std::set<std::string> used = used_face_names(pages);
        EXPECT_EQ(faces, std::multiset<std::string>(used.begin(), used.end())) << fonts.output;

        // In the order the pages paint it; "-" after the file sends the text to standard output.
        const test::ToolResult text = test::run_tool({"pdftotext", "-raw", "-enc", "UTF-8", file.path(), "-"});
        ASSERT_EQ(text.status, 0) << text.output;
        auto document = docx::Document::open(bytes);
        ASSERT_TRUE(document);
        std::vector<std::string> expected;
        test::append_block_words(expected, document->body);
        const std::vector<std::string> found = test::words_of(text.output);
        const std::size_t missing = test::first_missing_word(expected, found);
        EXPECT_EQ(missing, expected.size()) << "word " << missing << " of " << expected.size() << ": "
                                            << (missing < expected.size() ? expected[missing] : "");
        if (name != "fields") continue;
        for (const std::string heading : {"Contents", "Introduction", "Data", "Results", "Details", "Cross-references"})
            EXPECT_EQ(std::ranges::count(found, heading), std::ranges::count(expected, heading)) << heading;
    }
}

// Each fixture's body repeated until its text is long enough to be laid out on several
// threads (lists, notes, fields, tables, pictures and sections with it): the same pages,
// and so the same file to the byte, laid out on one thread as on four. Each export has a
// session of its own, so that nothing is kept from the other.
TEST_F(WholeDocumentsToPdf, LaidOutOnOneThreadOrOnSeveralTheSame) {
    constexpr std::size_t kLongEnough = 60000;
    for (const std::string name : {"long", "tables", "sections", "pictures", "lists", "notes", "review", "fields"}) {
        SCOPED_TRACE(name);
        const docx::Package fixture = docx::Package::from_bytes(docx::test::read_test_file(name + ".docx")).value();
        const std::string main_part = docx::test::part_text(fixture, "word/document.xml");
        const std::size_t body = main_part.find("<w:body>") + 8;
        const std::size_t tail = main_part.rfind("<w:sectPr");
        ASSERT_LT(body, tail);
        std::string repeated = main_part.substr(0, body);
        while (repeated.size() < kLongEnough) repeated += main_part.substr(body, tail - body);
        repeated += main_part.substr(tail);
        const std::vector<std::uint8_t> bytes =
            docx::test::fixture_with(name + ".docx", {{"word/document.xml", repeated}}).write_zip().value();
        std::vector<std::string> files;
        for (const unsigned threads : {1U, 4U}) {
            LayoutSession fresh(text);
            auto pdf = export_document_pdf(fresh, bytes, 1, name, MarkupMode::NoMarkup, {}, threads);
            ASSERT_TRUE(pdf) << pdf.error();
            files.push_back(std::move(pdf->bytes));
        }
        EXPECT_TRUE(files[0] == files[1]);
    }
}

// Lines keep their glyphs' font choices and place the glyphs again when they are painted:
// pages laid out once and painted again after every placed glyph was let go make the same
// file to the byte, and the same as a whole export of the document.
TEST_F(WholeDocumentsToPdf, TheSameFileAfterTheLinesLetGoOfTheirPlacedGlyphs) {
    std::uint64_t id = 100;
    for (const std::string name : {"long", "tables", "sections", "lists", "notes", "review", "fields"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> bytes = docx::test::read_test_file(name + ".docx");
        const auto document = docx::Document::open(bytes);
        ASSERT_TRUE(document);
        std::vector<std::string> files;
        {
            const ScopedViewFlags print(session.view, print_view_flags(session.view, MarkupMode::NoMarkup));
            const ExportDrawingLayout laid_out = lay_out_export_drawing(session, *document, id, 1);
            files.push_back(write_pdf(paint_export_drawing(session, *document, laid_out), name));
            platform::forget_recent_glyphs();
            files.push_back(write_pdf(paint_export_drawing(session, *document, laid_out), name));
        }
        const auto whole = export_document_pdf(session, bytes, id++, name, MarkupMode::NoMarkup);
        ASSERT_TRUE(whole) << whole.error();
        EXPECT_TRUE(files[0] == files[1]);
        EXPECT_TRUE(files[1] == whole->bytes);
    }
}

// A damaged picture file is a placeholder box, never an image made of memory its
// decoder did not fill: the file comes out the same on every export and reads back
// clean.
TEST_F(WholeDocumentsToPdf, DamagedPicturesExportAsPlaceholdersTheSameEachTime) {
    using docx::test::relationship;
    const std::string rels = docx::test::rels_part(relationship("rId5", "image", "media/picture"));
    const std::string placeholder_fill = "0.945 0.961 0.976 rg";
    for (const auto& [name, picture] : test::broken_picture_files()) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> package =
            test::package_with_body("<w:p>" + test::picture_run("rId5") + "</w:p>", "",
                                    {{"word/_rels/document.xml.rels", rels}, {"word/media/picture", picture}});
        auto first = export_document_pdf(session, package, 1, "picture", MarkupMode::NoMarkup);
        auto second = export_document_pdf(session, package, 1, "picture", MarkupMode::NoMarkup);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->bytes, second->bytes);
        const test::PdfFile file("damaged-picture", first->bytes);
        const test::ToolResult check = file.run({"qpdf", "--check"});
        EXPECT_EQ(check.status, 0) << check.output;
        const test::ToolResult images = file.run({"pdfimages", "-list"});
        EXPECT_EQ(std::count(images.output.begin(), images.output.end(), '\n'), 2) << images.output;
        int placeholders = 0;
        for (const auto& [number, object] : test::written_objects(first->bytes)) {
            if (object.text.find("/FlateDecode") == std::string::npos) continue;
            const std::string content = test::stream_data(object.text);
            for (std::size_t at = content.find(placeholder_fill); at != std::string::npos;
                 at = content.find(placeholder_fill, at + 1))
                ++placeholders;
        }
        EXPECT_EQ(placeholders, 1);
    }
}

TEST_F(WholeDocumentsToPdf, AFileThatIsNoPackageGivesItsSentence) {
    const std::string text = "not a package";
    auto pdf =
        export_document_pdf(session, std::vector<std::uint8_t>(text.begin(), text.end()), 1, "x", MarkupMode::NoMarkup);
    ASSERT_FALSE(pdf);
    EXPECT_EQ(pdf.error(), "This is not a Voru document (.docx).");
}

}  // namespace
}  // namespace voru
