// The pointer in the program's window: a word replaced through the Replace pane (Ctrl+H,
// clicks into its fields and on "Replace all") and saved with Ctrl+S; a word selected by a
// double click, made bold on the ribbon and saved; the ruler's left indent marker dragged
// 2 cm to the right and saved. The points come from headless frames
// of the same size and interface fonts as the window.

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/tests/pointer_search.hpp"
#include "voru/shell/tests/window_session.hpp"

#include <gtest/gtest.h>

#include <X11/Xutil.h>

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

// Where a double click on plain.docx's first page selects a word of four letters or more,
// where the Home tab's Bold control is, and the main part that double click and a click
// on Bold leave in headless frames (the word may have been bold: Bold then takes it off).
struct BoldWordPoints {
    ImVec2 word, bold;
    std::string main_part;
};

std::optional<BoldWordPoints> bold_word_points() {
    Frames frames;
    frames.app.editor.emplace(test::fixture_editor("plain.docx"));
    const std::optional<ImVec2> bold = control_point(frames, control_labelled("Home", "Bold"), 2);
    if (!bold) {
        ADD_FAILURE() << "Bold is not on the strip's second row";
        return std::nullopt;
    }
    Editor& editor = *frames.app.editor;
    for (float y = 300; y < 600; y += 6) {
        frames.context.io().MousePos = {400, y};
        frames.frame();
        click_here(frames);
        click_here(frames);
        frames.frame();
        if (editor.selected_text().size() < 4) continue;
        frames.context.io().MousePos = *bold;
        frames.frame();
        click_here(frames);
        EXPECT_EQ(editor.undo_stack.size(), 1U) << "Bold did not take the word";
        return BoldWordPoints{{400, y}, *bold, test::saved_main_part(editor)};
    }
    ADD_FAILURE() << "no double click selected a word; the last selection: \"" << editor.selected_text() << "\"";
    return std::nullopt;
}

// A double click selects the word under the pointer, Bold on the ribbon toggles it, and
// Ctrl+S writes what the same clicks write in headless frames: that word changed and
// every other paragraph as it was. On a loaded machine a frame can take longer than the
// double-click time or the pause between moving to Bold and pressing it, and the window
// then sees two single clicks or a press on a control not yet hovered; nothing changes
// then, and the two clicks are tried again.
TEST(PointerSession, DoubleClickAWordBoldItOnTheRibbonAndSave) {
    const std::optional<BoldWordPoints> points = bold_word_points();
    ASSERT_TRUE(points) << "no word under a double click, or no Bold control, in headless frames";
    Editor original = test::fixture_editor("plain.docx");
    ASSERT_NE(points->main_part, test::saved_main_part(original));
    ClickingSession session;
    ASSERT_NO_FATAL_FAILURE(session.start());
    Display* display = session.connection.get();
    const int x = static_cast<int>(points->word.x);
    const int y = static_cast<int>(points->word.y);
    bool changed = false;
    for (int attempt = 0; attempt < 3 && !changed; ++attempt) {
        XWarpPointer(display, 0, session.window, 0, 0, 0, 0, x, y);
        XSync(display, False);
        std::this_thread::sleep_for(300ms);
        for (int press = 0; press < 2; ++press) {
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
        }
        XFlush(display);
        std::this_thread::sleep_for(500ms);
        session.click_at(points->bold);
        changed = wait_for_window(display, session.program, "* plain.docx · Vorlan Voru", 15s).has_value();
    }
    ASSERT_TRUE(changed) << "Bold changed nothing";
    ASSERT_TRUE(save_with_ctrl_s(display, session.document)) << "Ctrl+S wrote nothing";
    ASSERT_NO_FATAL_FAILURE(session.close());
    auto saved = Editor::open(bytes_of(session.document), session.document.string(), "plain.docx");
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(docx::test::part_text(saved->document.package, kMainPart), points->main_part);
}

