#include "voru/view/painters/page_shapes_painter.hpp"

#include "platform/glyph_atlas.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/tests/layout_test_support.hpp"
#include "voru/view/painters/formatting_marks.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace voru {
namespace {

// Textures that exist only as ids.
class NullTextures : public platform::GlyphTextures {
public:
    ImTextureID create(int, int) override { return reinterpret_cast<ImTextureID>(std::intptr_t{0x1000}); }
    void update(ImTextureID, int, int, int, int, const std::uint8_t*) override {}
    void destroy(ImTextureID) override {}
};

// A headless ImGui frame whose background draw list the painters draw into.
class ViewPainters : public ::testing::Test {
protected:
    platform::TextSystem text;
    LayoutSession session{text};
    ImGuiContext* context = nullptr;

    void SetUp() override {
        text.set_glyph_textures(std::make_unique<NullTextures>());
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(800, 600);
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        io.Fonts->Build();
        ImGui::NewFrame();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext(context);
    }

    ImDrawList& draw_list() { return *ImGui::GetBackgroundDrawList(); }

    // Vertices the shapes add to the draw list.
    int vertices_of(std::span<const PageShape> shapes) {
        const int before = draw_list().VtxBuffer.Size;
        paint_page_shapes(text, draw_list(), shapes);
        return draw_list().VtxBuffer.Size - before;
    }

    std::shared_ptr<const platform::Galley> galley_of(std::string_view piece) {
        return test::galley_of(text, session, piece);
    }
};

TEST_F(ViewPainters, DashedLinesAlternateDashesAndGaps) {
    EXPECT_EQ(vertices_of({}), 0);
    const PageShape solid{ShapeLine{0, 0, 6, 0, 0.5F, {0, 0, 0, 255}, false}};
    const int one = vertices_of(std::span(&solid, 1));
    ASSERT_GT(one, 0);
    // Width 0.5: dashes of 1.5 px at 0 and 3, gaps between them.
    const PageShape dashed{ShapeLine{0, 0, 6, 0, 0.5F, {0, 0, 0, 255}, true}};
    EXPECT_EQ(vertices_of(std::span(&dashed, 1)), 2 * one);
    const PageShape longer{ShapeLine{0, 0, 0, 7, 0.5F, {0, 0, 0, 255}, true}};
    EXPECT_EQ(vertices_of(std::span(&longer, 1)), 3 * one);  // the third dash is cut at the end
    // A dashed line without width has nothing to draw and stops.
    const PageShape hairline{ShapeLine{0, 0, 600, 0, 0, {0, 0, 0, 255}, true}};
    EXPECT_EQ(vertices_of(std::span(&hairline, 1)), 0);
}

TEST_F(ViewPainters, GalleyShapesClipToThePainterAndTheirOwnRect) {
    const auto galley = galley_of("clip");
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const PageShape open{ShapeGalley{galley, 10, 10, nan, nan, nan, nan}};
    const int drawn = vertices_of(std::span(&open, 1));
    EXPECT_GT(drawn, 0);
    // A clip rectangle wholly outside the painter's draws nothing.
    const PageShape outside{ShapeGalley{galley, 10, 10, 900, 700, 1000, 800}};
    EXPECT_EQ(vertices_of(std::span(&outside, 1)), 0);
    const PageShape empty{ShapeGalley{text.layout({}), 10, 10, nan, nan, nan, nan}};
    EXPECT_EQ(vertices_of(std::span(&empty, 1)), 0);
    // Rotated and right-aligned text draw the same glyphs.
    const PageShape others[] = {{ShapeRotatedText{"clip", galley, 200, 200, 0.7F, {200, 0, 0, 255}, 12}},
                                {ShapeText{"clip", galley, 300, 40, 12}}};
    EXPECT_EQ(vertices_of(others), 2 * drawn);
}

TEST_F(ViewPainters, FormattingMarks) {
    const auto marks_of = [&](std::u32string_view chars, std::span<const LineLayout> lines) {
        const int before = draw_list().VtxBuffer.Size;
        paint_formatting_marks(text, draw_list(), 20, 20, lines, std::span(chars.data(), chars.size()));
        return draw_list().VtxBuffer.Size - before;
    };
    const auto line_of = [&](std::string_view piece, std::size_t start, std::size_t end, std::size_t next, float y) {
        LineLayout line;
        line.set_galley(galley_of(piece));
        line.start = start;
        line.end = end;
        line.hard_break = next > end;
        line.y = y;
        line.height = 20;
        return line;
    };
    // One glyph per mark: "¶" alone after a word.
    const LineLayout word = line_of("ab", 0, 2, 2, 0);
    const int one = marks_of(U"ab", std::span(&word, 1));
    ASSERT_GT(one, 0);
    // "·" under the space, "→" at the tab, "¶" at the end.
    const LineLayout spaced = line_of("a b\tc", 0, 5, 5, 0);
    EXPECT_EQ(marks_of(U"a b\tc", std::span(&spaced, 1)), 3 * one);
    // A line ended by a line break shows "↵"; the last line carries the "¶".
    const LineLayout two[] = {line_of("ab", 0, 2, 3, 0), line_of("cd", 3, 5, 5, 20)};
    EXPECT_EQ(marks_of(U"ab\ncd", two), 2 * one);
    // A line that is not the last and has no break gets no end mark.
    const LineLayout wrapped[] = {line_of("ab", 0, 2, 2, 0), line_of("cd", 2, 4, 4, 20)};
    EXPECT_EQ(marks_of(U"abcd", wrapped), one);
}

}  // namespace
}  // namespace voru
