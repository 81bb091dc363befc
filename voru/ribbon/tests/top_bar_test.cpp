// The top bar in headless frames: its quick commands clicked with the pointer, the Undo
// several menu, and the tab headers over an open and a folded ribbon.

#include "platform/headless_gui.hpp"
#include "ui/interface_style.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/ribbon/top_bar.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <variant>

namespace voru {
namespace {

// The bar drawn in a window of its own over an Editor, frame after frame.
struct Bar {
    platform::GuiContext gui;
    Editor editor = test::editor_of(test::para("Text"));
    RibbonState ribbon;
    UiRequests requests;
    LayoutSession layout_session{gui.text()};
    ViewSettings view;
    bool full_screen = false;  // what the window says it is
    std::optional<bool> full_screen_request;  // what the last frame asked of it
    TopBarLayout layout;

    Bar() {
        ui::apply_ui_style(gui);
        const Place start = test::body_place(0, 0);
        editor.select_exactly(Selection{start, start});
    }

    void frame(ImVec2 pointer, bool down) {
        gui.io().MousePos = pointer;
        gui.io().MouseDown[0] = down;
        platform::WindowFrame window(false, full_screen);
        platform::run_headless_frame(gui, {.screen_min = {0, 0}, .screen_max = {1100, 400}},
                                     [&](platform::GuiContext& context, const platform::FrameRegion&) {
                                         ImGui::SetNextWindowPos({0, 0});
                                         ImGui::SetNextWindowSize({1100, 400});
                                         ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
                                         ImGui::Begin("bar", nullptr, ImGuiWindowFlags_NoDecoration);
                                         ImGui::PopStyleVar();
                                         TopBarContext bar{
                                             ribbon,         editor, context.text(), requests,
                                             layout_session, view,   window,         tab_conditions(editor, view)};
                                         layout = top_bar(bar, 1100);
                                         ImGui::End();
                                     });
        full_screen_request = window.full_screen_request();
    }

    const TopBarItem* item(std::string_view name) {
        if (layout.empty()) frame({-1, -1}, false);
        const auto found = std::ranges::find(layout, name, &TopBarItem::name);
        return found == layout.end() ? nullptr : &*found;
    }

    // A press and release in the middle of the item as the bar stands now; false when the
    // bar has no such item.
    bool click(std::string_view name) {
        frame({-1, -1}, false);
        const TopBarItem* found = item(name);
        if (!found) return false;
        const ImVec2 middle{(found->min.x + found->max.x) / 2, (found->min.y + found->max.y) / 2};
        for (const bool down : {false, true, false}) frame(middle, down);
        return true;
    }

