#include "ui/icons/fill_area.hpp"

#include "ui/icons/svg_path.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace ui {
namespace {

IconLayer filled(std::string_view path) {
    const IconSlot slot{path, IconRole::Fill};
    return parse_svg_path({&slot, 1}).at(0);
}

double area_of(const IconArea& area) {
    double total = 0;
    for (std::size_t i = 0; i + 3 < area.trapezoids.size(); i += 4) {
        const IconPoint* t = &area.trapezoids[i];
        EXPECT_EQ(t[0].y, t[1].y);
        EXPECT_EQ(t[2].y, t[3].y);
        EXPECT_LE(t[0].x, t[1].x);
        EXPECT_LE(t[3].x, t[2].x);
        total += ((t[1].x - t[0].x) + (t[2].x - t[3].x)) / 2 * (t[2].y - t[1].y);
    }
    return total;
}

// The trapezoids cover the inside by the non-zero rule exactly once.
TEST(FillArea, CoversTheInsideByTheNonZeroRule) {
    struct Case {
        const char* path;
        double area;
        double tolerance = 1e-4;
    };
    const Case cases[] = {
        {"M0 0H10V10H0Z", 100},
        {"M0 0H10V10H0", 100},  // open subpaths are filled as if closed
        {"M0 0H10V10H0Z M3 3V7H7V3Z", 84},  // a hole drawn the other way round
        {"M0 0H10V10H0Z M3 3H7V7H3Z", 100},  // drawn the same way: wound twice, still inside
        {"M0 0H10V10H0Z M20 0H24V4H20Z", 116},  // apart
        {"M0 0L10 10H0L10 0Z", 50},  // crossing itself
        {"M0 0H10V10H0Z M5 0H15V10H5Z", 150},  // overlapping
        {"M12 2A10 10 0 1 0 12 22A10 10 0 1 0 12 2Z M12 6A6 6 0 1 1 12 18A6 6 0 1 1 12 6Z", M_PI * (100 - 36),
         kFlatteningTolerance * 2 * M_PI * (10 + 6)},  // chords within the tolerance of both circles
        {"M1 1Z", 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(area_of(filled(c.path).area), c.area, c.tolerance) << c.path;
    // The sweep continues a trapezoid while its two edges go on: one for a square.
    EXPECT_EQ(filled("M0 0H10V10H0Z M20 2H24V4H20Z").area.trapezoids.size(), 8U);
}

TEST(FillArea, SmoothsOutwardsOnEveryBoundary) {
    const IconLayer ring = filled("M0 0H10V10H0Z M3 3V7H7V3Z");
    const std::vector<IconPoint>& outward = ring.area.outward;
    ASSERT_EQ(outward.size(), 8U);
    // The outer square's corners point away from it, the hole's into the hole; corners
    // lengthen the unit normals so that the band keeps its width.
    EXPECT_NEAR(outward[0].x, -1, 1e-5);
    EXPECT_NEAR(outward[0].y, -1, 1e-5);
    EXPECT_NEAR(outward[2].x, 1, 1e-5);
    EXPECT_NEAR(outward[2].y, 1, 1e-5);
    EXPECT_NEAR(outward[4].x, 1, 1e-5);  // the hole's corner (3, 3)
    EXPECT_NEAR(outward[4].y, 1, 1e-5);
    // A square inside a square drawn the same way lies inside the filled area: no band.
    const IconLayer nested = filled("M0 0H10V10H0Z M3 3H7V7H3Z");
    EXPECT_EQ(nested.area.outward[4], (IconPoint{0, 0}));
}

}  // namespace
}  // namespace ui
