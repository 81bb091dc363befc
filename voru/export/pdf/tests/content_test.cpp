/*
 * Checks the operators written for page content, mostly as exact strings, and the numbering of
 * glyphs behind them. Pages go through the same path as in the export: PageShaper plans a page,
 * admit_page_glyphs gives its glyphs their CIDs in a shared PdfExport, and write_page_content
 * writes the operators with those CIDs. Admission must follow page order, while shaping may happen
 * in any order. The helpers at the top build glyphs and items and run this path for a single page.
 */
#include "voru/export/pdf/content.hpp"

#include "voru/export/pdf/tests/test_support.hpp"
#include "voru/export/pdf/tests/tools.hpp"
#include "voru/export/pdf/write_pdf.hpp"

#include <gtest/gtest.h>
#include <numbers>

namespace voru {
namespace {

using pdfedit::ShapedGlyph;

// Advance is how far the shaper moves and width how far a PDF reader moves for the same glyph,
// both in thousandths of the font size. The tests set them apart to force adjustments.
ShapedGlyph g(std::uint16_t id, float advance, float width, float offset = 0, std::string text = "") {
    return ShapedGlyph{std::move(text), advance, offset, 0, width, id};
}

// The glyphs registered in the record, then their array.
std::string glyph_array(std::span<const ShapedGlyph> glyphs, FaceGlyphs& record, TjPen& pen) {
    // Registration has to come first, because the array is written in CIDs. The first glyph
    // registered gets CID 1.
    for (const ShapedGlyph& glyph : glyphs) record.numbering.register_glyph(glyph.glyph_id);
    std::string out;
    append_glyph_array(out, glyphs, record, pen);
    return out;
}

TEST(PdfContent, GlyphArraysAdjustOnlyWhereShapedAndReaderPositionsDiffer) {
    // A number in the array is the reader's position less the shaped one. In the kerned pair the
    // reader stands at 667 and the shaper at 611, which gives 56. With an offset of 12 the first
    // glyph needs -12, and the second needs 12 to come back from 512 to 500.
    const struct {
        std::vector<ShapedGlyph> glyphs;
        const char* array;
        float sum;
    } cases[] = {
        {{g(36, 667, 667), g(37, 667, 667)}, "[<00010002>]", 1334},
        {{g(72, 556.15234375f, 556), g(72, 556.15234375f, 556)}, "[<0001>-0.152 <0001>]", 1112.3046875f},
        {{g(36, 611, 667), g(37, 600, 600)}, "[<0001>56 <0002>]", 1211},  // kerned pair
        {{g(36, 500, 500, 12), g(37, 500, 500)}, "[-12 <0001>12 <0002>]", 1000},
        {{g(36, 0.01f, 0), g(37, 500, 500)}, "[<00010002>]", 500.01f},  // exactly 0.01 is not written
        {{}, "[]", 0},
    };
    for (const auto& c : cases) {
        FaceGlyphs record;
        TjPen pen;
        EXPECT_EQ(glyph_array(c.glyphs, record, pen), c.array);
        // The pen's shaped position sums the advances and leaves offsets out: the case with offset
        // 12 still ends at 1000.
        EXPECT_FLOAT_EQ(pen.shaped, c.sum);
    }
    // A second array goes on from where the first left the pen: the first glyph makes up
    // what the first array's last one was short.
    FaceGlyphs record;
    TjPen pen;
    glyph_array(std::vector{g(72, 556.5f, 556)}, record, pen);
    EXPECT_EQ(glyph_array(std::vector{g(36, 667, 667)}, record, pen), "[-0.5 <0002>]");
    // The reader's position includes the adjustment: 556 + 0.5 + 667.
    EXPECT_FLOAT_EQ(pen.reader, 1223.5f);
}

// Pages admitted in order: each CID keeps the first non-empty text written with it,
// whichever page wrote it.
TEST(PdfContent, FirstNonEmptyClusterTextStaysWithItsCid) {
    // Glyph 5 takes CID 1 on the first page without a text, gets "a" on the second, and keeps it
    // when the third brings "b". The empty text for glyph 9 does not erase "fi".
    const std::vector<std::vector<PageGlyph>> pages = {{{5, ""}}, {{5, "a"}, {9, "fi"}}, {{5, "b"}, {9, ""}}};
    PdfExport pdf;
    for (const auto& glyphs : pages) {
        PagePlan plan;
        plan.glyphs[0] = glyphs;
        admit_page_glyphs(pdf, plan);
    }
    const FaceGlyphs& record = pdf.face_records.at(0);
    // Glyph 0 holds CID 0 from the start, so the registered glyphs follow it.
    EXPECT_EQ(record.numbering.old_glyphs(), (std::vector<std::uint16_t>{0, 5, 9}));
    EXPECT_EQ(record.texts, (std::map<std::uint16_t, std::string>{{1, "a"}, {2, "fi"}}));
}

// The page shaped, admitted and written, as write_pdf writes a page.
void write_page(PdfExport& pdf, PdfPage& page, std::span<const PaintItem> items) {
    PagePlan plan = PageShaper().shape(items);
    admit_page_glyphs(pdf, plan);
    write_page_content(pdf, plan, page, items);
}

// Takes the export from the caller, so that its records can outlive the page; the overload below
// uses one of its own.
std::string content_of(std::vector<PaintItem> items, float height, PdfExport& pdf) {
    PdfPage page;
    page.height = height;
    write_page(pdf, page, items);
    return page.content;
}

std::string content_of(std::vector<PaintItem> items, float height = 792) {
    PdfExport pdf;
    return content_of(std::move(items), height, pdf);
}

// A black line from x 10 to 110 at y 20, which is 772 in PDF terms on a page 792 high.
PaintItem line(float width, bool dashed) { return PaintItem{PaintLine{10, 20, 110, 20, width, 0, 0, 0, dashed}}; }

// Pages shaped apart and out of order, by shapers of their own as threads shape them,
// then admitted in page order, number glyphs as shaping and admitting the pages one
// after another does: glyphs by first use across the pages, each CID with the first
// non-empty text written with it; and pictures are admitted once, at their first page.
TEST(PdfContent, PagesShapedApartAreNumberedInPageOrder) {
    const auto text = [](std::string words, std::uint8_t face, bool underline = false) {
        PaintItem item = test::text_item(std::move(words), 72, 100, 12, face);
        std::get<PaintText>(item.kind).underline = underline;
        return item;
    };
    const std::string picture = "not a picture, but bytes all the same";
    // The pages share letters, so the numbering depends on their order. The last one adds an empty
    // text in a face used nowhere else and a snowman that has to come from the fallback font.
    const std::vector<std::vector<PaintItem>> pages = {
        {text("ba", 0), test::image_item(picture, 0, 0, 10, 10)},
        {text("abc", 0), text("cab", 1, true), test::image_item(picture, 0, 0, 10, 10)},
        {text("", 2), text("c\u2603a", 0)},
    };
    PdfExport in_turn;
    PageShaper one_shaper;
    std::vector<PagePlan> planned;
    for (const auto& items : pages) {
        planned.push_back(one_shaper.shape(items));
        admit_page_glyphs(in_turn, planned.back());
    }

    PdfExport apart;
    std::vector<PagePlan> shaped(pages.size());
    // Runs from the last page to the first, each with a new shaper, so no cached glyphs pass
    // between pages. The decrement inside the condition lets the unsigned index stop at 0.
    for (std::size_t i = pages.size(); i-- > 0;) shaped[i] = PageShaper().shape(pages[i]);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        admit_page_glyphs(apart, shaped[i]);
        // The second page repeats the picture already admitted and the third has none, so both
        // give an empty list.
        EXPECT_EQ(admit_page_pictures(apart, pages[i]).size(), i == 0 ? 1U : 0U) << i;
    }

