// The ribbon in the document's chrome: the strip's row comes and goes with the collapsed
// ribbon, and a tab that is no longer listed gives way to Home.

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/ribbon/ribbon_strip.hpp"
#include "voru/shell/tests/app_frames.hpp"

// Only the key codes: the window fills its key state with GLFW's codes.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace voru {
namespace {

using test::Frames;

// The top panel's height after a few frames (it takes its size from the frame before).
float top_panel_height(Frames& frames) {
    for (int i = 0; i < 3; ++i) frames.frame();
    const ImGuiWindow* panel = ImGui::FindWindowByName("##top-panel");
    EXPECT_TRUE(panel);
    return panel ? panel->Size.y : 0;
}

TEST(RibbonChrome, CollapsingTheRibbonGivesItsHeightToThePages) {
    Frames frames;
    App& app = frames.app;
    app.editor.emplace(test::editor_of(test::para("Text")));
    // The Design tab fits in the window; Home is wider and scrolls: both rows are as high,
    // so that the pages stay where they are when the tab changes.
    for (const char* tab : {"Design", "Home"}) {
        app.ribbon = {};
        app.ribbon.current_tab = tab;
        const float expanded = top_panel_height(frames);
        app.ribbon.collapsed = true;
        const float collapsed = top_panel_height(frames);
        EXPECT_FLOAT_EQ(expanded - collapsed, kRibbonStripHeight) << tab;
        app.ribbon.shown_while_collapsed = true;
        EXPECT_FLOAT_EQ(top_panel_height(frames), expanded) << tab;
    }
}

// Ctrl+F1 puts the ribbon away, and shows it again, taking the press from the frame;
// a ribbon shown over the collapsed one from the tab bar is put away with it.
TEST(RibbonChrome, CtrlF1CollapsesAndExpands) {
    Frames frames;
    App& app = frames.app;
    app.editor.emplace(test::editor_of(test::para("Text")));
    app.ribbon.current_tab = "Design";
    const float expanded = top_panel_height(frames);
    const std::uint64_t revision = app.editor->revision();
    frames.frame({GLFW_KEY_F1}, true);
    EXPECT_TRUE(app.ribbon.collapsed);
    EXPECT_LT(top_panel_height(frames), expanded);
    app.ribbon.shown_while_collapsed = true;
    frames.frame({GLFW_KEY_F1}, true);
    EXPECT_FALSE(app.ribbon.collapsed);
    EXPECT_FALSE(app.ribbon.shown_while_collapsed);
    EXPECT_FLOAT_EQ(top_panel_height(frames), expanded);
    // F1 alone, or with Shift and without Ctrl, leaves the ribbon as it is.
    frames.frame({GLFW_KEY_F1});
    frames.frame({GLFW_KEY_F1}, false, true);
    EXPECT_FALSE(app.ribbon.collapsed);
    EXPECT_EQ(app.editor->revision(), revision);
}

TEST(RibbonChrome, ATableTabGivesWayToHomeWhenTheCaretLeavesTheTable) {
    Frames frames;
    App& app = frames.app;
    app.editor.emplace(test::editor_of(test::table(test::row(test::cell(test::para("Cell")))) + test::para("After")));
    const Place in_cell = test::cell_place(0, 0, 0, 0, 1);
    app.editor->select_exactly(Selection{in_cell, in_cell});
    app.ribbon.current_tab = "Table layout";
    frames.frame();
    EXPECT_EQ(app.ribbon.current_tab, "Table layout");
    const Place after = test::body_place(1, 0);
    app.editor->select_exactly(Selection{after, after});
    frames.frame();
    EXPECT_EQ(app.ribbon.current_tab, "Home");
}

TEST(RibbonChrome, ATabHeaderClickedInTheTopBarBecomesTheStripsTab) {
    Frames frames;
    App& app = frames.app;
    app.editor.emplace(test::editor_of(test::para("Text")));
    frames.frame();
    // The first header, "File", starts 8 points into the bar, below the chrome's margin of 4.
    ImGuiIO& io = frames.context.io();
    for (const bool down : {false, true, false}) {
        io.MousePos = {20, 22};
        io.MouseDown[0] = down;
        frames.frame();
    }
    EXPECT_EQ(app.ribbon.current_tab, "File");
}

}  // namespace
}  // namespace voru
