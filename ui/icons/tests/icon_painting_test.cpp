#include "ui/icons/icon_painting.hpp"

#include "platform/galley_painter.hpp"
#include "platform/headless_gui.hpp"
#include "ui/icons/icon_registry.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace ui {
namespace {

constexpr platform::Rgba kSlate{51, 65, 85, 255};

struct Bounds {
    float min_x = INFINITY, min_y = INFINITY, max_x = -INFINITY, max_y = -INFINITY;
};

class IconPainting : public ::testing::Test {
protected:
    static void SetUpTestSuite() { context_ = new platform::GuiContext; }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
    }

    // The vertices `paint` adds to a draw list of a headless frame; with `smooth` off the
    // shapes are painted exactly, without the toolkit's one-pixel edge bands.
    static std::vector<ImDrawVert> painted(const std::function<void(ImDrawList&)>& paint, bool smooth = true) {
        std::vector<ImDrawVert> vertices;
        platform::run_headless_frame(*context_, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImDrawList& list = *ImGui::GetForegroundDrawList();
            if (!smooth)
                list.Flags &= ~(ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                                ImDrawListFlags_AntiAliasedFill);
            const int before = list.VtxBuffer.Size;
            paint(list);
            vertices.assign(list.VtxBuffer.begin() + before, list.VtxBuffer.end());
        });
        return vertices;
    }
    static std::vector<ImDrawVert> icon(std::string_view name, ImVec2 min, ImVec2 max, platform::Rgba colour = kSlate,
                                        bool accents = true, bool smooth = true) {
        return painted([&](ImDrawList& list) { paint_icon(list, min, max, name, colour, accents); }, smooth);
    }
    static Bounds bounds(const std::vector<ImDrawVert>& vertices) {
        Bounds b;
        for (const ImDrawVert& v : vertices) {
            b.min_x = std::min(b.min_x, v.pos.x);
            b.min_y = std::min(b.min_y, v.pos.y);
            b.max_x = std::max(b.max_x, v.pos.x);
            b.max_y = std::max(b.max_y, v.pos.y);
        }
        return b;
    }
    // The straight colours of the vertices that are not faded out, without their alpha.
    static std::set<ImU32> inks(const std::vector<ImDrawVert>& vertices) {
        std::set<ImU32> colours;
        for (const ImDrawVert& v : vertices)
            if (v.col & IM_COL32_A_MASK) colours.insert(v.col & ~IM_COL32_A_MASK);
        return colours;
    }

    static platform::GuiContext* context_;
};

platform::GuiContext* IconPainting::context_ = nullptr;

ImU32 rgb(Rgb c) { return IM_COL32(c.r, c.g, c.b, 0); }
ImU32 rgb(platform::Rgba c) { return platform::straight_colour(c) & ~IM_COL32_A_MASK; }

// Every icon, at the sizes the interface uses, stays inside its rectangle: what shows
// exactly, and the smoothing bands fade out within two pixels of it.
TEST_F(IconPainting, EveryIconStaysInsideItsRectangle) {
    for (const float size : {16.0F, 24.0F, 48.0F}) {
        const ImVec2 min{100.5F, 40.25F};
        const ImVec2 max{min.x + size, min.y + size};
        const auto inside = [&](const Bounds& b, float band) {
            return b.min_x >= min.x - band && b.min_y >= min.y - band && b.max_x <= max.x + band &&
                   b.max_y <= max.y + band;
        };
        for (const IconDef& def : icon_table()) {
            const std::vector<ImDrawVert> vertices = icon(def.name, min, max);
            std::vector<ImDrawVert> visible;
            std::ranges::copy_if(vertices, std::back_inserter(visible),
                                 [](const ImDrawVert& v) { return (v.col & IM_COL32_A_MASK) != 0; });
            ASSERT_FALSE(visible.empty()) << def.name;
            EXPECT_TRUE(inside(bounds(visible), 0.01F)) << def.name << " at " << size;
            EXPECT_TRUE(inside(bounds(vertices), 2.01F)) << def.name << " at " << size;
        }
    }
}

// Lines 1.6 units wide, the box's square from 2 to 22 on the rectangle's smaller side at
// its top left: FilterLines draws from (4, 6) to (20, 18) with round caps.
TEST_F(IconPainting, ScalesTheInnerSquareOntoTheSmallerSide) {
    struct Case {
        ImVec2 max;  // the rectangle from (0, 0)
        float scale;
    };
    const Case cases[] = {
        {{16, 16}, 0.8F},  // strokes of 1.28 points
        {{20, 20}, 1},
        {{40, 20}, 1},  // drawn in the left 20 by 20
        {{20, 40}, 1},
        {{24, NAN}, 1.2F},  // a height that is not a number: the width serves
    };
    for (const Case& c : cases) {
        const Bounds b = bounds(icon("FilterLines", {0, 0}, c.max, kSlate, true, false));
        const float cap = 0.8F * c.scale;
        EXPECT_NEAR(b.min_x, 2 * c.scale - cap, 1e-3) << c.max.x;
        EXPECT_NEAR(b.max_x, 18 * c.scale + cap, 1e-3) << c.max.x;
        EXPECT_NEAR(b.min_y, 4 * c.scale - cap, 1e-3) << c.max.x;
        EXPECT_NEAR(b.max_y, 16 * c.scale + cap, 1e-3) << c.max.x;
    }
}

