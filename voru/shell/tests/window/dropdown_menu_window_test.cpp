// A ribbon drop-down menu in the document's chrome: clicked open, an item picked with
// the pointer, first in the App's headless frames and then in the program's own window
// under an X server of the test's own, with the pointer moved through XTest.

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/tests/pointer_search.hpp"
#include "voru/shell/tests/window/window_session.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace voru {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct MenuPoints {
    ImVec2 control;
    ImVec2 item;
};

// The popup's row labelled `label`: where the pointer hovers it, searched downwards.
std::optional<ImVec2> menu_row_point(test::Frames& frames, std::string_view label) {
    const ImGuiWindow* popup = test::window_named("##Popup_");
    if (!popup || !popup->Active) return std::nullopt;
    const ImGuiID id = ImHashStr("##menu-row", 0, ImHashStr(label.data(), label.size(), popup->ID));
    // The popup has its size only from its second frame: the search goes 450 pixels down.
    return test::point_hovering(frames, id, {popup->Pos.x + 40, popup->Pos.y + 2}, {0, 3}, 150);
}

// Home tab, Line spacing, "2.0" on plain.docx with the caret at its start: the points of
// the control and the row in a window of the program's size, found by clicking them in
// headless frames, where the click must write the spacing too.
std::optional<MenuPoints> line_spacing_points() {
    test::Frames frames;
    App& app = frames.app;
    app.editor.emplace(test::fixture_editor("plain.docx"));
    app.editor->set_caret(test::body_place(0, 0), false);
    const std::optional<ImVec2> control = test::control_point(frames, test::control_labelled("Home", "Line spacing"), 2);
    if (!control) {
        ADD_FAILURE() << "Line spacing is not on the strip's second row";
        return std::nullopt;
    }
    test::click_here(frames);
    const std::optional<ImVec2> item = menu_row_point(frames, "2.0");
    if (!item) {
        const ImGuiWindow* popup = test::window_named("##Popup_");
        ADD_FAILURE() << "no row 2.0 in " << (popup ? popup->Name : "no popup") << " "
                      << (popup && popup->Active ? "shown" : "not shown");
        return std::nullopt;
    }
    test::click_here(frames);
    EXPECT_TRUE(test::paragraph(*app.editor, 0).ppr.contains(R"(w:line="480")")) << test::paragraph(*app.editor, 0).ppr;
    EXPECT_FALSE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) << "the chosen item closes the menu";
    return MenuPoints{*control, *item};
}

TEST(DropdownMenuWindow, LineSpacingTwoPickedWithThePointerIsSaved) {
    const std::optional<MenuPoints> points = line_spacing_points();
    ASSERT_TRUE(points) << "the control or its row was not found in the headless frames";

    test::PlainDocumentSession session("voru-dropdown-menu");
    ASSERT_NO_FATAL_FAILURE(session.start());
    const long long revision = session.state().number("revision");
    ASSERT_NO_FATAL_FAILURE(session.click(points->control));
    ASSERT_TRUE(session.wait_until("the menu", [](const test::WindowState& s) { return s["popup"] != "none"; }));
    ASSERT_NO_FATAL_FAILURE(session.click(points->item));
    ASSERT_TRUE(session.wait_for_edit(revision, "the spacing picked"));
    ASSERT_EQ(session.state()["popup"], "none") << "the chosen item closes the menu";
    ASSERT_TRUE(session.save_with_ctrl_s(session.document)) << "Ctrl+S wrote nothing";
    ASSERT_NO_FATAL_FAILURE(session.close());

    auto reopened = Editor::open(test::bytes_of(session.document), session.document.string(), "plain.docx");
    ASSERT_TRUE(reopened) << reopened.error();
    EXPECT_TRUE(test::paragraph(*reopened, 0).ppr.contains(R"(w:line="480")")) << test::paragraph(*reopened, 0).ppr;
}

}  // namespace
}  // namespace voru
