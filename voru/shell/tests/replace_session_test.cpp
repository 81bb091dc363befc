// Replacing a word through the Replace pane in the program's window: Ctrl+H opens the pane,
// the pointer clicks into its fields and on "Replace all", Ctrl+S saves. The points come
// from headless frames of the same size and interface fonts as the window.

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/tests/pointer_search.hpp"
#include "voru/shell/tests/window_session.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using namespace voru::test;

constexpr const char* kTitle = "plain.docx · Vorlan Voru";
constexpr std::string_view kWord = "paragraph";
constexpr std::string_view kReplacement = "passage";

struct ReplacePanePoints {
    ImVec2 find_field, replace_field, replace_all;
};

// The pane item `label`'s point, scanning the side pane from `from` in steps of `step`.
std::optional<ImVec2> pane_item_point(Frames& frames, const char* label, ImVec2 from, ImVec2 step) {
    const ImGuiWindow* pane = window_named("##side-pane");
    if (!pane) return std::nullopt;
    const ImGuiID id = ImHashStr(label, 0, pane->ID);
    const ImVec2 start{pane->Pos.x + from.x, pane->Pos.y + from.y};
    return point_hovering(frames, id, start, step, static_cast<int>(pane->Size.y / 2));
}

// Where the window shows the Replace pane's two fields and its "Replace all" button once
// Ctrl+H has opened it over plain.docx and the search text has matches.
std::optional<ReplacePanePoints> replace_pane_points() {
    Frames frames;
    frames.app.editor.emplace(test::fixture_editor("plain.docx"));
    frames.frame({'H'}, true);
    frames.app.pane_forms.search.find_text = kWord;
    frames.frame();
    frames.frame();
    const auto find = pane_item_point(frames, "##find", {40, 0}, {0, 2});
    const auto replace = pane_item_point(frames, "##replace", {40, 0}, {0, 2});
    const auto replace_button = pane_item_point(frames, "Replace", {40, 0}, {0, 2});
    if (!find || !replace || !replace_button) return std::nullopt;
    const ImGuiWindow* pane = window_named("##side-pane");
    const ImVec2 row{replace_button->x - pane->Pos.x, replace_button->y - pane->Pos.y};
    const auto replace_all = pane_item_point(frames, "Replace all", row, {2, 0});
    if (!replace_all) return std::nullopt;
    return ReplacePanePoints{*find, *replace, *replace_all};
}

void click_at(Display* display, Window window, ImVec2 point) {
    click(display, window, static_cast<int>(point.x), static_cast<int>(point.y));
    std::this_thread::sleep_for(300ms);
}

TEST(ReplaceSession, CtrlHReplaceAllAndCtrlSReplaceEveryOccurrenceAndNothingElse) {
    const std::optional<ReplacePanePoints> points = replace_pane_points();
    ASSERT_TRUE(points) << "the Replace pane's fields and buttons were not found in headless frames";

    ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "scripts/install-deps installs xvfb";
    XServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    Folder folder("voru-replace-session");
    const fs::path document = folder.path / "plain.docx";
    fs::copy_file(VORU_FIXTURES "/plain.docx", document);
    std::vector<std::string> expected = paragraph_texts(document);
    std::size_t occurrences = 0;
    for (std::string& text : expected) {
        for (std::size_t at = text.find(kWord); at != std::string::npos; at = text.find(kWord, at)) {
            text.replace(at, kWord.size(), kReplacement);
            at += kReplacement.size();
            ++occurrences;
        }
    }
    ASSERT_GE(occurrences, 3U);

    Program program;
    program.pid = spawn({VORU_PROGRAM, document.string()}, program_environment(server, folder.path, {}), nullptr);
    ASSERT_GT(program.pid, 0);
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(server.display().c_str()), XCloseDisplay);
    ASSERT_NE(connection, nullptr);
    Display* display = connection.get();
    const std::optional<Window> window = wait_for_window(display, program, kTitle);
    ASSERT_TRUE(window) << "no window titled " << kTitle;
    XSetInputFocus(display, *window, RevertToParent, CurrentTime);
    XWarpPointer(display, 0, *window, 0, 0, 0, 0, 550, 500);
    XSync(display, False);
    std::this_thread::sleep_for(500ms);

    tap(display, XK_h, XK_Control_L);
    std::this_thread::sleep_for(1s);
    click_at(display, *window, points->find_field);
    type_text(display, kWord);
    click_at(display, *window, points->replace_field);
    type_text(display, kReplacement);
    click_at(display, *window, points->replace_all);
    // The edit reaches the title as its star; then the page takes the keyboard back for Ctrl+S.
    ASSERT_TRUE(wait_for_window(display, program, "* plain.docx · Vorlan Voru")) << "Replace all changed nothing";
    click_at(display, *window, {550, 500});
    ASSERT_TRUE(save_with_ctrl_s(display, document)) << "Ctrl+S wrote nothing";

    send_close_message(display, *window);
    const std::optional<int> status = program.wait(120s);
    ASSERT_TRUE(status) << "the window did not close";
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(paragraph_texts(document), expected);
}

}  // namespace
}  // namespace voru
