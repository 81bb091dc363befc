/*
 * Draws the shared widgets in headless frames and checks their size, their colours and when they
 * report a click. The fixture sets the pointer, runs the given widget call inside one window and
 * returns a copy of the vertices that call added, so colours are judged from what was drawn and
 * sizes from the rectangles ImGui or the widget reports. The ImGui context lives as long as the
 * test, so hovering and pressing carry over between frames. A click therefore takes frames in
 * order: pointer over the widget, button down, button up.
 */
#include "platform/headless_gui.hpp"
#include "ui/interface_style.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/pane_header.hpp"
#include "ui/widgets/widget_colours.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <string>
#include <vector>

namespace ui {
namespace {

// Positions in the tests are measured from this corner. The default pointer at {-1, -1} lies
// outside the window, so a frame without a pointer argument hovers nothing.
const ImVec2 kWindowMin{100, 50};
const ImVec2 kWindowSize{320, 400};

// Headless frames of one window at a fixed place with no inner margin, so that the first
// widget starts at its corner.
class Widgets : public ::testing::Test {
protected:
    Widgets() { apply_ui_style(context_, {}); }

    // One frame with the pointer at `mouse`, the primary button down or not; the vertices
    // the body added to the window's draw list.
    std::vector<ImDrawVert> frame(const std::function<void()>& body, ImVec2 mouse = {-1, -1}, bool down = false) {
        ImGuiIO& io = context_.io();
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        std::vector<ImDrawVert> vertices;
        platform::run_headless_frame(context_, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImGui::SetNextWindowPos(kWindowMin);
            ImGui::SetNextWindowSize(kWindowSize);
            // Begin reads the padding, so it is pushed before and popped right after; the body
            // then runs with the style's own value.
            ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
            ImGui::Begin("Probe", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            ImGui::PopStyleVar();
            ImDrawList& list = *ImGui::GetWindowDrawList();
            // Begin may already have drawn the window's background and border. Counting from here
            // leaves those vertices out, so a colour found later comes from the body.
            const int before = list.VtxBuffer.Size;
            body();
            // Copied before the frame ends, because ImGui reuses the buffer for the next one.
            vertices.assign(list.VtxBuffer.begin() + before, list.VtxBuffer.end());
            ImGui::End();
        });
        return vertices;
    }

    // A press and a release at `at`: whether `clicked` was reported in the release frame only.
    void expect_click(const std::function<bool()>& widget, ImVec2 at) {
        // The three frames differ only in the button, with the pointer staying in place. The
        // widget must be the same in each, as ImGui matches the press to the release by the
        // widget's id.
        bool clicked = false;
        frame([&] { clicked = widget(); }, at);
        EXPECT_FALSE(clicked);
        frame([&] { clicked = widget(); }, at, true);
        EXPECT_FALSE(clicked) << "a press alone is no click";
        frame([&] { clicked = widget(); }, at);
        EXPECT_TRUE(clicked);
    }

    // Looks for an exact match in any vertex, since smoothed edges also add vertices of the same
    // colour without opacity.
    static bool has_colour(const std::vector<ImDrawVert>& vertices, ImU32 colour) {
        return std::ranges::any_of(vertices, [&](const ImDrawVert& v) { return v.col == colour; });
    }

