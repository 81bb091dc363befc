/*
 * Checks the ruler's arithmetic: where ticks, indent markers and tab stops stand, how pointer
 * positions snap, and which page the ruler is over. The harness lays out a small document at a
 * chosen zoom, and the geometry of its first page is compared with values worked out from the page
 * frame. Horizontal distances are points times the scale, counted from an edge of the text column.
 */
#include "voru/view/ruler/ruler_geometry.hpp"

#include "voru/view/ruler/tests/ruler_harness.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace voru {
namespace {

using test::para;
using test::RulerHarness;

// Letter paper with 1-inch margins (the test documents' section), at zoom 1 and 2: the
// text column starts one inch from the page's left edge, ticks every quarter
// centimetre from the margin both ways, whole centimetres numbered without a sign.
TEST(RulerGeometry, TicksCountCentimetresFromTheMarginAtEachZoom) {
    for (const float zoom : {1.0F, 2.0F}) {
        SCOPED_TRACE(zoom);
        RulerHarness h(para("text"), zoom);
        const RulerGeometry g = h.geometry();
        const PageRect page = h.scene.frames.at(0).page_rect;
        const float scale = zoom * 4 / 3;
        EXPECT_FLOAT_EQ(g.scale, scale);
        EXPECT_FLOAT_EQ(g.text_left, page.left + 72 * scale);
        EXPECT_FLOAT_EQ(g.text_right, page.right - 72 * scale);
        EXPECT_NEAR(g.quarter(), 9.449F * zoom, 0.001F);

        const std::vector<RulerTick> ticks = ruler_ticks(g);
        ASSERT_FALSE(ticks.empty());
        EXPECT_GE(ticks.front().x, page.left + kKindButtonRoom);
        EXPECT_LE(ticks.back().x, page.right);
        struct Case {
            int quarters;  // from the margin
            unsigned number;
            float half_length;
        };
        // Four quarters make a centimetre, so 4 and -4 both carry the number 1 and have no tick
        // length; 0 carries no number and gets the long tick of a half centimetre.
        const Case cases[] = {{0, 0, 3}, {1, 0, 1.5F}, {2, 0, 3}, {4, 1, 0}, {8, 2, 0}, {-1, 0, 1.5F}, {-4, 1, 0}};
        for (const Case& c : cases) {
            const float x = g.text_left + static_cast<float>(c.quarters) * g.quarter();
            // Found by position and not by index, since the first tick's index from the margin
            // depends on the kind button's room. The tolerance takes up float rounding.
            const auto tick = std::ranges::find_if(ticks, [&](const RulerTick& t) { return std::abs(t.x - x) < 0.01F; });
            ASSERT_NE(tick, ticks.end()) << c.quarters;
            EXPECT_EQ(tick->centimetres, c.number) << c.quarters;
            EXPECT_EQ(tick->half_length, c.half_length) << c.quarters;
        }
        // Ticks stand a quarter centimetre apart, none in the kind button's room.
        for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i].x - ticks[i - 1].x, g.quarter(), 0.01F);
        // One more quarter to the left would fall into the button's room, so no tick that fits has
        // been left out at the start.
        EXPECT_LT(ticks.front().x - g.quarter(), page.left + kKindButtonRoom);
    }
}

TEST(RulerGeometry, MarkersAndStopsStandAtTheirIndents) {
    RulerHarness h(para("text"), 2);
    const RulerGeometry g = h.geometry();
    docx::ParagraphProps props;
    props.indent_left = 36;
    // The first line counts from the left indent: 36 - 18 puts its marker 18 pt from the margin,
    // which is 48 px at zoom 2.
    props.first_line = -18;
    props.indent_right = 9;
    struct Case {
        IndentMarker kind;
        float x;
        float y0, y1;
    };
    const float t = g.top;
    const Case cases[] = {
        {IndentMarker::FirstLine, g.text_left + g.scale * 18, t, t + 10},
        {IndentMarker::Hanging, g.text_left + g.scale * 36, t + 10, t + 18},
        {IndentMarker::Left, g.text_left + g.scale * 36, t + 18, t + 24},
        {IndentMarker::Right, g.text_right - g.scale * 9, t + 10, t + 18},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(indent_marker_x(g, c.kind, props), c.x);
        const RulerRect r = indent_marker_rect(g, c.kind, c.x);
        EXPECT_FLOAT_EQ(r.x0, c.x - 6);
        EXPECT_FLOAT_EQ(r.x1, c.x + 6);
        EXPECT_FLOAT_EQ(r.y0, c.y0);
        EXPECT_FLOAT_EQ(r.y1, c.y1);
    }
    const float tab = tab_stop_x(g, {.position = 72});
    EXPECT_FLOAT_EQ(tab, g.text_left + 72 * g.scale);
    const RulerRect square = tab_stop_rect(g, tab);
    EXPECT_FLOAT_EQ(square.y0, t + 11);
    EXPECT_FLOAT_EQ(square.y1, t + 23);
}

TEST(RulerGeometry, PointerPositionsSnapToQuarterOrTwentiethCentimetres) {
    RulerHarness h(para("text"));
    const RulerGeometry g = h.geometry();
    // 30 px right of the margin is three quarter centimetres: 21.26 pt.
    EXPECT_NEAR(clicked_tab_position(g, g.text_left + 30), 21.26F, 0.01F);
    // A quarter is 9.449 px here, and 30 / 9.449 = 3.17 rounds to 3.
    EXPECT_NEAR(dragged_x(g, g.text_left + 30, false) - g.text_left, 3 * g.quarter(), 0.001F);
    // A twentieth is 1.89 px, and 30 / 1.89 = 15.87 rounds to 16.
    EXPECT_NEAR(dragged_x(g, g.text_left + 30, true) - g.text_left, 16 * g.centimetre() / 20, 0.001F);
    // Kept on the page.
    EXPECT_FLOAT_EQ(dragged_x(g, g.page_left - 50, false), g.page_left);
    // The left edge, 96 px from the margin, is 10.16 quarters away, so landing exactly on it above
    // shows that the limit is applied after the snap.
    EXPECT_FLOAT_EQ(dragged_x(g, g.page_right + 50, true), g.page_right);
}

TEST(RulerGeometry, StandsOverThePageOfTheCaret) {
    std::string content;
    for (int i = 0; i < 120; ++i) content += para("line " + std::to_string(i));
    RulerHarness h(content);
    // With a single page the last frame would also be the first, and the check on block 119 would
    // prove nothing.
    ASSERT_GE(h.scene.frames.size(), 2U);
    const RulerRect visible{0, 0, 1600, 1200};
    const auto frame_of = [&](std::size_t block) {
        return ruler_frame(h.scene.frames, h.scene.layout.layout->blocks, h.editor.document().body,
                           test::body_place(block, 0), h.scene.view, visible);
    };
    EXPECT_EQ(frame_of(0), 0U);
    EXPECT_EQ(frame_of(119), h.scene.frames.size() - 1);
    // Without a laid-out caret: the first page in sight.
    const RulerRect lower{0, h.scene.frames[1].page_rect.top + 5, 1600, 5000};
    // Block 500 is past the 120 paragraphs, so the choice falls to the visible rectangle, which
    // starts 5 px below the second page's top.
    EXPECT_EQ(ruler_frame(h.scene.frames, h.scene.layout.layout->blocks, h.editor.document().body,
                          test::body_place(500, 0), h.scene.view, lower),
              1U);
}

}  // namespace
}  // namespace voru
