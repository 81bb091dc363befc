/*
 * Checks what is painted over the pages at the caret: its line, text being composed, the
 * line-focus shades, the outline of a dragged picture, and scrolling to the caret. PageViewHarness
 * runs whole frames of the view, and the tests then read the draw list itself. Overlay shapes are
 * told apart by vertex colour, and their bounds are compared with the scene's geometry. State such
 * as the selection, focus or settings is set before a frame is run, because the vertices show just
 * what that frame painted.
 */
#include "voru/view/caret_overlays.hpp"

#include "voru/layout/text/caret_geometry.hpp"
#include "voru/view/tests/page_view_harness.hpp"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <limits>

namespace voru {
namespace {

using test::body_place;
using test::PageViewHarness;
using test::para;
using test::picture_run;

// Starts turned inside out, so the first vertex sets all four bounds. With `vertices` at 0 the
// bounds mean nothing, which is why tests look at the count first where a shape might be absent.
struct Box {
    float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
    float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
    int vertices = 0;
};

// The bounds of the overlay vertices of one colour (alpha ignored unless asked for).
Box vertices_of(const PageViewHarness& view, ImU32 colour, bool with_alpha = false) {
    // ImGui's antialiased edges have extra vertices of the same colour with zero alpha. Ignoring
    // alpha takes them in; an exact match leaves them out.
    const ImU32 mask = with_alpha ? 0xFFFFFFFF : ~IM_COL32_A_MASK;
    Box box;
    // Starts at the first overlay vertex, so page content in the same colour is not counted.
    for (int i = view.overlay_vertices_from; i < view.painter->VtxBuffer.Size; ++i) {
        const ImDrawVert& v = view.painter->VtxBuffer[i];
        if ((v.col & mask) != (colour & mask)) continue;
        box.x0 = std::min(box.x0, v.pos.x);
        box.y0 = std::min(box.y0, v.pos.y);
        box.x1 = std::max(box.x1, v.pos.x);
        box.y1 = std::max(box.y1, v.pos.y);
        ++box.vertices;
    }
    return box;
}

void select(Editor& editor, Place anchor, Place focus) { editor.select_exactly(Selection{anchor, focus}); }

TEST(CaretOverlays, CaretStandsWhereTheCaretGeometryPutsIt) {
    PageViewHarness view(para("first") + para("hello world"));
    select(view.editor, body_place(1, 3), body_place(1, 3));
    view.frame();

    // The second paragraph is used so that the block's own offset down the page counts in the
    // result.
    const BlockLayout& block = view.scene.layout.layout->blocks[1];
    const FloatRect in_paragraph = caret_rect_in_paragraph(block.lines, 3);
    const PageFrame& page = view.scene.frames[0];
    const float scale = px_per_point(view.scene.view);
    // The margin is in points and is scaled, while `origin_x` is added as it is, already in px. At
    // 1.5 px per point a margin of 72 adds 108.
    const float left = page.page_rect.left + page.setup.margin_left * scale + block.origin_x;
    // `start_y` is where this page begins in the running height of the layout, so it is taken off
    // to get a place on the page.
    const float top = page.page_rect.top + page.setup.margin_top * scale + block.origin_y - page.start_y;
    const Box caret = vertices_of(view, kOverlayTextColour);
    ASSERT_GT(caret.vertices, 0);
    EXPECT_NEAR((caret.x0 + caret.x1) / 2, left + (in_paragraph.x0 + in_paragraph.x1) / 2, 0.01);
    EXPECT_NEAR(caret.x1 - caret.x0, 1.5F, 0.01);
    EXPECT_NEAR(caret.y0, top + in_paragraph.y0, 0.01);
    EXPECT_NEAR(caret.y1, top + in_paragraph.y1, 0.01);
    // The input method's window has to open at the caret, so its x must be the very same number.
    EXPECT_EQ(GImGui->PlatformImePos.x, caret_screen_rect(view.editor, view.scene)->x0);

    // No line over a selection, without focus, or at a place that is not laid out.
    select(view.editor, body_place(1, 1), body_place(1, 3));
    view.frame();
    EXPECT_EQ(vertices_of(view, kOverlayTextColour).vertices, 0);
    select(view.editor, body_place(1, 3), body_place(1, 3));
    view.focused = false;
    view.frame();
    EXPECT_EQ(vertices_of(view, kOverlayTextColour).vertices, 0);
    view.focused = true;
    // The document has two paragraphs, so block 7 has no layout and no caret rectangle can be
    // given.
    select(view.editor, body_place(7, 0), body_place(7, 0));
    EXPECT_FALSE(caret_screen_rect(view.editor, view.scene));
}

TEST(CaretOverlays, CompositionCoversTheTextAfterTheCaret) {
    PageViewHarness view(para("hello world"));
    select(view.editor, body_place(0, 2), body_place(0, 2));
    // The text is in composition and not yet part of the paragraph, so it is painted as an
    // overlay.
    view.editor.compose("xyz");
    view.frame();
    const FloatRect caret = *caret_screen_rect(view.editor, view.scene);
    // Matched with its alpha: the opaque white ground that hides the page's text under the
    // composed one.
    const Box ground = vertices_of(view, IM_COL32_WHITE, true);
    ASSERT_GT(ground.vertices, 0);
    EXPECT_FLOAT_EQ(ground.x0, caret.x0);
    EXPECT_FLOAT_EQ(ground.y0, caret.y0);
    EXPECT_GT(ground.x1 - ground.x0, 10);
    // The underline runs along the caret's foot as far as the text is wide, and no
    // caret line reaches above the composed text.
    Box underline;
    for (int i = view.overlay_vertices_from; i < view.painter->VtxBuffer.Size; ++i) {
        const ImDrawVert& v = view.painter->VtxBuffer[i];
        // Picks out the underline by its height, half a pixel below the caret's foot. Other
        // vertices in the text colour are passed over.
        if (v.col != kOverlayTextColour || v.pos.y != caret.y1 + 0.5F) continue;
        underline.x0 = std::min(underline.x0, v.pos.x);
        underline.x1 = std::max(underline.x1, v.pos.x);
    }
    EXPECT_FLOAT_EQ(underline.x0, caret.x0);
    EXPECT_FLOAT_EQ(underline.x1, ground.x1);
    // No caret line: nothing in the text colour reaches above the composed text.
    EXPECT_GE(vertices_of(view, kOverlayTextColour).y0, caret.y0);
}

TEST(CaretOverlays, LineFocusLeavesItsLinesClear) {
    PageViewHarness view(para("one") + para("two") + para("three"));
    select(view.editor, body_place(1, 1), body_place(1, 1));
    // One and three lines are tried in the same view; the setting is read anew in each frame.
    for (std::uint8_t lines : {1, 3}) {
        view.settings.reading_room = ReadingRoom{.second_setting = lines};
        view.frame();
        const FloatRect caret = *caret_screen_rect(view.editor, view.scene);
        const float height = caret.y1 - caret.y0;
        const float centre = (caret.y0 + caret.y1) / 2;
        // Two shades: from the view's top down to the band and from the band down.
        const Box shade = vertices_of(view, kLineFocusShade, true);
        ASSERT_GT(shade.vertices, 0);
        EXPECT_FLOAT_EQ(shade.y0, view.widget.clip_min.y);
        EXPECT_FLOAT_EQ(shade.y1, view.widget.clip_max.y);
        // Starting from the outer ends, these close in on the band: `above` becomes the foot of
        // the upper shade and `below` the top of the lower one. With a caret 20 px high and three
        // lines, the gap between them must be 60.
        float above = shade.y0;
        float below = shade.y1;
        for (int i = view.overlay_vertices_from; i < view.painter->VtxBuffer.Size; ++i) {
            const ImDrawVert& v = view.painter->VtxBuffer[i];
            if (v.col != kLineFocusShade) continue;
            if (v.pos.y < centre) above = std::max(above, v.pos.y);
            if (v.pos.y > centre) below = std::min(below, v.pos.y);
        }
        EXPECT_NEAR(below - above, lines * height, 0.01) << int(lines);
    }
    // A default ReadingRoom has no line focus, so the shades must be gone in the next frame.
    view.settings.reading_room = ReadingRoom{};
    view.frame();
    EXPECT_EQ(vertices_of(view, kLineFocusShade, true).vertices, 0);
}

TEST(CaretOverlays, DraggedPictureOutlineFollowsThePointer) {
    PageViewHarness view("<w:p><w:r><w:t>ab</w:t></w:r>" + picture_run(false, 100, 50, 40, 10) + "</w:p>");
    // A copy taken before the drag, so the rectangle stays the starting one for the comparisons
    // below.
    const PlacedPicture picture = view.scene.pictures.at(0);
    // The press goes to the middle of the picture, away from the handles on its frame.
    const ImVec2 from((picture.screen_rect.x0 + picture.screen_rect.x1) / 2,
                      (picture.screen_rect.y0 + picture.screen_rect.y1) / 2);
    view.frame(from, true);
    // The button stays down while the pointer moves by 20 and 10, and the outline has to move by
    // just that much.
    view.frame(ImVec2(from.x + 20, from.y + 10), true);

    const FloatRect& r = picture.screen_rect;
    const Box outline = vertices_of(view, kDragOutlineColour, true);
    ASSERT_GT(outline.vertices, 0);
    // The wider tolerance leaves room for the thickness of the outline.
    EXPECT_NEAR(outline.x0, r.x0 + 20, 1.5F);
    EXPECT_NEAR(outline.y0, r.y0 + 10, 1.5F);
    EXPECT_NEAR(outline.x1, r.x1 + 20, 1.5F);
    EXPECT_NEAR(outline.y1, r.y1 + 10, 1.5F);
    // The frame and its handles stay where the picture is.
    const Box handles = vertices_of(view, IM_COL32_WHITE, true);
    // The white handles reach 4 px beyond the picture on every side, so their bounds are the
    // picture's rectangle grown by 4.
    EXPECT_NEAR(handles.x0, r.x0 - 4, 1.0F);
    EXPECT_NEAR(handles.y0, r.y0 - 4, 1.0F);
    EXPECT_NEAR(handles.x1, r.x1 + 4, 1.0F);
    EXPECT_NEAR(handles.y1, r.y1 + 4, 1.0F);

    // Letting go ends the drag, and the outline goes in the same frame.
    view.frame(ImVec2(from.x + 20, from.y + 10), false);
    EXPECT_EQ(vertices_of(view, kDragOutlineColour, true).vertices, 0);
}

// A long document in a view 400 px tall; the caret goes to its last paragraph.
class ScrollToCaret : public ::testing::Test {
protected:
    static std::string paragraphs() {
        std::string content;
        // Eighty paragraphs are far more than 400 px can show, so the last one, index 79, starts
        // out of sight.
        for (int i = 0; i < 80; ++i) content += para("line " + std::to_string(i));
        return content;
    }
    PageViewHarness view{paragraphs()};
    const Place far = body_place(79, 2);

