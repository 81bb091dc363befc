/*
 * Checks how pictures get from layout coordinates to screen positions, which picture a point hits,
 * and what rectangle a handle drag gives. Placement takes block layouts, page frames and the
 * document: the frame is chosen by the picture's top in layout coordinates, then page corner and
 * margin are added. Hit testing works on the placed screen rectangles, while the drag test passes
 * plain rectangles and pointer positions. The expected numbers are written as sums so that each
 * offset can be told apart.
 */
#include "voru/editor/pages/pictures_on_pages.hpp"

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/layout/objects/picture_drag.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::cell_place;
using test::para;
using test::row;
using test::two_column_table;

using docx::TextWrap;

// The tolerance has to stay below the 0.005 px step that the placement test uses around a page
// boundary.
void expect_rect(const FloatRect& r, const FloatRect& expected, const char* what) {
    EXPECT_NEAR(r.x0, expected.x0, 1e-3) << what;
    EXPECT_NEAR(r.y0, expected.y0, 1e-3) << what;
    EXPECT_NEAR(r.x1, expected.x1, 1e-3) << what;
    EXPECT_NEAR(r.y1, expected.y1, 1e-3) << what;
}

// Two stacked pages with 30 pt (40 px) margins; the second starts at layout y 500.
std::vector<PageFrame> two_pages() {
    docx::PageSetup setup;
    setup.margin_left = setup.margin_top = 30;
    std::vector<PageFrame> frames(2);
    frames[0].page_rect = {10, 0, 600, 800};
    // The first frame ends where the second starts, so the frames cover the layout without a gap;
    // the infinite end lets the last frame take whatever lies below 500.
    frames[0].end_y = frames[1].start_y = 500;
    frames[1].page_rect = {10, 816, 600, 1616};
    frames[1].end_y = std::numeric_limits<float>::infinity();
    for (PageFrame& frame : frames) frame.setup = setup;
    return frames;
}

TEST(PicturesOnPages, PlacesEveryObjectOnItsFrame) {
    // Block 0 is a paragraph and block 1 a table. Its one cell holds a nested table as block 0 and
    // the paragraph "x" as block 1.
    const docx::Body document =
        test::body_of(para("abc") + two_column_table(row(cell(two_column_table(row(cell(para("n")))) + para("x")))));
    std::vector<BlockLayout> layout(2);
    layout[0].origin_x = 3;
    layout[0].origin_y = 480;
    auto box = std::make_shared<TextBoxLayout>();
    // Float rectangles are already in layout coordinates: the block's origin of 3, 480 is not
    // added to them. Their tops lie just above the boundary at 500, on either side of the
    // tolerance for counting as the next page.
    layout[0].own_extras().floats = {{1, {20, 499.995F, 70, 530}, nullptr, TextWrap::Square},
                                     {2, {20, 499.98F, 70, 530}, box, TextWrap::BehindText}};
    layout[0].lines.set_inline_objects({{0, {0, 0, 10, 10}}, {1, {10, 0, 20, 10}}});
    layout[0].own_extras().inline_text_boxes = {{1, box}};
    auto table = std::make_shared<TableLayout>();
    CellLayout laid_out;
    // The cell paragraph sits at 5, 6 inside the table. With the object at 1, 2 and the table at y
    // 540, its layout corner is x = 5 + 1 = 6 and y = 540 + 6 + 2 = 548.
    laid_out.paragraphs.push_back({5, 6, {}});
    laid_out.paragraphs.back().lines.set_inline_objects({{0, {1, 2, 11, 12}}});
    table->cells = {laid_out};
    layout[1].own_extras().table = table;
    layout[1].origin_y = 540;

    // The result lists the paragraph's two floats, its two inline objects and then the object in
    // the cell; the indices below depend on that order.
    const auto pictures = place_pictures_on_pages(layout, two_pages(), document, ViewFlags{});
    ASSERT_EQ(pictures.size(), 5U);

    // 0.005 px above the second frame's start: on the second page; 0.02 px above: on the first.
    expect_rect(pictures[0].screen_rect, {10 + 40 + 20, 816 + 40 - 0.005F, 10 + 40 + 70, 816 + 40 + 30}, "near");
    // The rectangle runs on to 530, past the first frame's end, yet it stays whole on the first
    // page because its top decides.
    expect_rect(pictures[1].screen_rect, {10 + 40 + 20, 40 + 499.98F, 10 + 40 + 70, 40 + 530}, "above");
    EXPECT_EQ(pictures[0].frame, 1U);
    EXPECT_EQ(pictures[1].frame, 0U);
    EXPECT_TRUE(pictures[0].floating);
    EXPECT_EQ(pictures[0].wrap, TextWrap::Square);
    EXPECT_EQ(pictures[1].text_box, box);
    EXPECT_EQ(pictures[0].place, body_place(0, 1));

    // Inline objects: moved by the block's origin, a text box where one is paired.
    expect_rect(pictures[2].layout_rect, {3, 480, 13, 490}, "inline");
    EXPECT_FALSE(pictures[2].floating);
    EXPECT_EQ(pictures[2].wrap, TextWrap::InLine);
    EXPECT_EQ(pictures[2].text_box, nullptr);
    EXPECT_EQ(pictures[3].text_box, box);
    EXPECT_EQ(pictures[3].place, body_place(0, 1));
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(pictures[i].anchor_y, 480);

    // In a cell: the cell's place, whose paragraph comes after a nested table.
    EXPECT_EQ(pictures[4].place, cell_place(1, 0, 0, 1, 0));
    expect_rect(pictures[4].layout_rect, {6, 548, 16, 558}, "cell");
    expect_rect(pictures[4].screen_rect, {10 + 40 + 6, 816 + 40 + 48, 10 + 40 + 16, 816 + 40 + 58}, "cell screen");
    EXPECT_EQ(pictures[4].text_box, nullptr);
    EXPECT_FLOAT_EQ(pictures[4].anchor_y, 540);

    // Without page frames there is nowhere to put a picture, so the result is empty even though
    // the layout has objects.
    EXPECT_TRUE(place_pictures_on_pages(layout, {}, document, ViewFlags{}).empty());
}

