// The pointer in the program's window: a word replaced through the Replace pane (Ctrl+H,
// clicks into its fields and on "Replace all") and saved with Ctrl+S; a word selected by a
// double click, made bold on the ribbon and saved; the ruler's left indent marker dragged
// 2 cm to the right and saved. The points come from headless frames
// of the same size and interface fonts as the window.

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/search/search_panes_state.hpp"
#include "voru/shell/tests/pointer_search.hpp"
#include "voru/shell/tests/window/window_session.hpp"

#include <cmath>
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
    frames.app.pane_states.of<SearchPanesState>().find_text = kWord;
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

// Where a double click on plain.docx's first page selects a word of four letters or more,
// where the Home tab's Bold control is, and the main part that double click and a click
// on Bold leave in headless frames (the word may have been bold: Bold then takes it off).
struct BoldWordPoints {
    ImVec2 word, bold;
    std::string word_text;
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
        const std::string word = editor.selected_text();
        if (word.size() < 4) continue;
        frames.context.io().MousePos = *bold;
        frames.frame();
        click_here(frames);
        EXPECT_EQ(editor.undo_stack().size(), 1U) << "Bold did not take the word";
        return BoldWordPoints{{400, y}, *bold, word, test::saved_main_part(editor)};
    }
    ADD_FAILURE() << "no double click selected a word; the last selection: \"" << editor.selected_text() << "\"";
    return std::nullopt;
}

// A double click selects the word under the pointer, Bold on the ribbon toggles it, and
// Ctrl+S writes what the same clicks write in headless frames: that word changed and
// every other paragraph as it was.
TEST(PointerSession, DoubleClickAWordBoldItOnTheRibbonAndSave) {
    const std::optional<BoldWordPoints> points = bold_word_points();
    ASSERT_TRUE(points) << "no word under a double click, or no Bold control, in headless frames";
    Editor original = test::fixture_editor("plain.docx");
    ASSERT_NE(points->main_part, test::saved_main_part(original));
    PlainDocumentSession session("voru-pointer-session");
    ASSERT_NO_FATAL_FAILURE(session.start());
    ASSERT_NO_FATAL_FAILURE(session.move_pointer(static_cast<int>(points->word.x), static_cast<int>(points->word.y)));
    // The window tells two clicks from a double click by when it read them; on a loaded
    // machine a slow frame can come between the two, and the word is not selected. A
    // person then double-clicks again, after a pause that keeps the new clicks apart
    // from the old ones.
    for (int attempt = 0; attempt < 5 && session.state()["selection"] != points->word_text; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(1s);
        ASSERT_NO_FATAL_FAILURE(session.press_and_release(2));
    }
    ASSERT_EQ(session.state()["selection"], points->word_text) << "the double click selected no word";
    const long long revision = session.state().number("revision");
    ASSERT_NO_FATAL_FAILURE(session.click(points->bold));
    ASSERT_NE(session.state().number("revision"), revision) << "Bold changed nothing";
    ASSERT_TRUE(session.save_with_ctrl_s(session.document)) << "Ctrl+S wrote nothing";
    ASSERT_NO_FATAL_FAILURE(session.close());
    auto saved = Editor::open(bytes_of(session.document), session.document.string(), "plain.docx");
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(docx::test::part_text(saved->document().package, kMainPart), points->main_part);
}

// Where the ruler's left indent marker is drawn for plain.docx's first paragraph: the
// middle of the lowest shape in the markers' fill within the page view.
std::optional<ImVec2> left_indent_marker_point() {
    Frames frames;
    frames.app.editor.emplace(test::fixture_editor("plain.docx"));
    document_view(frames.app).ruler = true;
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
    PlainDocumentSession session("voru-pointer-session");
    ASSERT_NO_FATAL_FAILURE(session.start({"VORLAN_VORU_RULER=1"}));
    const long before = left_indent_twips(paragraph(test::fixture_editor("plain.docx"), 0).ppr);
    // The marker as the window drew it, once the chrome above the page has measured
    // itself (its first frames) and the marker shows.
    for (int x = 551; session.state().number("frame") < 4; ++x) ASSERT_NO_FATAL_FAILURE(session.move_pointer(x, 500));
    std::optional<ImVec2> shown;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!(shown = marker_in_window(session.display, session.window, *marker)) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(shown) << "no left indent marker near " << marker->x << "," << marker->y << " in the window";
    marker = shown;
    const int y = static_cast<int>(marker->y);
    const float two_centimetres = 4.0F / 3 * 72 / 2.54F * 2;
    const long long revision = session.state().number("revision");
    ASSERT_NO_FATAL_FAILURE(session.move_pointer(static_cast<int>(std::lround(marker->x)), y));
    ASSERT_NO_FATAL_FAILURE(session.button(true));
    for (int step = 1; step <= 4; ++step)
        ASSERT_NO_FATAL_FAILURE(session.move_pointer(
            static_cast<int>(std::lround(marker->x + two_centimetres * static_cast<float>(step) / 4)), y));
    ASSERT_NO_FATAL_FAILURE(session.button(false));
    ASSERT_TRUE(session.wait_for_edit(revision, "the drag's edit"));
    ASSERT_TRUE(session.save_with_ctrl_s(session.document)) << "Ctrl+S wrote nothing";
    ASSERT_NO_FATAL_FAILURE(session.close());
    auto saved = Editor::open(bytes_of(session.document), session.document.string(), "plain.docx");
    ASSERT_TRUE(saved) << saved.error();
    const long after = left_indent_twips(paragraph(*saved, 0).ppr);
    EXPECT_NEAR(after - before, 1134, 15) << paragraph(*saved, 0).ppr;
}

TEST(PointerSession, CtrlHReplaceAllAndCtrlSReplaceEveryOccurrenceAndNothingElse) {
    const std::optional<ReplacePanePoints> points = replace_pane_points();
    ASSERT_TRUE(points) << "the Replace pane's fields and buttons were not found in headless frames";
    PlainDocumentSession session("voru-pointer-session");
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

    const auto field_has_keyboard = [](const WindowState& s) { return s["text_field"].starts_with("##side-pane"); };
    ASSERT_NO_FATAL_FAILURE(session.tap(XK_h, XK_Control_L));
    ASSERT_TRUE(session.wait_until("the Replace pane", [](const WindowState& s) { return s["pane"] == "Replace"; }));
    ASSERT_NO_FATAL_FAILURE(session.click(points->find_field));
    ASSERT_TRUE(session.wait_until("the find field taking the keyboard", field_has_keyboard));
    ASSERT_NO_FATAL_FAILURE(session.type(kWord));
    ASSERT_NO_FATAL_FAILURE(session.click(points->replace_field));
    ASSERT_TRUE(session.wait_until("the replace field taking the keyboard", field_has_keyboard));
    ASSERT_NO_FATAL_FAILURE(session.type(kReplacement));
    const long long revision = session.state().number("revision");
    ASSERT_NO_FATAL_FAILURE(session.click(points->replace_all));
    ASSERT_TRUE(session.wait_for_edit(revision, "Replace all's edit"));
    // The page takes the keyboard back for Ctrl+S.
    ASSERT_NO_FATAL_FAILURE(session.click(550, 500));
    ASSERT_TRUE(session.wait_until("the page taking the keyboard", [](const WindowState& s) { return s["text_field"] == "none"; }));
    ASSERT_TRUE(session.save_with_ctrl_s(session.document)) << "Ctrl+S wrote nothing";
    ASSERT_NO_FATAL_FAILURE(session.close());
    EXPECT_EQ(paragraph_texts(session.document), expected);
}

}  // namespace
}  // namespace voru
