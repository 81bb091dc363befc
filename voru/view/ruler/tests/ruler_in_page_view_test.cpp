/*
 * Runs the page view in headless frames and drags the left indent marker on its ruler with the
 * mouse. The marker's place is read from the vertices the previous frame painted, so a frame has
 * to run before the pointer can aim. Afterwards the indent must have changed while the text
 * selection has not.
 */
#include "voru/view/page_view.hpp"

#include "platform/headless_gui.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/view/ruler/tests/ruler_harness.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

// The ruler drawn by the page view over its pages: the pointer on the band reaches the
// ruler and not the text under it.
TEST(RulerInPageView, TheBandTakesThePointerFromThePages) {
    platform::GuiContext gui;
    gui.text().set_glyph_textures(std::make_unique<test::NullTextures>());
    PageViewState state;
    Editor editor = test::editor_of(test::para("one") + test::para("two"));
    state.view_settings.of(editor).ruler = true;
    editor.select_exactly(Selection{test::body_place(1, 0), test::body_place(1, 0)});
    ImVec2 box_min{1e9F, 0};
    ImVec2 box_max{-1e9F, -1e9F};
    const auto frame = [&](ImVec2 at, bool down) {
        gui.io().MousePos = at;
        gui.io().MouseDown[0] = down;
        platform::run_headless_frame(gui, {}, [&](platform::GuiContext& context, const platform::FrameRegion& r) {
            ImGui::SetNextWindowPos(r.min);
            ImGui::SetNextWindowSize({r.max.x - r.min.x, r.max.y - r.min.y});
            ImGui::Begin("central", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            ImGui::BeginChild("pages", {0, 0}, false, ImGuiWindowFlags_HorizontalScrollbar);
            ImDrawList& painter = *ImGui::GetWindowDrawList();
            // Vertices before this index were there before the page view painted, and the searches
            // below skip them.
            const int first = painter.VtxBuffer.Size;
            page_view_ui(context, state, editor, 0);
            // The left indent marker's box: the lowest vertices of the markers' fill.
            box_min = {1e9F, -1e9F};
            box_max = {-1e9F, -1e9F};
            for (int i = first; i < painter.VtxBuffer.Size; ++i)
                if (painter.VtxBuffer[i].col == IM_COL32(71, 85, 105, 255)) box_max.y = std::max(box_max.y, painter.VtxBuffer[i].pos.y);
            // A second pass, because the lowest y must be final first. The 4 px limit keeps the
            // markers higher on the band out of the box's width.
            for (int i = first; i < painter.VtxBuffer.Size; ++i) {
                const ImDrawVert& v = painter.VtxBuffer[i];
                if (v.col == IM_COL32(71, 85, 105, 255) && v.pos.y > box_max.y - 4) {
                    box_min.x = std::min(box_min.x, v.pos.x);
                    box_max.x = std::max(box_max.x, v.pos.x);
                }
            }
            ImGui::EndChild();
            ImGui::End();
        });
    };
    frame({1, 1}, false);
    frame({1, 1}, false);
    // If nothing was painted in the marker colour, the box keeps its inverted start values and the
    // test stops here.
    ASSERT_LT(box_min.x, box_max.x);
    const ImVec2 on_marker{(box_min.x + box_max.x) / 2, box_max.y - 2};
    const float cm = 4.0F / 3 * kPointsPerCentimetre;
    // The pointer arrives with the button up, so the next frame is a fresh press on the marker.
    frame(on_marker, false);
    frame(on_marker, true);
    // Four moves of half a centimetre with the button held, then a release at the last position.
    for (int step = 1; step <= 4; ++step) frame({on_marker.x + 2 * cm * static_cast<float>(step) / 4, on_marker.y}, true);
    frame({on_marker.x + 2 * cm, on_marker.y}, false);
    EXPECT_EQ(editor.selection(), (Selection{test::body_place(1, 0), test::body_place(1, 0)}));
    // Two centimetres are 1133.86 twips, written as 1134.
    EXPECT_NE(test::paragraph(editor, 1).ppr.find(R"(w:left="1134")"), std::string::npos)
        << test::paragraph(editor, 1).ppr;
    // The moves in between must not leave undo steps of their own.
    EXPECT_EQ(editor.undo_stack().size(), 1U);
}

}  // namespace
}  // namespace voru
