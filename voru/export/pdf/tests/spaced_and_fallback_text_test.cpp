// Documents written to PDF and read back with poppler: letter-spaced text where layout
// placed it, and characters the document faces lack drawn in the fallback face.

#include "docx/tests/package_builder.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "docx/xml/utf8.hpp"
#include "pdfedit/font_facts.hpp"
#include "voru/export/pdf/document_pdf.hpp"
#include "voru/export/pdf/fonts.hpp"
#include "voru/export/pdf/shaping_cache.hpp"
#include "voru/export/pdf/tests/tools.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace voru {
namespace {

std::vector<std::uint8_t> docx_of(const std::string& body) {
    using docx::test::relationship;
    using docx::test::rels_part;
    return docx::test::make_archive(
        {{"[Content_Types].xml", docx::test::content_types_part},
         {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml"))},
         {"word/document.xml",
          "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" + body +
              "</w:body></w:document>"}});
}

std::string paragraph(const std::string& text, const std::string& rpr = "") {
    return "<w:p><w:r><w:rPr>" + rpr + "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

// A word as poppler's text extraction places it, points from the page's top left.
struct PlacedWord {
    std::string text;
    float x_min = 0, y_min = 0, x_max = 0;
};

std::vector<PlacedWord> pdf_words(const test::PdfFile& file) {
    const test::ToolResult boxes = test::run_tool({"pdftotext", "-bbox", "-enc", "UTF-8", file.path(), "-"});
    EXPECT_EQ(boxes.status, 0) << boxes.output;
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    std::vector<PlacedWord> words;
    for (auto it = std::sregex_iterator(boxes.output.begin(), boxes.output.end(), word); it != std::sregex_iterator();
         ++it)
        words.push_back({(*it)[4], std::stof((*it)[1]), std::stof((*it)[2]), std::stof((*it)[3])});
    return words;
}

// Where layout starts each word of a page's texts: every character's advance in its
// face plus the text's letter spacing.
std::vector<PlacedWord> layout_words(LayoutSession& session, const PaintPage& page) {
    std::vector<PlacedWord> words;
    for (const PaintItem& item : page.items) {
        const auto* text = std::get_if<PaintText>(&item.kind);
        if (!text) continue;
        const platform::FamilyId family = session.families.of(text->face & 1, text->face & 2);
        float x = text->x;
        bool in_word = false;
        for (std::size_t at = 0; at < text->text.size();) {
            const char32_t c = docx::next_char_or_replacement(text->text, at);
            if (c == U' ') {
                in_word = false;
            } else {
                if (!in_word) words.push_back({"", x, text->y, x});
                docx::append_utf8(words.back().text, c);
                in_word = true;
            }
            x += session.text.measure_char(family, text->size, c) + text->letter_spacing;
        }
    }
    return words;
}

class SpacedAndFallbackText : public test::LayoutTest {
protected:
    DocumentPdf exported(const std::string& body, const std::string& name) {
        auto pdf = export_document_pdf(session, docx_of(body), ++id_, name, MarkupMode::NoMarkup);
        EXPECT_TRUE(pdf) << (pdf ? "" : pdf.error());
        return pdf ? *std::move(pdf) : DocumentPdf{};
    }

private:
    std::uint64_t id_ = 0;
};

// Condensed text used to run into the next words and expanded text to leave a gap before
// letters at their natural spacing: the PDF drew every run at its face's own advances.
TEST_F(SpacedAndFallbackText, LetterSpacedWordsStandWhereLayoutPutsThem) {
    const DocumentPdf pdf = exported(paragraph("Condensed words sit close together", "<w:spacing w:val=\"-10\"/>") +
                                         "<w:p><w:r><w:t xml:space=\"preserve\">Plain then </w:t></w:r><w:r><w:rPr>"
                                         "<w:spacing w:val=\"15\"/></w:rPr><w:t xml:space=\"preserve\">expanded "
                                         "words </w:t></w:r><w:r><w:t>and plain again</w:t></w:r></w:p>",
                                     "spacing");
    ASSERT_FALSE(pdf.drawing.empty());
    const std::vector<PlacedWord> expected = layout_words(session, pdf.drawing.front());
    ASSERT_EQ(expected.size(), 12u);
    const test::PdfFile file("spacing", pdf.bytes);
    const std::vector<PlacedWord> found = pdf_words(file);
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(found[i].text, expected[i].text);
        // Kerning may move a letter by a hair; a run drawn at the wrong spacing is points off.
        EXPECT_NEAR(found[i].x_min, expected[i].x_min, 0.3);
        if (i + 1 < found.size() && std::abs(found[i + 1].y_min - found[i].y_min) < 1)
            EXPECT_LE(found[i].x_max, found[i + 1].x_min + 0.05) << "overlaps " << found[i + 1].text;
    }
}

// The font rows pdffonts lists for a file: name, and whether embedded, subset and mapped.
std::vector<test::ListedFont> fonts_of(const test::PdfFile& file) {
    const test::ToolResult fonts = file.run({"pdffonts"});
    EXPECT_EQ(fonts.status, 0) << fonts.output;
    return test::listed_fonts(fonts.output);
}

TEST_F(SpacedAndFallbackText, CharactersTheFacesLackComeFromTheFallbackFace) {
    const std::string hebrew = "שלום עולם";
    const std::string arabic = "مرحبا بالعالم";
    const std::string vietnamese = "Tiếng Việt có dấu";
    const std::string symbols = "₹ 250 ✓";
    const std::string chinese = "中文";
    const DocumentPdf pdf = exported(paragraph(hebrew) + paragraph(arabic) + paragraph(vietnamese) +
                                         paragraph(symbols, "<w:b/>") + paragraph(chinese),
                                     "fallback");
    const test::PdfFile file("fallback", pdf.bytes);
    EXPECT_EQ(file.run({"qpdf", "--check"}).status, 0);
    bool fallback_listed = false;
    for (const test::ListedFont& font : fonts_of(file)) {
        if (font.name != "KQZTAE+DejaVuSans") continue;
        fallback_listed = true;
        EXPECT_EQ(font.type, "CID TrueType");
        EXPECT_EQ(font.embedded + font.subset + font.to_unicode, "yesyesyes");
    }
    EXPECT_TRUE(fallback_listed);

    // No glyph 0: the Chinese characters, which no other face has, come from the CJK face.
    std::size_t missing = 0;
    ShapingCache shaping;
    for (const PaintItem& item : pdf.drawing.front().items) {
        const auto* text = std::get_if<PaintText>(&item.kind);
        if (!text) continue;
        for (const pdfedit::ShapedGlyph& glyph : *shaping.shaped(text->face, text->text))
            missing += glyph.glyph_id == 0 ? 1 : 0;
    }
    EXPECT_EQ(missing, 0u);

    const test::ToolResult text = test::run_tool({"pdftotext", "-raw", "-enc", "UTF-8", file.path(), "-"});
    for (const std::string& copied : {std::string("Tiếng"), std::string("Việt"), std::string("dấu"),
                                      std::string("₹"), std::string("✓"), chinese})
        EXPECT_NE(text.output.find(copied), std::string::npos) << copied << "\n" << text.output;
    // Right-to-left words come back letter for letter, whichever way the reader orders them.
    for (const std::string& word : {std::string("שלום"), std::string("עולם"), std::string("مرحبا")}) {
        std::u32string letters;
        for (std::size_t at = 0; at < word.size();) letters += docx::next_char_or_replacement(word, at);
        std::string reversed;
        for (auto c = letters.rbegin(); c != letters.rend(); ++c) docx::append_utf8(reversed, *c);
        EXPECT_TRUE(text.output.find(word) != std::string::npos || text.output.find(reversed) != std::string::npos)
            << word << "\n" << text.output;
    }
}

TEST_F(SpacedAndFallbackText, TheFallbackFaceIsEmbeddedOnlyWhereItIsNeeded) {
    const DocumentPdf pdf = exported(paragraph("Plain words, “quoted” – and café") + paragraph("bold", "<w:b/>"),
                                     "no-fallback");
    const test::PdfFile file("no-fallback", pdf.bytes);
    std::vector<std::string> names;
    for (const test::ListedFont& font : fonts_of(file)) names.push_back(font.name);
    EXPECT_EQ(names, (std::vector<std::string>{"KQZTAA+LiberationSans", "KQZTAB+LiberationSans-Bold"}));
}

}  // namespace
}  // namespace voru
