// The top bar and the strip in a window of the default width: the wheel over the strip
// brings every group of every tab into view, and nothing of the top bar is drawn over
// anything else of it.

#include "platform/headless_gui.hpp"
#include "ui/interface_style.hpp"
#include "voru/ribbon/ribbon_strip.hpp"
#include "voru/ribbon/tests/ribbon_test_support.hpp"
#include "voru/ribbon/top_bar.hpp"

#include <gtest/gtest.h>
#include <set>

namespace voru {
namespace {

constexpr float kWindowWidth = 1100;

// The top bar and the current tab's strip below it, as the chrome stacks them.
struct ChromeFrames {
    platform::GuiContext gui;
    RibbonState state;
    Editor editor = test::editor_of(test::every_context());
    UiRequests requests;
    LayoutSession layout{gui.text()};
    ViewSettings view;
    std::optional<ControlClick> clicked;
    const CommandChord chord;
    TopBarLayout bar;
    std::optional<StripLayout> strip;

    ChromeFrames() { ui::apply_ui_style(gui); }

    void frame(ImVec2 mouse = {-1, -1}, float wheel = 0) {
        gui.io().MousePos = mouse;
        gui.io().MouseWheel = wheel;
        platform::WindowFrame window(false);
        platform::run_headless_frame(
            gui, {.screen_min = {0, 0}, .screen_max = {kWindowWidth, 400}},
            [&](platform::GuiContext& context, const platform::FrameRegion&) {
                ImGui::SetNextWindowPos({0, 0});
                ImGui::SetNextWindowSize({kWindowWidth, 400});
                ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
                ImGui::Begin("chrome", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
                ImGui::PopStyleVar();
                ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {2, 0});
                TopBarContext top{state,  editor, context.text(), requests,
                                  layout, view,   window,         tab_conditions(editor, view)};
                bar = top_bar(top, kWindowWidth);
                RibbonStripContext context_of_strip{state, editor, view, context.text(), clicked, chord};
                strip = ribbon_strip_row(keep_current_tab_listed(state, tab_conditions(editor, view)), context_of_strip,
                                         kWindowWidth);
                ImGui::PopStyleVar();
                ImGui::End();
            });
    }
};

bool overlap(const TopBarItem& a, const TopBarItem& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(RibbonFit, EveryControlReachableByTheWheelAt1100) {
    for (const RibbonTab& tab : ribbon_tabs()) {
        if (tab.context == TabContext::Custom) continue;
        SCOPED_TRACE(std::string(tab.name));
        ChromeFrames frames;
        test::make_listed(frames.editor, frames.view, tab.context);
        frames.state.current_tab = tab.name;
        for (int i = 0; i < 2; ++i) frames.frame();
        ASSERT_EQ(frames.state.current_tab, tab.name);

        // The headers and the quick commands of the top row stand apart, inside the window.
        const TopBarLayout& bar = frames.bar;
        for (std::size_t i = 0; i < bar.size(); ++i) {
            EXPECT_GE(bar[i].min.x, 0) << bar[i].name;
            EXPECT_LE(bar[i].max.x, kWindowWidth) << bar[i].name;
            for (std::size_t j = i + 1; j < bar.size(); ++j)
                EXPECT_FALSE(overlap(bar[i], bar[j])) << bar[i].name << " over " << bar[j].name;
        }

        // Wheel steps down over the strip until it moves no more: every group, and so every
        // control in it, stood wholly in the window at one of them.
        ASSERT_TRUE(frames.strip);
        const float middle = (frames.strip->groups.front().min.y + frames.strip->groups.front().max.y) / 2;
        std::set<std::string_view> seen;
        float last_left = 1;
        for (int step = 0; step < 40; ++step) {
            for (const StripGroup& group : frames.strip->groups)
                if (group.min.x >= 0 && group.max.x <= kWindowWidth) seen.insert(group.name);
            const float left = frames.strip->groups.front().min.x;
            if (left == last_left) break;
            last_left = left;
            // A wheel step scrolls from the next frame on.
            frames.frame({kWindowWidth / 2, middle}, -1);
            frames.frame({kWindowWidth / 2, middle});
        }
        for (const RibbonGroup& group : tab.groups) EXPECT_TRUE(seen.contains(group.name)) << group.name << " last " << frames.strip->groups.back().min.x << " " << frames.strip->groups.back().max.x << " first " << frames.strip->groups.front().min.x << " w " << frames.strip->width;
        // And the wheel up brings the first group back.
        for (int step = 0; step < 40; ++step) frames.frame({kWindowWidth / 2, middle}, 1);
        frames.frame({kWindowWidth / 2, middle});
        EXPECT_FLOAT_EQ(frames.strip->groups.front().min.x, 4);
    }
}

}  // namespace
}  // namespace voru