TEST_F(IconPainting, AccentColoursGoToAccentLayersOnly) {
    const platform::Rgba caller{200, 10, 120, 255};
    for (const IconDef& def : icon_table()) {
        std::set<IconRole> roles;
        for (const IconLayer& layer : icon_registry().at(def.name)) roles.insert(layer.role);
        std::set<ImU32> expected{};
        const bool first = roles.contains(IconRole::AccentLine) || roles.contains(IconRole::AccentFill);
        const bool plain = roles.contains(IconRole::Line) || roles.contains(IconRole::Fill);
        if (plain || (first && !def.accent) || (roles.contains(IconRole::SecondAccentLine) && !def.second_accent))
            expected.insert(rgb(caller));
        if (first && def.accent) expected.insert(rgb(*def.accent));
        if (roles.contains(IconRole::SecondAccentLine) && def.second_accent) expected.insert(rgb(*def.second_accent));
        EXPECT_EQ(inks(icon(def.name, {0, 0}, {24, 24}, caller, true)), expected) << def.name;
        EXPECT_EQ(inks(icon(def.name, {0, 0}, {24, 24}, caller, false)), std::set{rgb(caller)}) << def.name;
    }
    // ClientBilling has both accents, and a line in each.
    const std::set<ImU32> billing = inks(icon("ClientBilling", {0, 0}, {24, 24}, caller, true));
    EXPECT_EQ(billing, (std::set{rgb(caller), rgb(Rgb{0x4F, 0x46, 0xE5}), rgb(Rgb{0x05, 0x96, 0x69})}));
}

TEST_F(IconPainting, TheAccentFillIsAFaintTint) {
    // Check: the faint layer in its accent at a fifth of full opacity, then the outline.
    const std::vector<ImDrawVert> vertices = icon("Check", {0, 0}, {24, 24}, kSlate, true, false);
    std::set<ImU32> colours;
    for (const ImDrawVert& v : vertices) colours.insert(v.col);
    EXPECT_EQ(colours, (std::set{IM_COL32(0x05, 0x96, 0x69, 51), platform::straight_colour(kSlate)}));
    // A disabled control's colour, accents off: both layers in it, the tint fainter still.
    const platform::Rgba disabled{20, 26, 34, 102};
    colours.clear();
    for (const ImDrawVert& v : icon("Check", {0, 0}, {24, 24}, disabled, false, false)) colours.insert(v.col);
    const ImU32 straight = platform::straight_colour(disabled);
    EXPECT_EQ(colours, (std::set{(straight & ~IM_COL32_A_MASK) | IM_COL32(0, 0, 0, 20), straight}));
}

TEST_F(IconPainting, NamesOutsideTheTableAndEmptyRectanglesPaintNothing) {
    for (const char* name : {"", "check", "x", "Check ", "glyph:A"}) EXPECT_TRUE(icon(name, {0, 0}, {24, 24}).empty()) << name;
    EXPECT_TRUE(icon("Check", {10, 10}, {10, 10}).empty());
    EXPECT_TRUE(icon("Check", {10, 10}, {0, 0}).empty());
    EXPECT_TRUE(icon("Check", {0, 0}, {NAN, 24}).empty());
    EXPECT_TRUE(icon("Check", {0, 0}, {24, 24}, platform::kTransparent, false).empty());
    EXPECT_TRUE(icon("FilterLines", {0, 0}, {24, 24}, platform::kTransparent, false).empty());
}

TEST_F(IconPainting, GlyphNamesPaintTheirTextCentred) {
    const std::vector<ImDrawVert> glyph = painted([](ImDrawList& list) {
        paint_named_icon(context_->text(), list, {100, 100}, {132, 132}, "glyph:\u03A9", kSlate, true);
    });
    ASSERT_FALSE(glyph.empty());
    const Bounds b = bounds(glyph);
    EXPECT_NEAR((b.min_x + b.max_x) / 2, 116, 1.5);
    EXPECT_NEAR(b.max_x - b.min_x, 10.5, 2.5);  // one capital omega at 14 pixels
    EXPECT_EQ(inks(glyph), std::set{rgb(kSlate)});
    // Any other name is an icon of the table.
    const auto named = painted([](ImDrawList& list) {
        paint_named_icon(context_->text(), list, {0, 0}, {24, 24}, "Check", kSlate, true);
    });
    EXPECT_EQ(named.size(), icon("Check", {0, 0}, {24, 24}).size());
}

}  // namespace
}  // namespace ui