    // Undo steps of their own: one paragraph split each.
    void make_steps(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(editor.split_paragraph());
    }
};

constexpr std::string_view kUndo = "Undo (Cmd or Ctrl+Z)";
constexpr std::string_view kRedo = "Redo (Cmd or Ctrl+Shift+Z)";

TEST(TopBar, SaveAndSearchCommandsBecomeRequests) {
    const std::pair<std::string_view, UiRequest> cases[] = {
        {"Save (Cmd or Ctrl+S)", FileAction::Save},
        {"Search commands (Alt+Q)", PaneKind::SearchCommands},
    };
    for (const auto& [name, request] : cases) {
        Bar bar;
        ASSERT_TRUE(bar.click(name)) << name;
        EXPECT_EQ(bar.requests.take(), std::optional<UiRequest>(request)) << name;
        EXPECT_TRUE(bar.requests.empty()) << name;
    }
}

TEST(TopBar, FullScreenAsksTheWindowToFillOrLeaveItsMonitor) {
    for (const bool now : {false, true}) {
        Bar bar;
        bar.full_screen = now;
        ASSERT_TRUE(bar.click("Full screen"));
        EXPECT_EQ(bar.full_screen_request, std::optional<bool>(!now));
    }
}

TEST(TopBar, UndoAndRedoAreEnabledByTheirHistory) {
    Bar bar;
    // An empty history: neither button does anything, and "▾" does not open.
    ASSERT_TRUE(bar.click(kUndo));
    ASSERT_TRUE(bar.click(kRedo));
    ASSERT_TRUE(bar.click("Undo several"));
    bar.frame({-1, -1}, false);
    EXPECT_TRUE(bar.editor.redo_stack().empty());
    EXPECT_FALSE(bar.item("Undo 1 action"));
    EXPECT_EQ(test::texts(bar.editor), std::vector<std::string>{"Text"});
    // One step: Undo takes it back, Redo brings it again; "▾" still needs two.
    bar.make_steps(1);
    ASSERT_TRUE(bar.click("Undo several"));
    bar.frame({-1, -1}, false);
    EXPECT_FALSE(bar.item("Undo 1 action"));
    ASSERT_TRUE(bar.click(kUndo));
    EXPECT_TRUE(bar.editor.undo_stack().empty());
    EXPECT_EQ(bar.editor.redo_stack().size(), 1U);
    ASSERT_TRUE(bar.click(kRedo));
    EXPECT_EQ(bar.editor.undo_stack().size(), 1U);
    EXPECT_EQ(test::texts(bar.editor).size(), 2U);
}

TEST(TopBar, UndoSeveralListsTheLastTwentyStepsAndUndoesTheChosenCount) {
    Bar bar;
    bar.make_steps(25);
    ASSERT_TRUE(bar.click("Undo several"));
    bar.frame({-1, -1}, false);
    EXPECT_TRUE(bar.item("Undo 1 action"));
    EXPECT_TRUE(bar.item("Undo 2 actions"));
    EXPECT_TRUE(bar.item("Undo 20 actions"));
    EXPECT_FALSE(bar.item("Undo 21 actions"));
    ASSERT_TRUE(bar.click("Undo 3 actions"));
    EXPECT_EQ(bar.editor.undo_stack().size(), 22U);
    EXPECT_EQ(bar.editor.redo_stack().size(), 3U);
    EXPECT_EQ(test::texts(bar.editor).size(), 23U);
    // The menu closed with the click.
    bar.frame({-1, -1}, false);
    EXPECT_FALSE(bar.item("Undo 1 action"));
}

TEST(TopBar, CollapseFoldsTheRibbonAndAlwaysEndsAPeek) {
    Bar bar;
    bar.ribbon.shown_while_collapsed = true;
    ASSERT_TRUE(bar.click("Collapse the ribbon (Cmd or Ctrl+F1)"));
    EXPECT_TRUE(bar.ribbon.collapsed);
    EXPECT_FALSE(bar.ribbon.shown_while_collapsed);
    bar.ribbon.shown_while_collapsed = true;
    ASSERT_TRUE(bar.click("Show the ribbon (Cmd or Ctrl+F1)"));
    EXPECT_FALSE(bar.ribbon.collapsed);
    EXPECT_FALSE(bar.ribbon.shown_while_collapsed);
}

TEST(TopBar, AutoSaveSwitchNeedsAPath) {
    Bar bar;
    ASSERT_TRUE(bar.editor.autosave());
    ASSERT_TRUE(bar.click("AutoSave: save the document somewhere first"));
    EXPECT_TRUE(bar.editor.autosave()) << "disabled without a path";
    bar.editor.saved_as("/tmp/report.docx", "report.docx");
    ASSERT_TRUE(bar.click("AutoSave: saves a few seconds after each change"));
    EXPECT_FALSE(bar.editor.autosave());
    ASSERT_TRUE(bar.click("AutoSave: saves a few seconds after each change"));
    EXPECT_TRUE(bar.editor.autosave());
}

TEST(TopBar, TabHeadersSwitchTheTabAndOpenAFoldedRibbonForAMoment) {
    Bar bar;
    ASSERT_TRUE(bar.click("Insert"));
    EXPECT_EQ(bar.ribbon.current_tab, "Insert");
    EXPECT_FALSE(bar.ribbon.shown_while_collapsed) << "an open ribbon has nothing to peek at";
    // Folded: another tab opens it for the moment, the current tab folds it, and again opens it.
    bar.ribbon.collapsed = true;
    const std::pair<std::string_view, bool> clicks[] = {{"Layout", true}, {"Layout", false}, {"Layout", true}, {"View", true}};
    for (const auto& [tab, shown] : clicks) {
        ASSERT_TRUE(bar.click(tab));
        EXPECT_EQ(bar.ribbon.current_tab, tab);
        EXPECT_EQ(bar.ribbon.shown_while_collapsed, shown) << tab;
        EXPECT_TRUE(bar.ribbon.collapsed);
    }
}

TEST(TopBar, HeadersAreTheListedTabs) {
    Bar bar;
    EXPECT_TRUE(bar.item("Home"));
    EXPECT_FALSE(bar.item("Table design"));
    EXPECT_FALSE(bar.item("My tab"));
    bar.editor = test::editor_of(test::table(test::row(test::cell(test::para("Cell")))) + test::para("After"));
    const Place in_cell = test::cell_place(0, 0, 0, 0, 1);
    bar.editor.select_exactly(Selection{in_cell, in_cell});
    bar.layout.clear();
    EXPECT_TRUE(bar.item("Table design"));
    EXPECT_TRUE(bar.item("Table layout"));
    // Headers run left to right in table order, the quick commands right to left.
    EXPECT_LT(bar.item("File")->max.x, bar.item("Home")->min.x);
    EXPECT_LT(bar.item("Full screen")->max.x, bar.item(kUndo)->min.x);
    EXPECT_LT(bar.item(kUndo)->max.x, bar.item("Collapse the ribbon (Cmd or Ctrl+F1)")->min.x);
    EXPECT_FLOAT_EQ(bar.item("Collapse the ribbon (Cmd or Ctrl+F1)")->max.x, 1100 - 8);
}

}  // namespace
}  // namespace voru
