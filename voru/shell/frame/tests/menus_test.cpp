// The ribbon's drop-down menus in the App's frames: Escape closes them, and a click
// outside one closes it and still acts where it lands.

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/tests/pointer_search.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

bool a_menu_is_open() { return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId); }

TEST(Menus, EscapeClosesAndTheClosingClickActs) {
    test::Frames frames;
    App& app = frames.app;
    std::string xml;
    for (int i = 0; i < 60; ++i) xml += test::para("Paragraph " + std::to_string(i) + " of a document of some length");
    app.editor.emplace(test::editor_of(xml));
    const Place start = test::body_place(0, 0);
    app.editor->set_caret(start, false);
    const std::optional<ImVec2> control =
        test::control_point(frames, test::control_labelled("Home", "Line spacing"), 2);
    ASSERT_TRUE(control) << "Line spacing is not on the strip's second row";

    // Escape closes the menu and does nothing else.
    test::click_here(frames);
    ASSERT_TRUE(a_menu_is_open());
    const std::uint64_t revision = app.editor->revision();
    frames.frame({test::kEscape});
    frames.frame();
    EXPECT_FALSE(a_menu_is_open()) << "Escape left the menu open";
    EXPECT_EQ(app.editor->revision(), revision);

    // Open again; a click on the page closes it and puts the caret there.
    frames.context.io().MousePos = *control;
    test::click_here(frames);
    ASSERT_TRUE(a_menu_is_open());
    frames.context.io().MousePos = {500, 600};
    test::click_here(frames);
    EXPECT_FALSE(a_menu_is_open()) << "the click outside left the menu open";
    ASSERT_TRUE(app.editor->selection());
    EXPECT_NE(app.editor->selection()->focus, start) << "the click that closed the menu did not move the caret";
    EXPECT_EQ(app.editor->revision(), revision);

    // A click on the control that opened the menu only closes it.
    frames.context.io().MousePos = *control;
    test::click_here(frames);
    ASSERT_TRUE(a_menu_is_open());
    test::click_here(frames);
    frames.frame();
    EXPECT_FALSE(a_menu_is_open()) << "the control's second click opened its menu again";
}

// The menu open now: the innermost open popup's window.
const ImGuiWindow* open_menu() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    return g.OpenPopupStack.Size == 0 ? nullptr : g.OpenPopupStack.back().Window;
}

// Where the pointer hovers the menu arrow of `control` (a split button's right part), on
// whichever row of the strip it stands.
std::optional<ImVec2> arrow_point(test::Frames& frames, const RibbonControl& control) {
    frames.frame();
    const ImGuiWindow* strip = test::window_named("##top-panel/##ribbon-strip");
    if (!strip) return std::nullopt;
    const void* address = &control;
    const ImGuiID arrow = ImHashStr("##arrow", 0, ImHashData(&address, sizeof(address), strip->ID));
    for (float y = strip->Pos.y + 8; y < strip->Pos.y + strip->Size.y; y += 16)
        if (const std::optional<ImVec2> at =
                test::point_hovering(frames, arrow, {strip->Pos.x + 4, y}, {8, 0}, static_cast<int>(strip->Size.x / 8)))
            return at;
    return std::nullopt;
}

// A drop-down menu opened at the window's right edge opens to the left, inside the
// window, with every row of it inside the menu.
TEST(Menus, StayInsideTheWindow) {
    test::Frames frames;
    App& app = frames.app;
    app.editor.emplace(test::editor_of(test::para("Text")));
    app.ribbon.current_tab = "File";
    const std::optional<ImVec2> at = arrow_point(frames, test::control_labelled("File", "Print or save as PDF"));
    ASSERT_TRUE(at);
    frames.context.io().MousePos = *at;
    test::click_here(frames);
    frames.frame();
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    ASSERT_GT(g.OpenPopupStack.Size, 0);
    const ImGuiWindow* menu = g.OpenPopupStack.back().Window;
    ASSERT_TRUE(menu);
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    EXPECT_GE(menu->Pos.x, 0);
    EXPECT_GE(menu->Pos.y, 0);
    EXPECT_LE(menu->Pos.x + menu->Size.x, screen.x);
    EXPECT_LE(menu->Pos.y + menu->Size.y, screen.y);
    EXPECT_LE(menu->ContentSize.x, menu->Size.x);
}

}  // namespace
}  // namespace voru
