// The page view's painting of table rows across pages, counted in the text vertices
// each page draws.

#include "voru/view/page_painting.hpp"

#include "platform/galley_painter.hpp"
#include "voru/layout/paint/decorations/page_decorations.hpp"
#include "voru/view/painters/page_colours.hpp"
#include "voru/view/tests/page_view_harness.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

// `rows` rows of one cell, each saying the same word; the first `header` marked as
// header rows.
std::string table_of(std::size_t rows, std::size_t header = 0) {
    std::string table = "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid>";
    for (std::size_t r = 0; r < rows; ++r)
        table += std::string("<w:tr>") + (r < header ? "<w:trPr><w:tblHeader/></w:trPr>" : "") +
                 "<w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>row</w:t></w:r>"
                 "</w:p></w:tc></w:tr>";
    return table + "</w:tbl>";
}

// The vertices in the page text colour that painting each page alone adds, page by page.
std::vector<int> text_vertices_per_page(test::PageViewHarness& view) {
    const PageDecorations decorations;
    HeaderFooterCache header_footers;
    PictureTextures pictures;
    const PagePainting painting{view.context, view.session, view.editor,    view.settings, view.scene,
                                decorations,  {},           header_footers, pictures};
    const ImU32 text = platform::straight_colour(kPageTextColour);
    // A screen tall enough for every page, so that the display's clip cuts none away.
    const platform::HeadlessFrameInput screen{.screen_min = {0, 0},
                                              .screen_max = {1600, view.scene.frames.back().page_rect.bottom + 24}};
    std::vector<int> counts;
    for (const PageFrame& frame : view.scene.frames) {
        if (frame.column_offset != 0) continue;
        int count = 0;
        platform::run_headless_frame(view.context, screen, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImDrawList& painter = *ImGui::GetBackgroundDrawList();
            const int first = painter.VtxBuffer.Size;
            const PageRect& page = frame.page_rect;
            paint_page_frames(painter, painting, {page.left, page.top}, {page.right, page.bottom});
            for (int i = first; i < painter.VtxBuffer.Size; ++i) count += painter.VtxBuffer[i].col == text ? 1 : 0;
        });
        counts.push_back(count);
    }
    return counts;
}

// A row at the foot of a page belongs to that page: the next page does not draw its
// text again under its clip, so the pages together draw every row's text once.
TEST(PagePainting, EachTableRowIsDrawnOnOnePage) {
    test::PageViewHarness one(table_of(1));
    const std::vector<int> single = text_vertices_per_page(one);
    ASSERT_EQ(single.size(), 1U);
    ASSERT_GT(single[0], 0);

    constexpr std::size_t kRows = 120;
    test::PageViewHarness long_table(table_of(kRows));
    const std::vector<int> pages = text_vertices_per_page(long_table);
    ASSERT_GE(pages.size(), 3U);
    int total = 0;
    for (const int count : pages) total += count;
    EXPECT_EQ(total, single[0] * static_cast<int>(kRows));
}

// Header rows are drawn again at the top of every page the table continues on: the
// pages together draw the rows' text once more for each page after the first.
TEST(PagePainting, HeaderRowsAreDrawnAgainOnEveryPageTheTableContinuesOn) {
    test::PageViewHarness one(table_of(1));
    const std::vector<int> single = text_vertices_per_page(one);
    ASSERT_EQ(single.size(), 1U);

    constexpr std::size_t kRows = 120;
    test::PageViewHarness long_table(table_of(kRows, 2));
    const std::vector<int> pages = text_vertices_per_page(long_table);
    ASSERT_GE(pages.size(), 3U);
    int total = 0;
    for (const int count : pages) total += count;
    EXPECT_EQ(total, single[0] * static_cast<int>(kRows + 2 * (pages.size() - 1)));
}

// Chinese, Japanese and Korean text is drawn in the CJK face: real glyphs, not the
// replacement box, each with its ink on the page.
TEST(PagePainting, CjkTextIsDrawnInTheCjkFace) {
    const std::u32string cjk = U"中文日本語한국어";
    test::PageViewHarness view("<w:p><w:r><w:t>中文 日本語 한국어</w:t></w:r></w:p>");
    const BlockLayout& block = view.scene.layout.layout->blocks.at(0);
    ASSERT_EQ(block.lines.lines.size(), 1U);
    std::size_t drawn = 0;
    for (const platform::Glyph& glyph : block.lines.lines[0].galley()->glyphs()) {
        if (cjk.find(glyph.chr) == std::u32string::npos) continue;
        ++drawn;
        EXPECT_NE(glyph.glyph_id, 0) << static_cast<std::uint32_t>(glyph.chr);
        EXPECT_NE(glyph.face, platform::kNoFace);
    }
    EXPECT_EQ(drawn, cjk.size());
    const std::vector<int> pages = text_vertices_per_page(view);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(pages[0], 4 * static_cast<int>(cjk.size()));
}

}  // namespace
}  // namespace voru