    void SetUp() override {
        view.view_height = 400;
        view.frame();
        view.frame();
    }
    // The variable belongs to the whole process. Clearing it here keeps it from reaching other
    // tests, even after a failed one.
    void TearDown() override { unsetenv("VORLAN_VORU_CARET"); }

    bool caret_visible() {
        const FloatRect caret = *caret_screen_rect(view.editor, view.scene);
        // The caret must lie within the view over its full height; a part of it showing is not
        // enough.
        return caret.y0 >= view.widget.clip_min.y && caret.y1 <= view.widget.clip_max.y;
    }
};

TEST_F(ScrollToCaret, ScrollsWhenInputMovedTheCaret) {
    view.settings.scroll_to_caret = true;
    // `between` moves the caret inside the frame, as input would, so the view sees it change. It
    // is taken away again before the second frame.
    view.between = [&] { select(view.editor, far, far); };
    view.frame();
    view.between = nullptr;
    EXPECT_FALSE(view.settings.scroll_to_caret);
    // The first frame uses up the request, and the new scroll position is checked after one more.
    view.frame();
    EXPECT_GT(view.scroll_y, 0);
    EXPECT_TRUE(caret_visible());
}

TEST_F(ScrollToCaret, UnmovedCaretOnlyScrollsWhenTheVariableAsks) {
    // Here the caret is moved before the frame and stays put during it. The request is then
    // dropped without scrolling.
    select(view.editor, far, far);
    view.settings.scroll_to_caret = true;
    view.frame();
    EXPECT_FALSE(view.settings.scroll_to_caret);
    view.frame();
    EXPECT_EQ(view.scroll_y, 0);

    // With the variable set, the same unmoved caret is scrolled into view.
    setenv("VORLAN_VORU_CARET", "40", 1);
    view.settings.scroll_to_caret = true;
    view.frame();
    view.frame();
    EXPECT_GT(view.scroll_y, 0);
    EXPECT_TRUE(caret_visible());

    // Without a caret the request waits.
    select(view.editor, body_place(200, 0), body_place(200, 0));
    view.settings.scroll_to_caret = true;
    // Block 200 is beyond the 80 paragraphs, so there is no rectangle to scroll to and the flag
    // has to survive the frame.
    view.frame();
    EXPECT_TRUE(view.settings.scroll_to_caret);
}

}  // namespace
}  // namespace voru
