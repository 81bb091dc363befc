// The pointer in the program's window: a word replaced through the Replace pane (Ctrl+H,
// clicks into its fields and on "Replace all") and saved with Ctrl+S. The points come
// from headless frames of the same size and interface fonts as the window.

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/tests/pointer_search.hpp"
#include "voru/shell/tests/window_session.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using namespace voru::test;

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

// A session on plain.docx whose clicks move the pointer first, as a hand does: a press
// that arrives in the same frame as the move may find the control not yet hovered.
struct ClickingSession : PlainDocumentSession {
    ClickingSession() : PlainDocumentSession("voru-pointer-session") {}

    void click_at(ImVec2 point) {
        XWarpPointer(connection.get(), 0, window, 0, 0, 0, 0, static_cast<int>(point.x), static_cast<int>(point.y));
        XSync(connection.get(), False);
        std::this_thread::sleep_for(300ms);
        click(connection.get(), window, static_cast<int>(point.x), static_cast<int>(point.y));
        std::this_thread::sleep_for(300ms);
    }
};

TEST(PointerSession, CtrlHReplaceAllAndCtrlSReplaceEveryOccurrenceAndNothingElse) {
    const std::optional<ReplacePanePoints> points = replace_pane_points();
    ASSERT_TRUE(points) << "the Replace pane's fields and buttons were not found in headless frames";
    ClickingSession session;
    ASSERT_NO_FATAL_FAILURE(session.start());
    std::vector<std::string> expected = paragraph_texts(session.document);
    std::size_t occurrences = 0;
    for (std::string& text : expected) {
        for (std::size_t at = text.find(kWord); at != std::string::npos; at = text.find(kWord, at)) {
            text.replace(at, kWord.size(), kReplacement);
            at += kReplacement.size();
            ++occurrences;
        }
    }
    ASSERT_GE(occurrences, 3U);

    Display* display = session.connection.get();
    tap(display, XK_h, XK_Control_L);
    std::this_thread::sleep_for(1s);
    session.click_at(points->find_field);
    type_text(display, kWord);
    session.click_at(points->replace_field);
    type_text(display, kReplacement);
    session.click_at(points->replace_all);
    // The edit reaches the title as its star; then the page takes the keyboard back for Ctrl+S.
    ASSERT_TRUE(wait_for_window(display, session.program, "* plain.docx · Vorlan Voru")) << "Replace all changed nothing";
    session.click_at({550, 500});
    ASSERT_TRUE(save_with_ctrl_s(display, session.document)) << "Ctrl+S wrote nothing";
    ASSERT_NO_FATAL_FAILURE(session.close());
    EXPECT_EQ(paragraph_texts(session.document), expected);
}

}  // namespace
}  // namespace voru