    // Stops the test on a mismatch, as the lookups below need the same fonts on both sides.
    ASSERT_EQ(apart.face_records.size(), in_turn.face_records.size());
    for (const auto& [font, record] : in_turn.face_records) {
        SCOPED_TRACE(font);
        EXPECT_EQ(apart.face_records.at(font).numbering.old_glyphs(), record.numbering.old_glyphs());
        EXPECT_EQ(apart.face_records.at(font).texts, record.texts);
    }
    EXPECT_TRUE(apart.face_records.contains(2));  // an empty text still records its face
    // The one underlined text is in face 1, so its fact is set and that of face 0 is not.
    EXPECT_TRUE(apart.facts[1]);
    EXPECT_FALSE(apart.facts[0]);
    ShapingCache cache;
    // The expected glyph numbers come from shaping single letters, so the test does not depend on
    // the font's own numbering.
    const auto glyph = [&](std::string_view letter) { return cache.shaped(0, letter)->front().glyph_id; };
    // "ba" gives b and a the CIDs 1 and 2, "abc" adds c as 3, and the last page adds nothing to
    // this face.
    EXPECT_EQ(apart.face_records.at(0).numbering.old_glyphs(),
              (std::vector<std::uint16_t>{0, glyph("b"), glyph("a"), glyph("c")}));
    EXPECT_EQ(apart.face_records.at(0).texts, (std::map<std::uint16_t, std::string>{{1, "b"}, {2, "a"}, {3, "c"}}));
    EXPECT_EQ(apart.face_records.at(kFallbackFont).texts, (std::map<std::uint16_t, std::string>{{1, "\u2603"}}));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        // Equal numbering has to lead to equal bytes when each export writes from its own plans.
        PdfPage one, other;
        write_page_content(in_turn, planned[i], one, pages[i]);
        write_page_content(apart, shaped[i], other, pages[i]);
        EXPECT_EQ(other.content, one.content);
    }
}

