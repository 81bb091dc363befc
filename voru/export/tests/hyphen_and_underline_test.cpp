// Optional hyphens and double underlines as the page view draws them and as the export
// and its PDF write them.

#include "platform/galley_painter.hpp"
#include "platform/headless_gui.hpp"
#include "voru/export/export_drawing.hpp"
#include "voru/export/pdf/content.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/paint/tests/paint_test_support.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

// The characters of a galley's glyphs, each as it is drawn: "~" for one without ink.
std::u32string drawn_chars(const platform::Galley& galley) {
    std::u32string drawn;
    for (const platform::Glyph& glyph : galley.glyphs()) drawn += glyph.face == platform::kNoFace ? U'~' : glyph.chr;
    return drawn;
}

// Solid quads (underlines, strikes, backgrounds) a draw list holds.
int solid_quads(const ImDrawList& list) {
    int quads = 0;
    for (const ImDrawCmd& command : list.CmdBuffer)
        if (command.TextureId == nullptr) quads += static_cast<int>(command.ElemCount / 6);
    return quads;
}

// An optional hyphen takes no room and shows nothing inside a line; the line may break
// at it, and then ends with a hyphen. A double underline is two lines under the text,
// a single one one line, on screen and in the PDF.
TEST(Painting, OptionalHyphenOnlyAtABreakAndDoubleUnderline) {
    // About 100 pt wide: "xy bbbbbbbbbb" and a hyphen fit, the c's after them do not.
    const std::string hyphens = R"(<w:p><w:pPr><w:ind w:right="7020"/></w:pPr><w:r><w:t>x</w:t><w:softHyphen/>)"
                                R"(<w:t>y bbbbbbbbbb</w:t><w:softHyphen/><w:t>cccccccccc dd</w:t></w:r></w:p>)";
    const std::string underlines = R"(<w:p><w:r><w:rPr><w:u w:val="double"/></w:rPr><w:t>twice</w:t></w:r>)"
                                   R"(<w:r><w:t xml:space="preserve"> </w:t></w:r>)"
                                   R"(<w:r><w:rPr><w:u w:val="single"/></w:rPr><w:t>once</w:t></w:r></w:p>)";
    const docx::Document document = test::document_with_body(hyphens + underlines + test::kA4Section);

    platform::GuiContext context;
    LayoutSession session{context.text()};
    const LayoutResult laid_out = layout_document(session, document, 1, 1);
    const std::vector<BlockLayout>& blocks = laid_out.layout->blocks;
    ASSERT_EQ(blocks.size(), 2U);
    std::vector<std::u32string> lines;
    for (const LineLayout& line : blocks[0].lines.lines) lines.push_back(drawn_chars(*line.galley()));
    EXPECT_EQ(lines, (std::vector<std::u32string>{U"x~y bbbbbbbbbb-", U"cccccccccc dd"}));

    // On screen: three lines under the words, two of them under "twice".
    ASSERT_EQ(blocks[1].lines.lines.size(), 1U);
    int strokes = -1;
    platform::run_headless_frame(context, {}, [&](platform::GuiContext& gui, const platform::FrameRegion&) {
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        const int before = solid_quads(list);
        platform::paint_galley(gui.text(), list, *blocks[1].lines.lines[0].galley(), {0, 0}, {0, 0, 0, 255});
        strokes = solid_quads(list) - before;
    });
    EXPECT_EQ(strokes, 3);

    // In the export: the hyphen at the break alone, and the underlines' kinds per run.
    const PaintList pages = paint_document_for_export(session, document, 1, 1, MarkupMode::NoMarkup);
    ASSERT_EQ(pages.size(), 1U);
    std::vector<std::string> texts;
    std::vector<PaintText> underlined;
    for (const PaintItem& item : pages[0].items) {
        const auto* text = std::get_if<PaintText>(&item.kind);
        if (!text) continue;
        texts.push_back(text->text);
        if (text->underline) underlined.push_back(*text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"xy bbbbbbbbbb-", "cccccccccc dd", "twice", "once"}));
    ASSERT_EQ(underlined.size(), 2U);
    EXPECT_TRUE(underlined[0].double_underline);
    EXPECT_FALSE(underlined[1].double_underline);

    // In the PDF: a decoration line per underline, two for the double one.
    PdfExport pdf;
    PagePlan plan = PageShaper().shape(pages[0].items);
    admit_page_glyphs(pdf, plan);
    PdfPage page;
    page.height = pages[0].height;
    write_page_content(pdf, plan, page, pages[0].items);
    std::size_t decorations = 0;
    for (std::size_t at = page.content.find(" w 0 J "); at != std::string::npos;
         at = page.content.find(" w 0 J ", at + 1))
        ++decorations;
    EXPECT_EQ(decorations, 3U) << page.content;
}

}  // namespace
}  // namespace voru
