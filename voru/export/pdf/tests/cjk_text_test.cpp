// Chinese, Japanese and Korean text exported to PDF: every word drawn in the CJK face,
// embedded as a subset with its ToUnicode map, and none of it glyph 0.

#include "docx/xml/utf8.hpp"
#include "voru/export/pdf/document_pdf.hpp"
#include "voru/export/pdf/fonts.hpp"
#include "voru/export/pdf/shaping_cache.hpp"
#include "voru/export/pdf/tests/page_fixtures.hpp"
#include "voru/export/pdf/tests/tools.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

// Exports a document with Chinese, Japanese and Korean text and checks the result from two sides.
// The drawn items are shaped again to see which font each glyph takes, and the finished file is
// read by qpdf, pdftotext and pdffonts. A second export, of Latin text, checks that the CJK face
// stays out. The tests therefore need those tools to run.
class CjkText : public test::LayoutTest {
protected:
    DocumentPdf exported(std::vector<std::uint8_t> package, const char* name) {
        auto pdf = export_document_pdf(session, std::move(package), 1, name, MarkupMode::NoMarkup);
        // A failed export is reported here and yields an empty result, so the test goes on to its
        // own checks.
        EXPECT_TRUE(pdf) << (pdf ? "" : pdf.error());
        return pdf ? std::move(*pdf) : DocumentPdf{};
    }
};

TEST_F(CjkText, EveryWordIsOnThePageInTheEmbeddedCjkFace) {
    const DocumentPdf pdf = exported(test::cjk_package(), "cjk");
    const test::PdfFile file("cjk", pdf.bytes);
    EXPECT_EQ(file.run({"qpdf", "--check"}).status, 0);

    std::size_t drawn = 0;
    // One glyph is expected for each CJK character, 38 in all; the Latin words count towards
    // `drawn` alone.
    std::size_t in_cjk_face = 0;
    ShapingCache shaping;
    for (const PaintPage& page : pdf.drawing)
        for (const PaintItem& item : page.items) {
            const auto* text = std::get_if<PaintText>(&item.kind);
            if (!text) continue;
            for (const pdfedit::ShapedGlyph& glyph : *shaping.shaped(text->face, text->text)) {
                ++drawn;
                EXPECT_NE(glyph.glyph_id, 0) << glyph.text;
                in_cjk_face += glyph.font == kCjkFont ? 1 : 0;
            }
        }
    EXPECT_GT(drawn, 0u);
    // 中文段落季度报告, 日本語の文章四半期報告書, 한국어문단분기보고서 and 表格单元季度销售.
    EXPECT_EQ(in_cjk_face, 8u + 12u + 10u + 8u);

    // Reading the words back tests the ToUnicode map, as the page itself holds glyph numbers. Each
    // word is looked for alone, so line breaks between words do not matter.
    const test::ToolResult text = test::run_tool({"pdftotext", "-enc", "UTF-8", file.path(), "-"});
    for (const char* word : {"中文段落", "季度报告", "日本語の文章", "四半期報告書", "한국어", "문단", "분기", "보고서",
                             "表格单元", "季度销售", "Chinese:", "beside"})
        EXPECT_NE(text.output.find(word), std::string::npos) << word << "\n" << text.output;

    bool listed = false;
    for (const test::ListedFont& font : test::listed_fonts(file.run({"pdffonts"}).output)) {
        // Other fonts in the file are passed over. `listed` makes the test fail if no name has
        // this prefix, rather than pass with nothing checked.
        if (!font.name.starts_with("KQZTAF+")) continue;
        listed = true;
        EXPECT_EQ(font.type, "CID TrueType");
        EXPECT_EQ(font.embedded + font.subset + font.to_unicode, "yesyesyes");
    }
    EXPECT_TRUE(listed);
}

// A document without CJK text neither prepares nor embeds the face.
TEST_F(CjkText, IsEmbeddedOnlyWhereUsed) {
    const DocumentPdf pdf = exported(test::package_of(test::text_paragraph("Only Latin words here.") +
                                                      test::letter_page_sect_pr()),
                                     "latin");
    const test::PdfFile file("latin", pdf.bytes);
    // The name is searched at any position, since a subset's name starts with a tag.
    for (const test::ListedFont& font : test::listed_fonts(file.run({"pdffonts"}).output))
        EXPECT_EQ(font.name.find("WenQuanYi"), std::string::npos) << font.name;
}

}  // namespace
}  // namespace voru
