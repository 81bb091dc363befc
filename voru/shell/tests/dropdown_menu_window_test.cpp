// A ribbon drop-down menu in the document's chrome: clicked open, an item picked with
// the pointer, first in the App's headless frames and then in the program's own window
// under an X server of the test's own, with the pointer moved through XTest.

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/tests/pointer_search.hpp"
#include "voru/shell/tests/window_session.hpp"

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

    ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "scripts/install-deps installs xvfb";
    test::XServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    test::Folder folder("voru-dropdown-menu");
    const fs::path document = folder.path / "plain.docx";
    fs::copy_file(VORU_FIXTURES "/plain.docx", document);
    test::Program program;
    program.pid = test::spawn({VORU_PROGRAM, document.string()}, test::program_environment(server, folder.path, {}), nullptr);
    ASSERT_GT(program.pid, 0);
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(server.display().c_str()), XCloseDisplay);
    ASSERT_NE(connection, nullptr);
    Display* display = connection.get();
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) << "no XTest on the server";
    constexpr const char* kTitle = "plain.docx · Vorlan Voru";
    const std::optional<Window> window = test::wait_for_window(display, program, kTitle);
    ASSERT_TRUE(window) << "no window titled " << kTitle;
    XSetInputFocus(display, *window, RevertToParent, CurrentTime);
    XSync(display, False);

    // The menu opens a frame after its click; the row is picked once it shows, and the
    // title's star says the document changed. Should a click miss on a loaded machine,
    // the caret goes back to the document's start and the menu is opened again.
    bool changed = false;
    for (int attempt = 0; attempt < 5 && !changed; ++attempt) {
        // A click that missed the menu may have moved the caret into the page.
        test::tap(display, XK_Home, XK_Control_L);
        test::click(display, *window, static_cast<int>(points->control.x), static_cast<int>(points->control.y));
        std::this_thread::sleep_for(500ms);
        test::click(display, *window, static_cast<int>(points->item.x), static_cast<int>(points->item.y));
        changed = test::wait_for_window(display, program, ("* " + std::string(kTitle)).c_str()).has_value();
    }
    ASSERT_TRUE(changed) << "picking 2.0 changed nothing";
    ASSERT_TRUE(test::save_with_ctrl_s(display, document)) << "Ctrl+S wrote nothing";
    test::send_close_message(display, *window);
    ASSERT_TRUE(program.wait(120s)) << "the window did not close";

    auto reopened = Editor::open(test::bytes_of(document), document.string(), "plain.docx");
    ASSERT_TRUE(reopened) << reopened.error();
    EXPECT_TRUE(test::paragraph(*reopened, 0).ppr.contains(R"(w:line="480")")) << test::paragraph(*reopened, 0).ppr;
}

}  // namespace
}  // namespace voru
