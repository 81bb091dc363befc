// The ribbon strip in headless frames: every tab's groups drawn at their sizes, a strip
// wider than its row scrolling sideways, the launchers and the collapsed ribbon.

#include "platform/headless_gui.hpp"
#include "ui/interface_style.hpp"
#include "docx/review/comments.hpp"
#include "voru/editor/review/change_review.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/ribbon/controls/group_launcher.hpp"
#include "voru/ribbon/model/listed_tabs.hpp"
#include "voru/ribbon/ribbon_strip.hpp"
#include "voru/ribbon/tests/ribbon_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace voru {
namespace {

using test::every_context;
using test::make_listed;

struct StripFrames {
    platform::GuiContext gui;
    RibbonState state;
    Editor editor = test::editor_of(every_context());
    std::optional<ControlClick> clicked;
    const CommandChord chord;
    // What the menus and launchers act on: the editor, with the requests kept here.
    LayoutSession layout{gui.text()};
    UiRequests requests;
    ViewSettings view;
    const ButtonTarget target{state, editor, layout, requests, view};
    float strip_height = 0;  // of the strip's row, as the last frame allocated it
    ImGuiWindow* strip_window = nullptr;

    StripFrames() {
        ui::apply_ui_style(gui);
        make_listed(editor, view, TabContext::Always);
    }

    // One frame of the current tab's strip in a row `width` wide, the pointer at `mouse`.
    std::optional<StripLayout> frame(float width, ImVec2 mouse = {-1, -1}, bool mouse_down = false) {
        gui.io().MousePos = mouse;
        gui.io().MouseDown[0] = mouse_down;
        std::optional<StripLayout> layout;
        clicked.reset();
        platform::run_headless_frame(gui, {.screen_min = {0, 0}, .screen_max = {1600, 600}},
                                     [&](platform::GuiContext& context, const platform::FrameRegion&) {
                                         ImGui::SetNextWindowPos({0, 0});
                                         ImGui::SetNextWindowSize({1600, 600});
                                         ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
                                         ImGui::Begin("chrome", nullptr,
                                                      ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
                                         ImGui::PopStyleVar();
                                         ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {2, 0});
                                         RibbonStripContext strip{state,   editor, view,   context.text(),
                                                                  clicked, chord,  &target};
                                         const RibbonTab& tab =
                                             keep_current_tab_listed(state, tab_conditions(editor, view));
                                         const float before = ImGui::GetCursorPosY();
                                         layout = ribbon_strip_row(tab, strip, width);
                                         strip_height = ImGui::GetCursorPosY() - before;
                                         strip_window = ImGui::GetCurrentWindow()->DC.ChildWindows.empty()
                                                            ? nullptr
                                                            : ImGui::GetCurrentWindow()->DC.ChildWindows.back();
                                         ImGui::PopStyleVar();
                                         ImGui::End();
                                     });
        return layout;
    }

