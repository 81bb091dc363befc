// The page view follows the caret after commands that move it, the pointer when a drag
// selection runs past an edge, and keeps the point under the pointer when Ctrl+wheel
// zooms.

#include "voru/editor/objects/picture_commands.hpp"
#include "voru/editor/pages/section_layout_commands.hpp"
#include "voru/editor/tables/insert_table.hpp"
#include "voru/layout/tests/picture_files.hpp"
#include "voru/view/tests/page_view_frames.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace voru {
namespace {

using test::PageView;

// A caret far down a long document, put there without a jump, the view at its top.
void put_caret_out_of_view(test::PageViewScreen& view) {
    const std::optional<Place> far = nearest_body_paragraph_place(view.editor->document().body, 200, true);
    ASSERT_TRUE(far);
    view.editor->set_caret(*far, false);
    view.frame();
    view.frame();
    ASSERT_EQ(view.scroll_y, 0);
    ASSERT_FALSE(view.caret_shown());
}

// A text of about 100 KB on one line.
std::string long_line() {
    std::string text;
    while (text.size() < 100'000) text += "pasted words of a line ";
    return text;
}

TEST_F(PageView, FollowsTheCaretAfterInsertPasteAndUndo) {
    const std::string picture = test::png_file(40, 30);
    struct Case {
        const char* what;
        std::function<void(Editor&)> command;
    };
    const Case cases[] = {
        {"insert a table", [](Editor& e) { insert_new_table(e, 3, 3); }},
        {"insert a picture",
         [&](Editor& e) {
             EXPECT_TRUE(insert_picture_at_caret(
                 e, std::span(reinterpret_cast<const std::uint8_t*>(picture.data()), picture.size())));
         }},
        {"insert a section break", [](Editor& e) { insert_section_break_at_caret(e, docx::SectionBreak::NextPage); }},
        {"paste a long line", [](Editor& e) { EXPECT_TRUE(e.paste_text(long_line())); }},
        {"undo", [](Editor& e) { e.undo(); }},
        {"redo", [](Editor& e) { e.redo(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open("long.docx");
        ASSERT_NO_FATAL_FAILURE(put_caret_out_of_view(*this));
        if (std::string_view(c.what) == "undo" || std::string_view(c.what) == "redo") {
            // A paste at the caret, followed there; its undo shrinks the document back
            // below the view, and its redo puts the caret at the paste's end again.
            ASSERT_TRUE(editor->paste_text(long_line()));
            settle();
            ASSERT_TRUE(caret_shown());
            if (std::string_view(c.what) == "redo") {
                editor->undo();
                settle();
            }
        }
        const std::uint64_t revision = editor->revision();
        c.command(*editor);
        ASSERT_NE(editor->revision(), revision);
        settle();
        EXPECT_TRUE(caret_shown());
    }
}

// Ctrl+Home shows the first page from its top and Ctrl+End the last page down to its
// bottom, with the caret.
TEST_F(PageView, CtrlHomeAndCtrlEndShowTheWholeEdgeOfTheDocument) {
    ImGuiIO& io = gui.io();
    for (int key = 0; key < ImGuiKey_COUNT; ++key) io.KeyMap[key] = key;
    const auto press = [&](ImGuiKey key) {
        io.KeyCtrl = true;
        io.KeysDown[key] = true;
        frame();
        io.KeysDown[key] = false;
        io.KeyCtrl = false;
        frame();
        frame();
    };
    frame();
    press(ImGuiKey_End);
    ASSERT_FALSE(placed_pages().empty());
    EXPECT_TRUE(caret_shown());
    EXPECT_LE(placed_pages().back().page_rect.bottom, clip_max.y);
    press(ImGuiKey_Home);
    EXPECT_TRUE(caret_shown());
    EXPECT_EQ(scroll_y, 0);
    EXPECT_GE(placed_pages().front().page_rect.top, clip_min.y);
}

class PointerSession : public test::PageViewFrames {};

// A drag from the first line held past the bottom edge scrolls the view, faster the
// further past, and the selection follows into what comes into view; past the top edge
// it scrolls back.
TEST_F(PointerSession, DragPastTheEdgeScrolls) {
    ImGuiIO& io = gui.io();
    struct Case {
        float past;  // px below the view's bottom edge
        float scrolled = 0;
    };
    Case cases[] = {{0}, {20}, {120}};
    for (Case& c : cases) {
        open("long.docx");
        frame();
        frame();
        const ImVec2 start{placed_pages().front().page_rect.left + 150, placed_pages().front().page_rect.top + 110};
        io.MousePos = start;
        io.MouseDown[0] = true;
        frame();
        io.MousePos = {start.x, clip_max.y - 1 + c.past};
        for (int i = 0; i < 30; ++i) frame();
        c.scrolled = scroll_y;
        EXPECT_GT(c.scrolled, 0) << c.past;
        ASSERT_TRUE(editor->selection());
        EXPECT_FALSE(editor->selection()->collapsed()) << c.past;
        const std::optional<FloatRect> end = caret_on_screen();
        ASSERT_TRUE(end);
        EXPECT_LT(end->y0, clip_max.y) << c.past << ": the selection's end is not in view";
        EXPECT_GT(end->y1, clip_max.y - 60) << c.past << ": the selection's end is not at the view's foot";

        // The pointer held still sends no input: the view asks for the next frame itself.
        EXPECT_EQ(std::exchange(state.repaint_after, std::nullopt), 0.0) << c.past;

        io.MousePos = {start.x, clip_min.y - 40};
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_LT(scroll_y, c.scrolled) << c.past;
        io.MouseDown[0] = false;
        frame();
        state.repaint_after.reset();
        frame();
        EXPECT_FALSE(state.repaint_after) << c.past;
    }
    EXPECT_LT(cases[0].scrolled, cases[1].scrolled);
    EXPECT_LT(cases[1].scrolled, cases[2].scrolled);
}

class Zoom : public test::PageViewFrames {};

// Ctrl with one notch of the wheel zooms about the pointer: the point of the page under
// it stays there (across as well, where the pages are wider than the view), also on the
// second page of a row of pages side by side.
TEST_F(Zoom, CtrlWheelKeepsThePointUnderThePointer) {
    ImGuiIO& io = gui.io();
    struct Case {
        float zoom;
        float wheel;
        ImVec2 pointer;
        unsigned across = 1;
    };
    const Case cases[] = {
        {1.0F, 1, {500, 400}},
        {1.0F, -1, {300, 650}},
        {2.0F, 1, {250, 500}},
        {2.0F, -1, {150, 120}},
        {0.5F, 1, {700, 300}, kSideToSidePages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << " " << c.wheel << " " << c.across);
        open("long.docx");
        view().zoom = c.zoom;
        view().pages_across = c.across;
        frame();
        view().go_to_page = 4;
        frame();
        io.MousePos = c.pointer;
        frame();
        ASSERT_GT(scroll_y, 0);
        const auto under = std::ranges::find_if(placed_pages(), [&](const PageFrame& f) {
            const PageRect& r = f.page_rect;
            return r.left <= c.pointer.x && c.pointer.x <= r.right && r.top <= c.pointer.y && c.pointer.y <= r.bottom;
        });
        ASSERT_NE(under, placed_pages().end());
        const std::size_t page = static_cast<std::size_t>(under - placed_pages().begin());
        const PageRect before = under->page_rect;
        const float across = (c.pointer.x - before.left) / (before.right - before.left);
        const float down = (c.pointer.y - before.top) / (before.bottom - before.top);
        const bool wide_before = before.right - before.left > clip_max.x - clip_min.x;

        io.KeyCtrl = true;
        io.MouseWheel = c.wheel;
        frame();
        io.KeyCtrl = false;
        frame();
        frame();
        EXPECT_NE(view().zoom, c.zoom);
        const PageRect after = placed_pages().at(page).page_rect;
        EXPECT_NEAR(after.top + down * (after.bottom - after.top), c.pointer.y, 1.0F);
        if (wide_before && after.right - after.left > clip_max.x - clip_min.x)
            EXPECT_NEAR(after.left + across * (after.right - after.left), c.pointer.x, 1.0F);
    }
}

}  // namespace
}  // namespace voru