TEST(PdfContent, LinesRectanglesAndRotation) {
    EXPECT_EQ(content_of({line(0.25f, true)}), "q 0 0 0 RG 0.25 w [1 1] 0 d 10 772 m 110 772 l S Q\n");
    EXPECT_EQ(content_of({line(2, true)}), "q 0 0 0 RG 2 w [6 6] 0 d 10 772 m 110 772 l S Q\n");
    EXPECT_EQ(content_of({line(1, false)}), "q 0 0 0 RG 1 w [] 0 d 10 772 m 110 772 l S Q\n");
    // The lower edge is 842 - 20 - 50 = 772, and the green of 128 becomes 128 / 255 = 0.502.
    EXPECT_EQ(content_of({PaintItem{PaintRect{10, 20, 100, 50, 255, 128, 0}}}, 842),
              "q 1 0.502 0 rg 10 772 100 50 re f Q\n");
    const auto rect = std::make_shared<const PaintItem>(PaintItem{PaintRect{0, 0, 1, 1, 0, 0, 0}});
    // Rotation takes three matrices: move to the centre, turn, and move back. The centre's y of
    // 100 becomes 692.
    EXPECT_EQ(content_of({PaintItem{PaintRotated{rect, 50, 100, 0}}}),
              "q 1 0 0 1 50 692 cm 1 0 0 1 0 0 cm 1 0 0 1 -50 -692 cm\nq 0 0 0 rg 0 791 1 1 re f Q\nQ\n");
    // A centre at y 792 falls on the PDF origin, which leaves both moves at zero and shows the
    // turn alone: a quarter clockwise.
    EXPECT_EQ(content_of({PaintItem{PaintRotated{rect, 0, 792, std::numbers::pi_v<float> / 2}}}),
              "q 1 0 0 1 0 0 cm 0 -1 1 0 0 0 cm 1 0 0 1 0 0 cm\nq 0 0 0 rg 0 791 1 1 re f Q\nQ\n");
    // A rotated item inside a rotated item draws nothing of its own.
    const auto inner = std::make_shared<const PaintItem>(PaintItem{PaintRotated{rect, 0, 0, 0}});
    EXPECT_EQ(content_of({PaintItem{PaintRotated{inner, 0, 792, 0}}}),
              "q 1 0 0 1 0 0 cm 1 0 0 1 0 0 cm 1 0 0 1 0 0 cm\nQ\n");
}

TEST(PdfContent, TextRunsWithDecorations) {
    PaintItem item = test::text_item("ee", 72, 100, 12, 2);
    auto& text = std::get<PaintText>(item.kind);
    text.r = 255;
    // rfind from position 0 tests for a prefix, so the rest of the content is left open.
    EXPECT_EQ(content_of({item}).rfind("BT /F2 12 Tf 1 0 0 rg 1 0 0 1 72 692 Tm [<0001>", 0), 0u);

    text.face = 0;
    text.r = 0;
    text.underline = true;
    text.strike = true;
    // Both letters are the same glyph and share CID 1. The decorations end at 72 + 2 x
    // 556.15234375 x 12 / 1000 = 85.348.
    const std::string content = content_of({item});
    EXPECT_EQ(content.rfind("BT /F0 12 Tf 0 0 0 rg 1 0 0 1 72 692 Tm [<0001>-0.152 <0001>] TJ ET\n", 0), 0u) << content;
    // The run is 2 x 556.15234375 thousandths of 12 points wide.
    EXPECT_NE(content.find("q 0 0 0 RG 0.879 w 0 J [] 0 d 72 691.168 m 85.348 691.168 l S Q\n"
                           "q 0 0 0 RG 0.598 w 0 J [] 0 d 72 694.807 m 85.348 694.807 l S Q\n"),
              std::string::npos)
        << content;

    std::string fallback;
    // Without the optional value the thickness is 0.6, a twentieth of 12. The line's centre is the
    // baseline plus the shift less half the thickness: 692 - 1.2 - 0.3 = 690.5, and 692 + 3.6 -
    // 0.3 = 695.3 for the second.
    pdf_text_decoration_line(fallback, 2048, 12, 792, text, 10, std::nullopt, -0.1f);
    pdf_text_decoration_line(fallback, 2048, 12, 792, text, 10, std::nullopt, 0.3f);
    EXPECT_EQ(fallback,
              "q 0 0 0 RG 0.6 w 0 J [] 0 d 72 690.5 m 82 690.5 l S Q\n"
              "q 0 0 0 RG 0.6 w 0 J [] 0 d 72 695.3 m 82 695.3 l S Q\n");
}

TEST(PdfContent, EmptyTextWritesNothingButRecordsItsFace) {
    PdfExport pdf;
    PdfPage page;
    page.height = 792;
    PaintItem item = test::text_item("", 0, 0, 12, 3);
    // The underline is asked for so that the test also shows no decoration is drawn for an empty
    // run.
    std::get<PaintText>(item.kind).underline = true;
    write_page(pdf, page, std::span(&item, 1));
    EXPECT_EQ(page.content, "");
    EXPECT_EQ(page.faces, std::set<std::uint8_t>{3});
    ASSERT_TRUE(pdf.face_records.contains(3));
    // The record exists with glyph 0 alone, as no other glyph was registered.
    EXPECT_EQ(pdf.face_records.at(3).numbering.old_glyphs(), std::vector<std::uint16_t>{0});
}

}  // namespace
}  // namespace voru