    // A click: the pointer comes to `at`, goes down, then up.
    std::optional<StripLayout> click(ImVec2 at, float width = 1600) {
        frame(width, at);
        frame(width, at, true);
        return frame(width, at);
    }
};

const StripGroup& group_named(const StripLayout& layout, std::string_view name) {
    const auto found = std::ranges::find(layout.groups, name, &StripGroup::name);
    EXPECT_NE(found, layout.groups.end()) << name;
    return *found;
}

ImVec2 launcher_centre(const StripGroup& group) { return {group.name_max.x - 10, group.name_min.y + 9}; }

TEST(RibbonStrip, EachTabMadeCurrentDrawsItsGroupsAtTheirSizes) {
    StripFrames frames;
    for (const RibbonTab& tab : ribbon_tabs()) {
        SCOPED_TRACE(std::string(tab.name));
        make_listed(frames.editor, frames.view, tab.context);
        frames.state.current_tab = tab.name;
        const std::optional<StripLayout> layout = frames.frame(1600);
        ASSERT_TRUE(layout);
        // "My tab" is never listed: Home stands in for it.
        const RibbonTab& shown = tab.context == TabContext::Custom ? *find_tab("Home") : tab;
        EXPECT_EQ(frames.state.current_tab, shown.name);
        ASSERT_EQ(layout->groups.size(), shown.groups.size());
        for (std::size_t i = 0; i < shown.groups.size(); ++i) {
            const StripGroup& group = layout->groups[i];
            EXPECT_EQ(group.name, shown.groups[i].name);
            EXPECT_FLOAT_EQ(group.max.y - group.min.y, kRibbonGroupHeight) << group.name;
            EXPECT_GE(group.name_max.x - group.name_min.x, 40) << group.name;
            EXPECT_FLOAT_EQ(group.name_max.y - group.name_min.y, 18) << group.name;
            EXPECT_FLOAT_EQ(group.name_max.y, group.max.y) << group.name;
            // The next group begins 5 pixels right of this one: 2 of item spacing and 3 after
            // the separator.
            if (i + 1 < shown.groups.size()) {
                EXPECT_FLOAT_EQ(layout->groups[i + 1].min.x - group.max.x, 5) << group.name;
            }
        }
        EXPECT_FLOAT_EQ(layout->groups.front().min.x, 4);
    }
}

// A frame of the Review tab over a document with comments and tracked changes draws the
// counts in the labels and no brace anywhere in the strip; the References tab names the
// citation style.
TEST(RibbonStrip, LabelsShowTheirCountsAndNoBraces) {
    StripFrames frames;
    frames.editor = test::fixture_editor("review.docx");
    const std::size_t comments = docx::comments(frames.editor.document()).size();
    const std::size_t changes = tracked_changes(frames.editor).size();
    ASSERT_GT(comments, 0U);
    ASSERT_GT(changes, 0U);
    for (const auto& [tab, shown] :
         {std::pair<std::string_view, std::vector<std::string>>{
              "Review", {"Comments (" + std::to_string(comments) + ")", "Changes (" + std::to_string(changes) + ")"}},
          {"References", {"Style: APA"}}}) {
        SCOPED_TRACE(tab);
        frames.state = RibbonState{};  // no label kept from an earlier frame
        frames.state.current_tab = find_tab(tab)->name;
        ASSERT_TRUE(frames.frame(1600));
        const std::vector<std::string> drawn = frames.state.label_galleys.texts();
        for (const std::string& label : shown) EXPECT_NE(std::ranges::find(drawn, label), drawn.end()) << label;
        for (const std::string& label : drawn) EXPECT_EQ(label.find_first_of("{}"), std::string::npos) << label;
    }
}

// The counts in the Review tab's labels are taken once per revision of the document,
// however many frames draw them, and afresh after an edit or for another document.
TEST(RibbonStrip, ReviewLabelsCountOncePerRevision) {
    StripFrames frames;
    frames.editor = test::fixture_editor("review.docx");
    frames.state.current_tab = "Review";
    const auto drawn = [&](const std::string& label) {
        const std::vector<std::string> texts = frames.state.label_galleys.texts();
        return std::ranges::find(texts, label) != texts.end();
    };
    const std::size_t changes = tracked_changes(frames.editor).size();
    ASSERT_GT(changes, 0U);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(frames.frame(1600));
    EXPECT_EQ(frames.state.label_counts.countings(), 1U);
    EXPECT_TRUE(drawn("Changes (" + std::to_string(changes) + ")"));

    resolve_changes(frames.editor, {}, true);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(frames.frame(1600));
    EXPECT_EQ(frames.state.label_counts.countings(), 2U);
    EXPECT_TRUE(drawn("Changes (0)"));

    frames.editor = test::fixture_editor("review.docx");
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(frames.frame(1600));
    EXPECT_EQ(frames.state.label_counts.countings(), 3U);
}

TEST(RibbonStrip, OneRowSitsInTheMiddleOfTheBodyAndTwoRowsFillIt) {
    StripFrames frames;
    frames.state.current_tab = "Home";
    const std::optional<StripLayout> layout = frames.frame(1600);
    ASSERT_TRUE(layout);
    // "Editor" has one row of buttons: 4 + 17 above it, 17 below it; "Clipboard" has two
    // rows, 4 above the first.
    for (const std::string_view name : {"Editor", "Clipboard"}) {
        const StripGroup& group = group_named(*layout, name);
        EXPECT_FLOAT_EQ(group.name_min.y - group.min.y, 4 + 66) << name;
    }
}

TEST(RibbonStrip, AStripWiderThanItsRowScrollsSideways) {
    StripFrames frames;
    std::optional<StripLayout> layout = frames.frame(1600);
    ASSERT_TRUE(layout);
    const float home_width = layout->width;
    EXPECT_FLOAT_EQ(frames.strip_height, kRibbonStripHeight);
    ASSERT_TRUE(frames.strip_window);
    EXPECT_FLOAT_EQ(frames.strip_window->ScrollMax.x, 0);
    // In a row narrower than the strip the strip keeps its width and its height, shows its
    // scroll bar in the room kept for it and scrolls by the difference.
    const float narrow = home_width / 2;
    for (int i = 0; i < 3; ++i) layout = frames.frame(narrow);
    ASSERT_TRUE(layout);
    EXPECT_FLOAT_EQ(layout->width, home_width);
    EXPECT_FLOAT_EQ(frames.strip_height, kRibbonStripHeight);
    ASSERT_TRUE(frames.strip_window);
    EXPECT_TRUE(frames.strip_window->ScrollbarX);
    EXPECT_NEAR(frames.strip_window->ScrollMax.x, home_width - narrow, 8);
}

// Scrolling one tab's strip leaves the others where they were: a tab opened after
// another was scrolled shows its first group at its place, so a click lands on what the
// user sees.
TEST(RibbonStrip, EachTabKeepsItsOwnScroll) {
    constexpr float kNarrow = 500;
    StripFrames frames;
    const auto first_group_left = [&](std::string_view tab) {
        frames.state.current_tab = tab;
        std::optional<StripLayout> layout;
        for (int i = 0; i < 2; ++i) layout = frames.frame(kNarrow);
        return layout ? layout->groups.front().min.x : -1.0F;
    };
    const float review_start = first_group_left("Review");
    ASSERT_EQ(first_group_left("Home"), review_start);
    // The wheel over Review's strip scrolls it by some steps.
    frames.state.current_tab = "Review";
    for (int i = 0; i < 3; ++i) frames.frame(kNarrow, {kNarrow / 2, 40});
    for (int i = 0; i < 3; ++i) {
        frames.gui.io().MouseWheel = -1;
        frames.frame(kNarrow, {kNarrow / 2, 40});
    }
    frames.gui.io().MouseWheel = 0;
    const float review_scrolled = first_group_left("Review");
    ASSERT_LT(review_scrolled, review_start);

    EXPECT_EQ(first_group_left("Home"), review_start) << "Home opened scrolled";
    EXPECT_EQ(first_group_left("Review"), review_scrolled) << "Review lost its scroll";
}

TEST(RibbonStrip, ACollapsedRibbonDrawsNoStripUnlessShownTemporarily) {
    StripFrames frames;
    frames.state.collapsed = true;
    EXPECT_FALSE(frames.frame(1600));
    EXPECT_FLOAT_EQ(frames.strip_height, 0);
    frames.state.shown_while_collapsed = true;
    EXPECT_TRUE(frames.frame(1600));
    EXPECT_FLOAT_EQ(frames.strip_height, kRibbonStripHeight);
}

TEST(RibbonStrip, ATabThatIsNotListedGivesWayToHomeBeforeDrawing) {
    StripFrames frames;
    for (const std::string_view tab : {"Table design", "Outlining", "My tab", "No such tab"}) {
        frames.state.current_tab = tab;
        const std::optional<StripLayout> layout = frames.frame(1600);
        EXPECT_EQ(frames.state.current_tab, "Home") << tab;
        ASSERT_TRUE(layout);
        ASSERT_FALSE(layout->groups.empty());
        EXPECT_EQ(layout->groups.front().name, "Clipboard") << tab;
    }
}

// A launcher runs its command's record: the pane it opens is the one the command opens.
TEST(RibbonStrip, LaunchersOpenTheirPaneOrNothing) {
    struct Case {
        std::string_view tab;
        std::string_view group;
        std::optional<UiRequest> pane;
    };
    const Case cases[] = {
        {"Home", "Clipboard", PaneKind::Clipboard},
        {"Home", "Font", PaneKind::Font},
        {"Home", "Paragraph", PaneKind::ParagraphSettings},
        {"Home", "Styles", PaneKind::Styles},
        {"Layout", "Page setup", PaneKind::PageSetup},
        {"Table layout", "Cell size", PaneKind::TableProperties},
        // Inactive: their commands are not carried out and open no pane.
        {"References", "Footnotes", std::nullopt},
        {"Review", "Tracking", std::nullopt},
        {"Picture format", "Object size", std::nullopt},
    };
    for (const Case& c : cases) {
        StripFrames frames;
        make_listed(frames.editor, frames.view, find_tab(c.tab)->context);
        frames.state.current_tab = c.tab;
        const std::optional<StripLayout> layout = frames.frame(1600);
        ASSERT_TRUE(layout);
        ASSERT_EQ(frames.state.current_tab, c.tab);
        frames.click(launcher_centre(group_named(*layout, c.group)));
        EXPECT_EQ(frames.requests.take(), c.pane) << c.group;
        EXPECT_TRUE(frames.requests.empty()) << c.group;
    }
}

TEST(RibbonStrip, LaunchersThatDoNothingYetSaySoInTheirTooltip) {
    struct Case {
        std::string_view group;
        bool active;
    };
    const Case cases[] = {
        {"Clipboard", true}, {"Font", true},       {"Paragraph", true}, {"Styles", true},      {"Page setup", true},
        {"Cell size", true}, {"Footnotes", false}, {"Tracking", false}, {"Object size", false},
    };
    std::size_t launchers = 0;
    for (const RibbonTab& tab : ribbon_tabs())
        for (const RibbonGroup& group : tab.groups) {
            if (group.launcher_tooltip.empty()) continue;
            ++launchers;
            const auto found = std::ranges::find(cases, group.name, &Case::group);
            ASSERT_NE(found, std::end(cases)) << group.name;
            EXPECT_EQ(launcher_is_active(group.launcher_command), found->active) << group.name;
            const std::string tooltip = launcher_tooltip(group.launcher_tooltip, group.launcher_command);
            EXPECT_EQ(tooltip, found->active ? std::string(group.launcher_tooltip)
                                             : std::string(group.launcher_tooltip) + "\nNot in Vorlan Voru yet.");
        }
    EXPECT_EQ(launchers, 10U);  // "Object size" on two tabs
}

TEST(RibbonStrip, AClickedControlIsReportedAndClosesARibbonShownTemporarily) {
    StripFrames frames;
    frames.state.collapsed = true;
    frames.state.shown_while_collapsed = true;
    const std::optional<StripLayout> layout = frames.frame(1600);
    ASSERT_TRUE(layout);
    // "Bold" opens the Font group's second row: 6 in from the group's left edge, below the
    // space of 4, the first row of 32 and the gap of 2.
    const StripGroup& font = group_named(*layout, "Font");
    const ImVec2 bold{font.min.x + 6 + 16, font.min.y + 4 + 32 + 2 + 16};
    frames.click(bold);
    ASSERT_TRUE(frames.clicked);
    EXPECT_EQ(frames.clicked->control->label, "Bold");
    EXPECT_FALSE(frames.state.shown_while_collapsed);
    EXPECT_FALSE(frames.frame(1600));
}

}  // namespace
}  // namespace voru