    platform::GuiContext context_;
};

TEST_F(Widgets, SectionHeadingTakesItsSpaceAroundStrongTitleText) {
    ImVec2 item_min, item_max;
    float expected_height = 0;
    const auto vertices = frame([&] {
        section_heading("Margins");
        item_min = ImGui::GetItemRectMin();
        item_max = ImGui::GetItemRectMax();
        // 10 points of space above, 13 for the line and 2 below make 25.
        expected_height = 10 + 13 + 2;  // one line of text at size 13
    });
    EXPECT_FLOAT_EQ(item_min.y, kWindowMin.y);
    EXPECT_FLOAT_EQ(item_max.y - item_min.y, expected_height);
    ASSERT_FALSE(vertices.empty());
    // Each vertex can be checked for the colour because text is drawn as plain glyph rectangles,
    // with no smoothed edge of another opacity.
    for (const ImDrawVert& v : vertices) {
        EXPECT_GE(v.pos.y, kWindowMin.y + 10) << "the text starts under the space above it";
        EXPECT_EQ(v.col, kTitleText);
    }
}

TEST_F(Widgets, HintLabelIsGreyTextAtTheBodySize) {
    float height = 0;
    const auto vertices = frame([&] {
        hint_label("Headings show here.");
        height = ImGui::GetItemRectSize().y;
    });
    EXPECT_FLOAT_EQ(height, 13) << "one line at the body size, readable beside the fields";
    ASSERT_FALSE(vertices.empty());
    for (const ImDrawVert& v : vertices) EXPECT_EQ(v.col, kHintText);
}

TEST_F(Widgets, ButtonsAreAsWideAsTheirTextAnd32PointsHigh) {
    struct Case {
        const char* text;
        std::function<Response(std::string_view)> button;
        ImU32 fill;
        float heavier;  // strong text is half a point wider
    };
    // The second label ends in an ImGui id suffix: what follows the two hashes sets the id but is
    // neither shown nor measured.
    const Case cases[] = {
        {"OK", primary_button, kPrimaryFill, 0.5F},
        {"Insert the table of contents here##long", primary_button, kPrimaryFill, 0.5F},
        {"Cancel", secondary_button, kWhiteFill, 0},
    };
    for (const Case& c : cases) {
        Response response;
        float expected_width = 0;
        const auto vertices = frame([&] {
            response = c.button(c.text);
            // Without hashes find gives npos, and substr then keeps the whole text.
            const std::string_view shown = std::string_view(c.text).substr(0, std::string_view(c.text).find("##"));
            // The limit of 1e9 and the wrap width of 0 measure the text as a single unbroken line
            // at size 13. The strong text's extra half point and the padding on both sides are
            // added to that.
            expected_width = ImGui::GetFont()->CalcTextSizeA(13, 1e9F, 0, shown.data(), shown.data() + shown.size()).x +
                             c.heavier + 2 * ImGui::GetStyle().FramePadding.x;
        });
        EXPECT_FLOAT_EQ(response.max.y - response.min.y, kButtonHeight) << c.text;
        EXPECT_FLOAT_EQ(response.max.x - response.min.x, expected_width) << c.text;
        EXPECT_TRUE(has_colour(vertices, c.fill)) << c.text;
    }
    // Only the secondary button has a stroke.
    EXPECT_TRUE(has_colour(frame([] { secondary_button("Cancel"); }), kSecondaryStroke));
    EXPECT_FALSE(has_colour(frame([] { primary_button("OK"); }), kSecondaryStroke));
}

TEST_F(Widgets, ButtonsReportAClickOnRelease) {
    // Near the corner, so it is inside each of the three buttons whatever their widths.
    const ImVec2 inside{kWindowMin.x + 5, kWindowMin.y + 5};
    expect_click([] { return primary_button("Apply").clicked; }, inside);
    expect_click([] { return secondary_button("Cancel").clicked; }, inside);
    expect_click([] { return close_button("Close Find").clicked; }, inside);
}

TEST_F(Widgets, CloseButtonShowsOnlyTheXUntilHovered) {
    Response response;
    const auto away = frame([&] { response = close_button("Close Find"); });
    EXPECT_FLOAT_EQ(response.max.x - response.min.x, kCloseButtonSide);
    EXPECT_FLOAT_EQ(response.max.y - response.min.y, kCloseButtonSide);
    EXPECT_FALSE(has_colour(away, kCloseHoverFill));
    ASSERT_FALSE(away.empty());
    // The icon stays in the 20-point square on the button's centre (its smoothing band aside).
    for (const ImDrawVert& v : away) {
        // A margin of 7 on each side of the 20-point icon, with 1 point let off for the smoothing
        // band.
        EXPECT_GE(v.pos.x, response.min.x + 7 - 1);
        EXPECT_LE(v.pos.x, response.max.x - 7 + 1);
        EXPECT_GE(v.pos.y, response.min.y + 7 - 1);
        EXPECT_LE(v.pos.y, response.max.y - 7 + 1);
    }
    const ImVec2 over{kWindowMin.x + 17, kWindowMin.y + 17};
    frame([&] { response = close_button("Close Find"); }, over);
    const auto hovered = frame([&] { response = close_button("Close Find"); }, over);
    EXPECT_TRUE(response.hovered);
    EXPECT_TRUE(has_colour(hovered, kCloseHoverFill));
}

TEST_F(Widgets, PaneHeaderClosesFromTheButtonAtTheRightEnd) {
    // An empty title must leave the button in its place and working.
    for (const char* title : {"Styles", ""}) {
        bool closed = false;
        // The centre of a button flush with the window's right edge at 100 + 320 = 420. The height
        // holds while the title is no taller than the button, since the row then takes the
        // button's height.
        const ImVec2 button{kWindowMin.x + kWindowSize.x - kCloseButtonSide / 2, kWindowMin.y + kCloseButtonSide / 2};
        expect_click(
            [&] {
                pane_header(title, closed);
                return closed;
            },
            button);
        // The title's side of the row closes nothing.
        const ImVec2 left{kWindowMin.x + 10, kWindowMin.y + kCloseButtonSide / 2};
        // `closed` is still true from the click above. The header writes it in every frame, so it
        // must go back to false here.
        frame([&] { pane_header(title, closed); }, left, true);
        frame([&] { pane_header(title, closed); }, left);
        EXPECT_FALSE(closed) << title;
    }
}

TEST_F(Widgets, PaneHeaderTooltipNamesThePane) {
    bool closed = false;
    const ImVec2 button{kWindowMin.x + kWindowSize.x - kCloseButtonSide / 2, kWindowMin.y + kCloseButtonSide / 2};
    // Several frames, because ImGui learns the size of a new window's content only from drawing it
    // once.
    for (int i = 0; i < 3; ++i) frame([&] { pane_header("Styles", closed); }, button);
    // The name ImGui gives its first tooltip window.
    const ImGuiWindow* tooltip = ImGui::FindWindowByName("##Tooltip_00");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(tooltip->Active);
    // The tooltip's text is checked through its width, which must equal that of the expected
    // words.
    EXPECT_FLOAT_EQ(tooltip->ContentSize.x, ImGui::CalcTextSize("Close Styles").x);
}

}  // namespace
}  // namespace ui
