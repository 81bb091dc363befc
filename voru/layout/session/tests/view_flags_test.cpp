/*
 * Checks the default view flags, the limits on the zoom, and the switch to print flags and back.
 * The last test runs print_view_flags and ScopedViewFlags together, as one replaces the live flags
 * with what the other returns.
 */
#include "voru/layout/session/view_flags.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace voru {
namespace {

TEST(ViewFlags, StartWithTheScreenDefaults) {
    const ViewFlags view;
    EXPECT_EQ(view.geometry_mode, PageGeometryMode::Document);
    EXPECT_EQ(view.markup_mode, MarkupMode::AllMarkup);
    EXPECT_EQ(view.web_width, 600.0F);
    EXPECT_EQ(view.zoom, 1.0F);
    EXPECT_EQ(view.pages_across, 1U);
    EXPECT_EQ(view.line_height_factor, 1.15F);
    EXPECT_FALSE(view.merge_field_shading || view.formatting_marks || view.text_spacing || view.dark_page);
}

// A zoom of 0 or -3 is raised to 0.1 and infinity is cut to 5, while NaN counts as 1. Exact
// comparison works because the expected values come from the same float products.
TEST(ViewFlags, ScaleKeepsTheZoomInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float zoom, scale;
    } cases[] = {{1.0F, 1.3333334F},         {1.5F, 1.5F * 1.3333334F}, {0.0F, 0.1F * 1.3333334F},
                 {-3.0F, 0.1F * 1.3333334F}, {inf, 5.0F * 1.3333334F},  {nan, 1.3333334F}};
    for (const auto& c : cases) {
        ViewFlags view;
        view.zoom = c.zoom;
        EXPECT_EQ(px_per_point(view), c.scale) << c.zoom;
    }
}

TEST(ViewFlags, PrintFlagsAndTheirScopeRestoreTheScreenFlags) {
    ViewFlags screen;
    screen.zoom = 2.5F;
    screen.geometry_mode = PageGeometryMode::Web;
    screen.web_width = 300.0F;
    // Each flag that printing resets is first moved off its print value, so a reset that fails to
    // happen shows.
    screen.formatting_marks = screen.merge_field_shading = screen.text_spacing = screen.dark_page = true;
    screen.pages_across = 3;
    screen.line_height_factor = kNoLeadingLineHeightFactor;
    const ViewFlags before = screen;
    {
        // The print flags are computed from the screen flags before the scope overwrites them.
        ScopedViewFlags scope(screen, print_view_flags(screen, MarkupMode::Original));
        EXPECT_EQ(screen.markup_mode, MarkupMode::Original);
        EXPECT_EQ(screen.zoom, 1.0F);
        EXPECT_EQ(screen.geometry_mode, PageGeometryMode::Document);
        EXPECT_FALSE(screen.formatting_marks || screen.merge_field_shading || screen.text_spacing || screen.dark_page);
        EXPECT_EQ(screen.pages_across, 3U);
        EXPECT_EQ(screen.line_height_factor, kNoLeadingLineHeightFactor);
    }
    // The inner block has ended, so the scope's destructor has already put the saved flags back.
    EXPECT_EQ(screen, before);
}

}  // namespace
}  // namespace voru
