#include "ui/icons/svg_path.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {
namespace {

struct ExpectedSubpath {
    std::vector<IconPoint> points;
    bool closed = false;
};

std::vector<IconLayer> parse(std::string_view text, IconRole role = IconRole::Line) {
    const IconSlot slot{text, role};
    return parse_svg_path({&slot, 1});
}

std::string describe(const std::vector<IconSubpath>& subpaths) {
    std::string text;
    for (const IconSubpath& subpath : subpaths) {
        text += "[";
        for (IconPoint p : subpath.points) text += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
        text += subpath.closed ? " closed]" : " ]";
    }
    return text;
}

// Polylines of straight commands: every point is known exactly.
TEST(ParseSvgPath, StraightCommandsGiveTheirPoints) {
    struct Case {
        const char* text;
        std::vector<ExpectedSubpath> expected;
    };
    const Case cases[] = {
        {"M1 2L3 4", {{{{1, 2}, {3, 4}}}}},
        {"m1 2l3 4", {{{{1, 2}, {4, 6}}}}},
        {"M1 1 2 2 3 3", {{{{1, 1}, {2, 2}, {3, 3}}}}},  // further pairs of a move-to are line-tos
        {"m1 1 2 2", {{{{1, 1}, {3, 3}}}}},  // ...relative after a relative move-to
        {"M1 1H5V7h-2v-1", {{{{1, 1}, {5, 1}, {5, 7}, {3, 7}, {3, 6}}}}},
        {"M1 1L2 2 3 1", {{{{1, 1}, {2, 2}, {3, 1}}}}},
        {"M1 1Z", {{{{1, 1}}, true}}},  // a move-to closed at once: one point, closed
        {"M1 1L2 2ZM5 5L6 6", {{{{1, 1}, {2, 2}}, true}, {{{5, 5}, {6, 6}}}}},
        {"M1 1L2 2 M5 5l1 1", {{{{1, 1}, {2, 2}}}, {{{5, 5}, {6, 6}}}}},
        // After a close-path a drawing command starts again where the closed subpath began.
        {"M1 1L2 2zl3 0", {{{{1, 1}, {2, 2}}, true}, {{{1, 1}, {4, 1}}}}},
        {"M0,0L1e1,0 10-5", {{{{0, 0}, {10, 0}, {10, -5}}}}},  // exponent, minus as separator
        {"M.5.5L1.5.5", {{{{0.5F, 0.5F}, {1.5F, 0.5F}}}}},  // a second point ends a number
        {"M+1-2E0l 2.5e-1 , -0.25E+1", {{{{1, -2}, {1.25F, -4.5F}}}}},
        {" \t\nM 1 1 \n", {{{{1, 1}}}}},
        {"M1 1A0 3 0 0 1 4 5", {{{{1, 1}, {4, 5}}}}},  // an arc without radius is a line
        {"M1 1A2 2 0 0 1 1 1", {{{{1, 1}}}}},  // an arc to its own start is left out
    };
    for (const Case& c : cases) {
        const std::vector<IconLayer> layers = parse(c.text);
        ASSERT_EQ(layers.size(), 1U) << c.text;
        const std::vector<IconSubpath>& subpaths = layers[0].subpaths;
        bool same = subpaths.size() == c.expected.size();
        for (std::size_t i = 0; same && i < subpaths.size(); ++i)
            same = subpaths[i].closed == c.expected[i].closed &&
                   std::ranges::equal(subpaths[i].points, c.expected[i].points, [](IconPoint a, IconPoint b) {
                       return std::abs(a.x - b.x) < 1e-5F && std::abs(a.y - b.y) < 1e-5F;
                   });
        EXPECT_TRUE(same) << c.text << " gave " << describe(subpaths);
    }
}

// The greatest distance from a point of the curve to the polyline.
double gap(const std::vector<IconPoint>& polyline, const std::function<IconPoint(double)>& curve) {
    double worst = 0;
    for (int i = 0; i <= 400; ++i) {
        const IconPoint c = curve(i / 400.0);
        double nearest = INFINITY;
        for (std::size_t k = 0; k + 1 < polyline.size(); ++k) {
            const double ax = polyline[k].x, ay = polyline[k].y;
            const double dx = polyline[k + 1].x - ax, dy = polyline[k + 1].y - ay;
            const double t = std::clamp(((c.x - ax) * dx + (c.y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            nearest = std::min(nearest, std::hypot(ax + t * dx - c.x, ay + t * dy - c.y));
        }
        worst = std::max(worst, nearest);
    }
    return worst;
}

IconPoint cubic(IconPoint p0, IconPoint p1, IconPoint p2, IconPoint p3, double t) {
    const double u = 1 - t;
    return {float(u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x),
            float(u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y)};
}

IconPoint quadratic(IconPoint p0, IconPoint p1, IconPoint p2, double t) {
    const double u = 1 - t;
    return {float(u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x), float(u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y)};
}

// Curves come out within the tolerance, the smooth forms reflecting the control point
// before them.
TEST(ParseSvgPath, CurvesStayWithinTheTolerance) {
    constexpr double kSlack = kFlatteningTolerance + 1e-4;  // float storage
    struct Case {
        const char* text;
        IconPoint end;
        std::function<IconPoint(double)> first_half, second_half;
    };
    const Case cases[] = {
        {"M0 0C0 10 10 10 10 0S20-10 20 0",
         {20, 0},
         [](double t) { return cubic({0, 0}, {0, 10}, {10, 10}, {10, 0}, t); },
         [](double t) { return cubic({10, 0}, {10, -10}, {20, -10}, {20, 0}, t); }},
        {"m0 0c0 10 10 10 10 0s10-10 10 0",
         {20, 0},
         [](double t) { return cubic({0, 0}, {0, 10}, {10, 10}, {10, 0}, t); },
         [](double t) { return cubic({10, 0}, {10, -10}, {20, -10}, {20, 0}, t); }},
        {"M0 0Q5 10 10 0T20 0",
         {20, 0},
         [](double t) { return quadratic({0, 0}, {5, 10}, {10, 0}, t); },
         [](double t) { return quadratic({10, 0}, {15, -10}, {20, 0}, t); }},
        {"M0 0q5 10 10 0t10 0",
         {20, 0},
         [](double t) { return quadratic({0, 0}, {5, 10}, {10, 0}, t); },
         [](double t) { return quadratic({10, 0}, {15, -10}, {20, 0}, t); }},
        // A smooth curve after a straight line takes the current point as its first control.
        {"M0 0L10 0S20 10 20 0",
         {20, 0},
         [](double t) { return IconPoint{float(10 * t), 0}; },
         [](double t) { return cubic({10, 0}, {10, 0}, {20, 10}, {20, 0}, t); }},
    };
    for (const Case& c : cases) {
        const std::vector<IconLayer> layers = parse(c.text);
        ASSERT_EQ(layers.size(), 1U);
        ASSERT_EQ(layers[0].subpaths.size(), 1U) << c.text;
        const std::vector<IconPoint>& points = layers[0].subpaths[0].points;
        EXPECT_EQ(points.back(), c.end) << c.text;
        const auto middle = std::ranges::find(points, IconPoint{10, 0});
        ASSERT_NE(middle, points.end()) << c.text;
        EXPECT_LE(gap({points.begin(), middle + 1}, c.first_half), kSlack) << c.text;
        EXPECT_LE(gap({middle, points.end()}, c.second_half), kSlack) << c.text;
    }
}

// A circle of two arcs, in every spelling of the flags, follows the circle within the
// tolerance on both sides.
TEST(ParseSvgPath, ArcsFollowTheirEllipse) {
    const char* spellings[] = {
        "M2 12A10 10 0 1 0 22 12A10 10 0 1 0 2 12Z",
        "M2 12a10 10 0 1 0 20 0a10 10 0 1 0-20 0z",
        "M2 12a10,10,0,1,0,20,0a10,10,0,1,0,-20,0z",
        "M2 12a10 10 0 1020 0 10 10 0 10-20 0z",  // flags without separators, arcs repeated
        "M2 12A5 5 0 1 0 22 12A5 5 90 1 0 2 12Z",  // radii too small are scaled up
    };
    for (const char* text : spellings) {
        const std::vector<IconLayer> layers = parse(text);
        ASSERT_EQ(layers.size(), 1U);
        ASSERT_EQ(layers[0].subpaths.size(), 1U) << text;
        const IconSubpath& circle = layers[0].subpaths[0];
        EXPECT_TRUE(circle.closed);
        double lowest = 0;
        for (std::size_t i = 0; i < circle.points.size(); ++i) {
            const IconPoint a = circle.points[i];
            const IconPoint b = circle.points[(i + 1) % circle.points.size()];
            EXPECT_NEAR(std::hypot(a.x - 12, a.y - 12), 10, kFlatteningTolerance) << text;
            lowest = std::max(lowest, double(std::max(a.y, b.y)));
            EXPECT_GE(std::hypot((a.x + b.x) / 2 - 12, (a.y + b.y) / 2 - 12), 10 - kFlatteningTolerance - 1e-4) << text;
        }
        // Large-arc flag 1 with sweep 0 from the left goes round through the bottom (y down).
        EXPECT_NEAR(lowest, 22, 1e-3) << text;
    }
}

TEST(ParseSvgPath, BrokenTextGivesALayerWithoutSubpaths) {
    const char* broken[] = {
        "L1 1",  // no move-to first
        "M1 1L",  // arguments missing
        "M1",
        "M1 1L2 2 3",
        "M1 1X2 2",  // no such command
        "M1,,2",
        "M1 1,",
        "M1 1 Z 3 3",  // close-path takes no numbers
        "M1 1 2e 2",  // an exponent without digits
        "M1 1A1 1 0 2 0 3 3",  // a flag is 0 or 1
        "M1 1A1 1 0 0",
        "M1e999 0",  // beyond a double
        "M1e39 0",  // beyond a float
        "M-1e308 0C1e308 0-1e308 0 1e308 0",  // overflows in the curve's arithmetic
        "M. 1",
        ",M1 1",
    };
    for (const char* text : broken) {
        const std::vector<IconLayer> layers = parse(text, IconRole::AccentLine);
        ASSERT_EQ(layers.size(), 1U) << text;
        EXPECT_EQ(layers[0].role, IconRole::AccentLine);
        EXPECT_TRUE(layers[0].subpaths.empty()) << text << " gave " << describe(layers[0].subpaths);
    }
}

TEST(ParseSvgPath, OneLayerPerUsedSlotInSlotOrder) {
    const IconSlot slots[] = {
        {"", IconRole::Line},
        {"M1 1L2 2", IconRole::AccentLine},
        {"M1 1L", IconRole::Line},  // broken: a layer without subpaths
        {"", IconRole::AccentLine},
        {"M0 0H4V4H0Z", IconRole::Fill},
    };
    const std::vector<IconLayer> layers = parse_svg_path(slots);
    ASSERT_EQ(layers.size(), 3U);
    EXPECT_EQ(layers[0].role, IconRole::AccentLine);
    EXPECT_EQ(layers[0].subpaths.size(), 1U);
    EXPECT_EQ(layers[1].role, IconRole::Line);
    EXPECT_TRUE(layers[1].subpaths.empty());
    EXPECT_EQ(layers[2].role, IconRole::Fill);
    EXPECT_EQ(layers[2].subpaths.size(), 1U);
    EXPECT_TRUE(parse_svg_path({}).empty());
}

}  // namespace
}  // namespace ui
