/*
 * Checks the selection highlight without a window, by reading the vertices it adds to the
 * background draw list of a headless ImGui frame.
 */
#include "voru/view/painters/selection_painter.hpp"

#include "platform/galley_painter.hpp"
#include "voru/layout/text/caret_geometry.hpp"
#include "voru/layout/tests/hand_built_lines.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

TEST(SelectionPainter, PaintsOneOpaqueRectanglePerLine) {
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(800, 600);
    io.Fonts->Build();
    ImGui::NewFrame();
    ImDrawList& draw_list = *ImGui::GetBackgroundDrawList();

    // The selection from 3 to 7 starts inside the first line and ends inside the second, so each
    // line gives one rectangle of four vertices.
    const std::vector<LineLayout> lines{test::line_of(0, 5, 6, 0, 0), test::line_of(6, 9, 9, 0, 20)};
    const int before = draw_list.VtxBuffer.Size;
    selection_rects_in_paragraph(draw_list, ImVec2(100, 200), lines, 3, 7, false);
    ASSERT_EQ(draw_list.VtxBuffer.Size - before, 8);  // two square-cornered quads
    const ImDrawVert& first = draw_list.VtxBuffer[before];
    // The origin's x of 100 plus 30 for the three characters before the selection.
    EXPECT_FLOAT_EQ(first.pos.x, 130);
    EXPECT_FLOAT_EQ(first.pos.y, 200);
    for (int i = before; i < draw_list.VtxBuffer.Size; ++i)
        EXPECT_EQ(draw_list.VtxBuffer[i].col, platform::straight_colour(kSelectionColour));

    ImGui::EndFrame();
    ImGui::DestroyContext(context);
}

}  // namespace
}  // namespace voru