// Where the ruler's left indent marker is drawn for plain.docx's first paragraph: the
// middle of the lowest shape in the markers' fill within the page view.
std::optional<ImVec2> left_indent_marker_point() {
    Frames frames;
    frames.app.editor.emplace(test::fixture_editor("plain.docx"));
    frames.app.editor->view.ruler = true;
    frames.frame();
    frames.frame();
    const ImU32 marker_fill = IM_COL32(71, 85, 105, 255);
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if (!std::string_view(window->Name).contains("/page-view")) continue;
        const ImVector<ImDrawVert>& vertices = window->DrawList->VtxBuffer;
        float bottom = -1e9F;
        for (const ImDrawVert& v : vertices)
            if (v.col == marker_fill) bottom = std::max(bottom, v.pos.y);
        float left = 1e9F;
        float right = -1e9F;
        for (const ImDrawVert& v : vertices)
            if (v.col == marker_fill && v.pos.y > bottom - 4) {
                left = std::min(left, v.pos.x);
                right = std::max(right, v.pos.x);
            }
        if (left < right) return ImVec2{(left + right) / 2, bottom - 2};
    }
    return std::nullopt;
}

// The same marker as the window draws it: the lowest pixels of the markers' fill within
// 40 pixels of where headless frames put it (the window's chrome may stand a few pixels
// apart from theirs).
std::optional<ImVec2> marker_in_window(Display* display, Window window, ImVec2 near) {
    const int left = std::max(0, static_cast<int>(near.x) - 40);
    const int top = std::max(0, static_cast<int>(near.y) - 40);
    XImage* image = XGetImage(display, window, left, top, 80, 80, AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    int bottom = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            if ((XGetPixel(image, x, y) & 0xFFFFFF) == 0x475569) bottom = y;
    std::optional<ImVec2> found;
    if (bottom >= 0) {
        int first = 80;
        int last = -1;
        for (int x = 0; x < 80; ++x)
            if ((XGetPixel(image, x, bottom) & 0xFFFFFF) == 0x475569) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        found = ImVec2{static_cast<float>(left) + static_cast<float>(first + last) / 2,
                       static_cast<float>(top + bottom - 2)};
    }
    XDestroyImage(image);
    return found;
}

// The left indent in twips a paragraph's properties give, 0 without one.
long left_indent_twips(std::string_view ppr) {
    const std::size_t ind = ppr.find("<w:ind ");
    if (ind == std::string_view::npos) return 0;
    const std::string_view element = ppr.substr(ind, ppr.find('>', ind) - ind);
    for (const std::string_view name : {" w:left=\"", " w:start=\""})
        if (const std::size_t at = element.find(name); at != std::string_view::npos)
            return std::stol(std::string(element.substr(at + name.size())));
    return 0;
}

// The ruler's left indent marker dragged 2 cm to the right in the window moves the first
// paragraph's left indent by 2 cm (1134 twips), give or take one pixel at the zoom of 100%.
TEST(PointerSession, DraggingTheRulersLeftIndentMarkerTwoCentimetres) {
    std::optional<ImVec2> marker = left_indent_marker_point();
    ASSERT_TRUE(marker) << "no left indent marker in headless frames";
    ClickingSession session;
    ASSERT_NO_FATAL_FAILURE(session.start({"VORLAN_VORU_RULER=1"}));
    const long before = left_indent_twips(paragraph(test::fixture_editor("plain.docx"), 0).ppr);
    Display* display = session.connection.get();
    std::this_thread::sleep_for(1s);
    const std::optional<ImVec2> shown = marker_in_window(display, session.window, *marker);
    ASSERT_TRUE(shown) << "no left indent marker near " << marker->x << "," << marker->y << " in the window";
    marker = shown;
    const auto move_to = [&](float x) {
        XWarpPointer(display, 0, session.window, 0, 0, 0, 0, static_cast<int>(std::lround(x)),
                     static_cast<int>(marker->y));
        XSync(display, False);
        std::this_thread::sleep_for(150ms);
    };
    const float two_centimetres = 4.0F / 3 * 72 / 2.54F * 2;
    move_to(marker->x);
    std::this_thread::sleep_for(300ms);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(300ms);
    for (int step = 1; step <= 4; ++step) move_to(marker->x + two_centimetres * static_cast<float>(step) / 4);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    ASSERT_TRUE(wait_for_window(display, session.program, "* plain.docx · Vorlan Voru")) << "the drag changed nothing";
    ASSERT_TRUE(save_with_ctrl_s(display, session.document)) << "Ctrl+S wrote nothing";
    ASSERT_NO_FATAL_FAILURE(session.close());
    auto saved = Editor::open(bytes_of(session.document), session.document.string(), "plain.docx");
    ASSERT_TRUE(saved) << saved.error();
    const long after = left_indent_twips(paragraph(*saved, 0).ppr);
    EXPECT_NEAR(after - before, 1134, 15) << paragraph(*saved, 0).ppr;
}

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
