// The top bar and the strip in a window of the default width and of the narrowest: the
// wheel over the strip brings every group of every tab into view, every tab can be
// chosen, and nothing of the top bar is drawn over anything else of it.

#include "platform/headless_gui.hpp"
#include "ui/interface_style.hpp"
#include "voru/ribbon/ribbon_strip.hpp"
#include "voru/ribbon/tests/ribbon_test_support.hpp"
#include "voru/ribbon/top_bar.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <imgui_internal.h>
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
    float width = kWindowWidth;

    ChromeFrames() { ui::apply_ui_style(gui); }

    void frame(ImVec2 mouse = {-1, -1}, float wheel = 0, bool down = false) {
        gui.io().MousePos = mouse;
        gui.io().MouseWheel = wheel;
        gui.io().MouseDown[0] = down;
        platform::WindowFrame window(false);
        platform::run_headless_frame(
            gui, {.screen_min = {0, 0}, .screen_max = {width, 400}},
            [&](platform::GuiContext& context, const platform::FrameRegion&) {
                ImGui::SetNextWindowPos({0, 0});
                ImGui::SetNextWindowSize({width, 400});
                ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
                ImGui::Begin("chrome", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
                ImGui::PopStyleVar();
                ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {2, 0});
                TopBarContext top{state,  editor, context.text(), requests,
                                  layout, view,   window,         tab_conditions(editor, view)};
                bar = top_bar(top, width);
                RibbonStripContext context_of_strip{state, editor, view, context.text(), clicked, chord};
                strip = ribbon_strip_row(keep_current_tab_listed(state, tab_conditions(editor, view)), context_of_strip,
                                         width);
                ImGui::PopStyleVar();
                ImGui::End();
            });
    }

    const TopBarItem* item(std::string_view name) const {
        const auto found = std::ranges::find(bar, name, &TopBarItem::name);
        return found == bar.end() ? nullptr : &*found;
    }

    // A press and release in the middle of the item as the bar stands now; false when the
    // bar has no such item.
    bool click(std::string_view name) {
        frame();
        const TopBarItem* found = item(name);
        if (!found) return false;
        const ImVec2 middle{(found->min.x + found->max.x) / 2, (found->min.y + found->max.y) / 2};
        for (const bool down : {false, true, false}) frame(middle, 0, down);
        return true;
    }
};

bool overlap(ImVec2 a_min, ImVec2 a_max, ImVec2 b_min, ImVec2 b_max) {
    return a_min.x < b_max.x && b_min.x < a_max.x && a_min.y < b_max.y && b_min.y < a_max.y;
}

bool overlap(const TopBarItem& a, const TopBarItem& b) { return overlap(a.min, a.max, b.min, b.max); }

// The items of the bar stand apart, wholly inside a window `width` wide.
void expect_apart_inside(const TopBarLayout& bar, float width) {
    for (std::size_t i = 0; i < bar.size(); ++i) {
        EXPECT_GE(bar[i].min.x, 0) << bar[i].name;
        EXPECT_LE(bar[i].max.x, width) << bar[i].name;
        for (std::size_t j = i + 1; j < bar.size(); ++j)
            EXPECT_FALSE(overlap(bar[i], bar[j])) << bar[i].name << " over " << bar[j].name;
    }
}

constexpr std::string_view kAutoSave = "AutoSave: save the document somewhere first";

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
        expect_apart_inside(frames.bar, kWindowWidth);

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

// At the window's least width and at the default one, with every contextual tab listed:
// each tab is chosen by its header or, when its header does not fit, from the More tabs
// menu; headers, quick commands and the current tab's strip never overlap, and no header
// reaches the AutoSave switch.
TEST(RibbonFit, EveryTabNameReachableAtTheMinimumSize) {
    for (const float width : {640.0F, 1100.0F}) {
        SCOPED_TRACE(width);
        ChromeFrames frames;
        frames.width = width;
        frames.editor.select_exactly({test::cell_place(0, 0, 0, 0, 1), test::cell_place(0, 0, 0, 0, 1)});
        std::vector<std::string_view> listed;
        for (const RibbonTab& tab : listed_tabs(tab_conditions(frames.editor, frames.view))) listed.push_back(tab.name);
        ASSERT_GE(listed.size(), 11U);
        for (const std::string_view name : listed) {
            SCOPED_TRACE(std::string(name));
            frames.frame();
            // A tab without a header is found in the menu.
            if (!frames.item(name)) {
                ASSERT_TRUE(frames.click("More tabs"));
                frames.frame();
                ASSERT_TRUE(frames.item(name));
            }
            ASSERT_TRUE(frames.click(name));
            ASSERT_EQ(frames.state.current_tab, name);
            frames.frame();
            frames.frame();
            // The chosen tab shows its header and strip; nothing overlaps.
            ASSERT_TRUE(frames.item(name));
            expect_apart_inside(frames.bar, width);
            const TopBarItem* autosave = frames.item(kAutoSave);
            ASSERT_TRUE(autosave);
            for (const std::string_view other : listed)
                if (const TopBarItem* header = frames.item(other)) EXPECT_LT(header->max.x, autosave->min.x) << other;
            ASSERT_TRUE(frames.strip);
            for (const TopBarItem& item : frames.bar)
                EXPECT_LE(item.max.y, frames.strip->groups.front().min.y) << item.name;
        }
    }
}

// The tooltips of the headers and quick commands stand below the bar, inside the window,
// over none of the headers.
TEST(RibbonFit, TabTooltipsCoverNoTabName) {
    ChromeFrames frames;
    frames.frame();
    const TopBarLayout headers = frames.bar;
    for (const std::string_view name : {"Home", "Insert", "Review", "Collapse the ribbon (Cmd or Ctrl+F1)"}) {
        const TopBarItem* pointed = frames.item(name);
        ASSERT_TRUE(pointed) << name;
        // The pointer near the item's top edge, where a tooltip that follows it would
        // reach down over the names.
        const ImVec2 near_top{(pointed->min.x + pointed->max.x) / 2, pointed->min.y + 2};
        for (int i = 0; i < 3; ++i) frames.frame(near_top);
        const ImGuiWindow* tooltip = ImGui::FindWindowByName("##Tooltip_00");
        ASSERT_TRUE(tooltip && tooltip->Active) << name;
        EXPECT_GE(tooltip->Pos.x, 0) << name;
        EXPECT_LE(tooltip->Pos.x + tooltip->Size.x, kWindowWidth) << name;
        const ImVec2 tooltip_max{tooltip->Pos.x + tooltip->Size.x, tooltip->Pos.y + tooltip->Size.y};
        for (const TopBarItem& other : headers)
            if (find_tab(other.name))
                EXPECT_FALSE(overlap(tooltip->Pos, tooltip_max, other.min, other.max))
                    << name << "'s tooltip over " << other.name;
    }
}

}  // namespace
}  // namespace voru
