// Page-number fields in the body and its tables show the numbers of the page they fall
// on, on screen and in the export, whatever result the document stores for them.

#include "docx/body/block_text.hpp"
#include "platform/text_system.hpp"
#include "voru/export/export_drawing.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/paint/tests/paint_test_support.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

std::string field_test_run(const std::string& words) {
    return R"(<w:r><w:t xml:space="preserve">)" + words + "</w:t></w:r>";
}

std::string filler_paragraphs(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "<w:p>" + field_test_run("Filler " + std::to_string(i)) + "</w:p>";
    return out;
}

// A simple field storing "1" as its result.
std::string simple_page_field(const std::string& instruction) {
    return R"(<w:fldSimple w:instr=" )" + instruction + R"( ">)" + field_test_run("1") + "</w:fldSimple>";
}

// The same as a complex field.
std::string complex_page_field(const std::string& instruction) {
    return R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> )" + instruction +
           R"( </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)" + field_test_run("1") +
           R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)";
}

std::string shown_glyph_text(const platform::Galley& galley) {
    std::string text;
    for (const platform::Glyph& glyph : galley.glyphs()) text += static_cast<char>(glyph.chr);  // ASCII here
    return text;
}

TEST(PageFields, ShowTheLaidOutValueWhereverTheyStand) {
    const std::string body =
        filler_paragraphs(70) + "<w:p>" + field_test_run("Body on page ") + simple_page_field("PAGE") +
        field_test_run(" of ") + complex_page_field("NUMPAGES") + field_test_run(", section ") +
        simple_page_field(R"(SECTIONPAGES \* roman)") + "</w:p>" + filler_paragraphs(70) +
        R"(<w:tbl><w:tblGrid><w:gridCol w:w="4000"/></w:tblGrid><w:tr><w:tc><w:p>)" + field_test_run("Cell on page ") +
        complex_page_field(R"(PAGE \* ALPHABETIC)") + "</w:p></w:tc></w:tr></w:tbl>" + test::kA4Section;
    const docx::Document document = test::document_with_body(body);
    platform::TextSystem text;
    LayoutSession session{text};

    // In the export: page 2 of 3, and the cell on the third page, C.
    const PaintList pages = paint_document_for_export(session, document, 1, 1, MarkupMode::NoMarkup);
    ASSERT_EQ(pages.size(), 3U);
    std::vector<std::string> shown(pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const PaintItem& item : pages[p].items)
            if (const auto* run = std::get_if<PaintText>(&item.kind)) shown[p] += run->text + "|";
    EXPECT_NE(shown[1].find("Body on page 2 of 3, section iii|"), std::string::npos) << shown[1];
    EXPECT_NE(shown[2].find("Cell on page C|"), std::string::npos) << shown[2];

    // On screen the same, and the document keeps the results it stores.
    const LayoutResult laid_out = layout_document(session, document, 1, 1);
    const BlockLayout& paragraph = laid_out.layout->blocks[70];
    ASSERT_EQ(paragraph.lines.lines.size(), 1U);
    EXPECT_EQ(shown_glyph_text(*paragraph.lines.lines[0].galley()), "Body on page 2 of 3, section iii");
    const TableLayout& table = *laid_out.layout->blocks[141].table();
    ASSERT_EQ(table.cells.size(), 1U);
    EXPECT_EQ(shown_glyph_text(*table.cells[0].paragraphs[0].lines.lines[0].galley()), "Cell on page C");
    EXPECT_EQ(docx::block_text(*document.body.blocks[70]), "Body on page 1 of 1, section 1");
}

}  // namespace
}  // namespace voru
