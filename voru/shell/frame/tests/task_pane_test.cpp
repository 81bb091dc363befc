#include "voru/panes/task_pane.hpp"

#include "voru/editor/pages/hit_testing.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/panes/links/link_pane_state.hpp"
#include "voru/panes/pane_registry.hpp"
#include "voru/panes/references/reference_panes_state.hpp"
#include "voru/panes/review/review_panes_state.hpp"
#include "voru/panes/search/search_actions.hpp"
#include "voru/panes/search/search_panes_state.hpp"
#include "voru/shell/tests/app_frames.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <string>

namespace voru {
namespace {

using test::Frames;
using test::kEnter;

constexpr float kMargin = 12;

ImGuiWindow* window(const char* name) { return ImGui::FindWindowByName(name); }

// The centre of the side pane's close button, from where the pane was placed.
ImVec2 close_button_centre() {
    const ImGuiWindow* pane = window("##side-pane");
    return {pane->Pos.x + pane->Size.x - kMargin - 17, pane->Pos.y + kMargin + 17};
}

// Whether the pointer, resting on the close button, hovers the one of the pane `title`.
bool close_button_of(Frames& frames, const std::string& title) {
    // A new top panel measures itself in its first two frames; the pane sits under it.
    frames.frame();
    frames.frame();
    frames.context.io().MousePos = close_button_centre();
    frames.frame();
    frames.frame();
    ImGuiWindow* pane = window("##side-pane");
    return ImGui::GetCurrentContext()->HoveredIdPreviousFrame == pane->GetID(("##close:Close " + title).c_str());
}

struct PaneFrames : Frames {
    PaneFrames() {
        context.io().KeyMap[ImGuiKey_Enter] = kEnter;
        app.editor.emplace(test::editor_of(test::para("a cat, a cat and a cat")));
    }
};

TEST(TaskPane, EveryPaneOpensThroughTheRequestQueueWithItsTitleAndCloses) {
    PaneFrames frames;
    for (std::size_t i = 0; i < kPaneKindCount; ++i) {
        const auto kind = static_cast<PaneKind>(i);
        frames.app.requests.push(kind);
        frames.frame();
        ASSERT_EQ(frames.app.side_pane, kind);
        EXPECT_TRUE(close_button_of(frames, std::string(pane_title(kind)))) << pane_title(kind);
        // A click on it: the pane is closed for the next frame.
        frames.context.io().MouseDown[0] = true;
        frames.frame();
        frames.context.io().MouseDown[0] = false;
        frames.frame();
        EXPECT_EQ(frames.app.side_pane, std::nullopt) << pane_title(kind);
        frames.frame();
        EXPECT_FALSE(window("##side-pane")->Active) << "no panel once closed";
    }
}

TEST(TaskPane, ThePageAreaNarrowsByThePanesWidth) {
    PaneFrames frames;
    frames.frame();
    const float full = window("##central-area")->Size.x;
    frames.app.side_pane = PaneKind::Navigation;
    frames.app.side_pane_width = 300;
    frames.frame();
    EXPECT_FLOAT_EQ(window("##side-pane")->Size.x, 300);
    EXPECT_FLOAT_EQ(window("##central-area")->Size.x, full - 300);
    frames.app.side_pane_width = 20;
    frames.frame();
    EXPECT_FLOAT_EQ(window("##side-pane")->Size.x, kTaskPaneMinimumWidth) << "never narrower than its minimum";
}

TEST(TaskPane, WithoutADocumentThePaneWaitsAndShowsOnceOneIsOpen) {
    Frames frames;
    frames.app.side_pane = PaneKind::PageSetup;
    frames.frame();
    frames.frame();
    EXPECT_TRUE(window("##side-pane") == nullptr || !window("##side-pane")->Active);
    frames.app.editor.emplace(test::editor_of(test::para("Text")));
    EXPECT_TRUE(close_button_of(frames, "Page setup"));
}

// Opens the Replace pane with Ctrl+H and clicks into its search field, the first control
// under the header and its rule. The top panel takes two frames to settle at its height
// (the ribbon strip's scroll bar comes in the second), and the pane starts below it.
void click_into_the_find_field(Frames& frames) {
    frames.frame({'H'}, true);
    ASSERT_EQ(frames.app.side_pane, PaneKind::Replace);
    frames.frame();
    frames.frame();
    const ImGuiWindow* pane = window("##side-pane");
    frames.context.io().MousePos = {pane->Pos.x + 40, pane->Pos.y + kMargin + 34 + 6 + 1 + 8 + 6};
    frames.context.io().MouseDown[0] = true;
    frames.frame();
    frames.context.io().MouseDown[0] = false;
    frames.frame();
    ASSERT_TRUE(frames.context.io().WantTextInput) << "the field has the keyboard";
}

// Typing into the Find field and pressing Enter steps through the matches; Ctrl+H and
// Ctrl+F switch between Find and Replace keeping the text typed.
// A pane opened to type into gives its first field the keyboard: what is typed next goes
// there, and the document stays as it was. Ctrl+F does so again with Find already open
// and the page holding the keyboard.
TEST(TaskPane, APaneOpenedToTypeIntoTakesTheKeyboard) {
    struct Case {
        const char* name;
        std::function<void(Frames&)> open;
        std::function<const std::string&(App&)> field;
    };
    // Shown for a frame, as a pane the ribbon opens is before a person types.
    const auto show = [](PaneKind kind) {
        return [kind](Frames& frames) {
            frames.app.side_pane = kind;
            frames.frame();
        };
    };
    const Case cases[] = {
        {"Ctrl+F", [](Frames& frames) { frames.frame({'F'}, true); },
         [](App& app) -> const std::string& { return app.pane_states.of<SearchPanesState>().find_text; }},
        {"Ctrl+F again",
         [](Frames& frames) {
             frames.frame({'F'}, true);
             frames.frame();
             frames.frame();
             // A click into the page takes the keyboard back.
             frames.context.io().MousePos = {200, 300};
             frames.frame();
             frames.context.io().MouseDown[0] = true;
             frames.frame();
             frames.context.io().MouseDown[0] = false;
             frames.frame();
             frames.frame({'F'}, true);
         },
         [](App& app) -> const std::string& { return app.pane_states.of<SearchPanesState>().find_text; }},
        {"Go to", show(PaneKind::GoTo),
         [](App& app) -> const std::string& { return app.pane_states.of<SearchPanesState>().go_to_page_text; }},
        {"Footnotes and endnotes", show(PaneKind::FootnotesAndEndnotes),
         [](App& app) -> const std::string& { return app.pane_states.of<ReferencePanesState>().note_text; }},
        {"Bookmark", show(PaneKind::Bookmark),
         [](App& app) -> const std::string& { return app.pane_states.of<ReferencePanesState>().bookmark_name; }},
        {"Link", show(PaneKind::Link),
         [](App& app) -> const std::string& { return app.pane_states.of<LinkPaneState>().address; }},
        {"Comments", show(PaneKind::Comments),
         [](App& app) -> const std::string& { return app.pane_states.of<ReviewPanesState>().comment_text; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames frames;
        frames.app.editor.emplace(test::fixture_editor("plain.docx"));
        frames.frame();
        const std::uint64_t revision = frames.app.editor->revision();
        c.open(frames);
        frames.frame();
        for (const char letter : std::string_view("42")) frames.context.io().AddInputCharacter(letter);
        frames.frame();
        EXPECT_EQ(c.field(frames.app), "42");
        EXPECT_EQ(frames.app.editor->revision(), revision) << "the typing reached the document";
    }
}

TEST(TaskPane, FindFieldStepsWithEnterAndKeepsItsTextAcrossFindAndReplace) {
    PaneFrames frames;
    ASSERT_NO_FATAL_FAILURE(click_into_the_find_field(frames));
    for (char c : std::string("CAT")) frames.context.io().AddInputCharacter(c);
    frames.frame();
    EXPECT_EQ(frames.app.pane_states.of<SearchPanesState>().find_text, "CAT");
    EXPECT_EQ(frames.app.pane_states.of<SearchPanesState>().find_position, 0u);

    frames.frame({kEnter});
    Editor& editor = *frames.app.editor;
    EXPECT_EQ(frames.app.pane_states.of<SearchPanesState>().find_position, 1u)
        << "position 0 counts as the first match";
    EXPECT_EQ(editor.selection(), (Selection{test::body_place(0, 9), test::body_place(0, 12)}));
    EXPECT_EQ(test::texts(editor), std::vector<std::string>{"a cat, a cat and a cat"}) << "Enter typed nothing";
    frames.frame();
    frames.frame({kEnter}, false, true);
    EXPECT_EQ(frames.app.pane_states.of<SearchPanesState>().find_position, 0u) << "Shift+Enter goes back";

    frames.frame({'F'}, true);
    EXPECT_EQ(frames.app.side_pane, PaneKind::Find);
    frames.frame({'H'}, true);
    EXPECT_EQ(frames.app.side_pane, PaneKind::Replace);
    EXPECT_EQ(frames.app.pane_states.of<SearchPanesState>().find_text, "CAT");
}

// Words typed into a pane's field are the field's: autocorrect leaves them, and the
// document, alone.
TEST(TaskPane, TypingIntoAPaneFieldAutocorrectsNothing) {
    PaneFrames frames;
    ASSERT_NO_FATAL_FAILURE(click_into_the_find_field(frames));
    for (char c : std::string("teh monday. ")) frames.context.io().AddInputCharacter(c);
    frames.frame();
    EXPECT_EQ(frames.app.pane_states.of<SearchPanesState>().find_text, "teh monday. ");
    EXPECT_EQ(test::texts(*frames.app.editor), std::vector<std::string>{"a cat, a cat and a cat"});
}

// The page (from 1) of the print layout that holds the caret, and whether the caret
// stands at the top of that page's body: none when it is not laid out.
struct CaretPage {
    std::size_t page = 0;
    bool at_top = false;
};

std::optional<CaretPage> caret_page(platform::GuiContext& gui, const Editor& editor) {
    LayoutSession session(gui.text());
    const ScopedViewFlags print(session.view, print_view_flags(session.view, session.view.markup_mode));
    const LayoutResult result = layout_document(session, editor.document(), editor.document_id(), editor.revision());
    const DocLayout& layout = *result.layout;
    const std::vector<PageFrame> frames = paginate(layout.blocks, layout.section_setups, 0, 0, session.view,
                                                   {result.footnotes.get(), result.endnotes.get()});
    const std::optional<FloatRect> caret =
        caret_rect_for_place(layout.blocks, editor.document().body, editor.selection()->focus);
    if (!caret) return std::nullopt;
    std::size_t page = 0;
    for (const PageFrame& frame : frames) {
        if (frame.column_offset == 0) ++page;
        if (caret->y0 >= frame.start_y && caret->y0 < frame.end_y)
            return CaretPage{page, caret->y0 - frame.start_y < 1};
    }
    return std::nullopt;
}

// Go to page N: the page view scrolls there and puts the caret at the start of the
// page's first line, as the layout places it; a page past the last changes nothing.
// (Pages 3 and 7 of long.docx start with a paragraph: where a page starts inside one,
// the caret at that line's start is drawn at the end of the line before it.)
TEST(TaskPane, GoToPutsTheCaretAtTheStartOfThePagesFirstLine) {
    Frames frames;
    frames.app.editor.emplace(test::fixture_editor("long.docx"));
    Editor& editor = *frames.app.editor;
    frames.frame();
    frames.frame();
    for (unsigned page : {3U, 7U}) {
        document_view(frames.app).go_to_page = page;
        frames.frame();
        frames.frame();
        const std::optional<CaretPage> at = caret_page(frames.context, editor);
        ASSERT_TRUE(at) << page;
        EXPECT_EQ(at->page, page);
        EXPECT_TRUE(at->at_top) << page;
        EXPECT_TRUE(editor.selection()->collapsed());
    }
    const Selection before = *editor.selection();
    document_view(frames.app).go_to_page = 100000;
    frames.frame();
    EXPECT_EQ(editor.selection(), before);
    EXPECT_TRUE(editor.undo_stack().empty()) << "moving the caret is no edit";
}

}  // namespace
}  // namespace voru
