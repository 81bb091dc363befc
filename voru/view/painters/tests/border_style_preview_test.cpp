#include "voru/view/painters/border_style_preview.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

const ImVec2 kMin{10, 20};

TEST(BorderStylePreview, EachStyleDrawsItsLines) {
    const ImVec2 max{50, 30};  // 40 wide, middle at 25
    struct Case {
        std::uint8_t style;
        std::vector<float> ys;
        std::vector<float> widths;
    };
    for (const Case& c : {Case{0, {25}, {1.5F}}, Case{1, {23, 27}, {1.2F, 1.2F}},
                          Case{5, {22, 25, 28}, {0.9F, 0.9F, 0.9F}}, Case{6, {22.5F, 26.5F}, {0.9F, 2.7F}},
                          Case{8, {25}, {1.5F}}, Case{255, {25}, {1.5F}}}) {
        SCOPED_TRACE(static_cast<int>(c.style));
        const BorderStylePreview preview = border_style_preview(kMin, max, c.style, 1.5F);
        ASSERT_EQ(preview.segments.size(), c.ys.size());
        for (std::size_t i = 0; i < c.ys.size(); ++i) {
            EXPECT_FLOAT_EQ(preview.segments[i].y, c.ys[i]);
            EXPECT_FLOAT_EQ(preview.segments[i].width, c.widths[i]);
            EXPECT_FLOAT_EQ(preview.segments[i].x0, 10);
            EXPECT_FLOAT_EQ(preview.segments[i].x1, 50);
        }
        EXPECT_TRUE(preview.dots.empty());
        EXPECT_TRUE(preview.wave.empty());
    }
}

TEST(BorderStylePreview, DotsDashesAndTheWave) {
    const BorderStylePreview dotted = border_style_preview(kMin, {50, 30}, 2, 1.5F);
    ASSERT_EQ(dotted.dots.size(), 9U);
    EXPECT_FLOAT_EQ(dotted.dots.back().x, 46);
    EXPECT_FLOAT_EQ(dotted.dot_radius, 1.05F);

    // Dashes of 5 and gaps of 3 at width 1: the last dash is cut at the end.
    const BorderStylePreview dashes = border_style_preview(kMin, {30, 30}, 3, 1);
    ASSERT_EQ(dashes.segments.size(), 3U);
    EXPECT_FLOAT_EQ(dashes.segments[1].x0, 18);
    EXPECT_FLOAT_EQ(dashes.segments[2].x1, 30);

    // Dash 6, gap 3, dash 1.5, gap 3 at width 1 over 20: dashes at 10, 19 and 23.5.
    const BorderStylePreview dot_dash = border_style_preview(kMin, {30, 30}, 4, 1);
    ASSERT_EQ(dot_dash.segments.size(), 3U);
    EXPECT_FLOAT_EQ(dot_dash.segments[1].x0, 19);
    EXPECT_FLOAT_EQ(dot_dash.segments[1].x1, 20.5F);
    EXPECT_FLOAT_EQ(dot_dash.segments[2].x0, 23.5F);
    EXPECT_FLOAT_EQ(dot_dash.segments[2].x1, 29.5F);

    const BorderStylePreview wave = border_style_preview(kMin, {51.7F, 30}, 7, 1);
    ASSERT_EQ(wave.wave.size(), 21U);
    EXPECT_FLOAT_EQ(wave.wave.front().x, 10);
    EXPECT_FLOAT_EQ(wave.wave.front().y, 25);
    EXPECT_FLOAT_EQ(wave.wave.back().x, 50);
}

// A zero width ends at once: no wave, no dots, and the dashed styles draw nothing
// instead of stepping by zero for ever; the solid styles keep their zero-width lines.
TEST(BorderStylePreview, ZeroWidthEnds) {
    for (const std::uint8_t style : {2, 3, 4, 7}) {
        const BorderStylePreview preview = border_style_preview(kMin, {50, 30}, style, 0);
        EXPECT_TRUE(preview.segments.empty() && preview.dots.empty() && preview.wave.empty()) << int(style);
    }
    EXPECT_EQ(border_style_preview(kMin, {50, 30}, 1, 0).segments.size(), 2U);
}

}  // namespace
}  // namespace voru