TEST(PicturesOnPages, PictureAtPointPrefersFrontLayers) {
    const auto at = [](TextWrap wrap, float x0) {
        PlacedPicture picture;
        picture.screen_rect = {x0, 0, x0 + 100, 100};
        picture.wrap = wrap;
        return picture;
    };
    std::vector<PlacedPicture> pictures{at(TextWrap::BehindText, 0), at(TextWrap::InLine, 0), at(TextWrap::Square, 50),
                                        at(TextWrap::InFrontOfText, 60)};
    EXPECT_EQ(picture_at_point(pictures, 10, 10), &pictures[1]);  // inline over behind
    EXPECT_EQ(picture_at_point(pictures, 65, 10), &pictures[2]);  // in front over both; the earlier of two
    // The third picture spans x 50 to 150, so this point is its exact corner. If edges did not
    // count, the fourth picture, spanning 60 to 160, would be hit instead.
    EXPECT_EQ(picture_at_point(pictures, 150, 100), &pictures[2]);  // edges included
    EXPECT_EQ(picture_at_point(pictures, 200, 10), nullptr);
    // With the inline picture gone, the one behind the text is the only one under the point and
    // can be hit.
    pictures.erase(pictures.begin() + 1);
    EXPECT_EQ(picture_at_point(pictures, 10, 10), &pictures[0]);
}

TEST(PicturesOnPages, DragRect) {
    using H = PictureHandle;
    // `handle` is empty when the whole picture is moved; `dx` and `dy` are the pointer's travel
    // since the press.
    struct Case {
        FloatRect start;
        std::optional<H> handle;
        float dx, dy;
        FloatRect expected;
        const char* what;
    };
    // A corner drag keeps the proportions, and the side with the larger relative change sets the
    // scale. Moving 50, 10 on 200 x 100 gives 250 / 200 = 1.25 against 110 / 100 = 1.1, so the
    // result is 250 x 125. The opposite corner or edge stays fixed. Each side is held to at least
    // 8 on its own: 100 x 50 dragged by -98 scales to 2 x 1 and becomes 8 x 8. A start with a zero
    // side has no ratio, so both sides follow the pointer separately.
    const Case cases[] = {
        {{10, 20, 30, 40}, std::nullopt, 5, -3, {15, 17, 35, 37}, "move"},
        {{0, 0, 200, 100}, H::BottomRight, 50, 10, {0, 0, 250, 125}, "wider move decides"},
        {{0, 0, 200, 100}, H::BottomRight, 10, 50, {0, 0, 300, 150}, "taller move decides"},
        {{100, 100, 300, 200}, H::TopLeft, -10, -10, {80, 90, 300, 200}, "top left keeps the bottom right"},
        {{100, 100, 300, 200}, H::TopRight, 20, 0, {100, 90, 320, 200}, "top right"},
        {{100, 100, 300, 200}, H::BottomLeft, 20, 0, {120, 100, 300, 190}, "bottom left"},
        {{0, 0, 100, 50}, H::BottomRight, -98, 0, {0, 0, 8, 8}, "corner minimum"},
        {{0, 0, 40, 30}, H::Top, 0, 100, {0, 22, 40, 30}, "top minimum"},
        {{0, 0, 40, 30}, H::Bottom, 0, 15, {0, 0, 40, 45}, "bottom"},
        {{0, 0, 40, 30}, H::Right, -500, 0, {0, 0, 8, 30}, "right minimum"},
        {{0, 0, 40, 30}, H::Left, 10, 0, {10, 0, 40, 30}, "left"},
        {{10, 10, 10, 60}, H::BottomRight, 20, 5, {10, 10, 30, 65}, "zero width"},
        {{0, 0, 100, 0}, H::TopRight, 5, -3, {0, -8, 105, 0}, "zero height"},
        {{5, 5, 5, 5}, H::TopLeft, 0, 0, {-3, -3, 5, 5}, "zero size"},
    };
    for (const Case& c : cases) {
        // The press point is 100, 100 in each case although it often lies off the handle; the
        // expected results depend on the travel alone.
        const FloatRect r = picture_drag_rect({c.start, c.handle, 100, 100, 100 + c.dx, 100 + c.dy});
        EXPECT_TRUE(std::isfinite(r.x0) && std::isfinite(r.y0) && std::isfinite(r.x1) && std::isfinite(r.y1)) << c.what;
        expect_rect(r, c.expected, c.what);
    }
}

}  // namespace
}  // namespace voru
