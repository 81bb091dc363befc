// Where the keys go in the App's frames: after a click on a pane's control they reach no
// field of the document, and the page has them again once clicked, or once the user is
// sent back to the text.

#include "voru/commands/command_registry.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/app/action_support.hpp"
#include "voru/panes/search/search_panes_state.hpp"
#include "voru/shell/tests/app_frames.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <initializer_list>
#include <string>
#include <string_view>

namespace voru {
namespace {

using test::Frames;
using test::kEnter;

// The window's key codes for the keys these frames press.
constexpr int kBackspace = 259;
constexpr int kLetterA = 'A';

// The id of the side pane's item at the end of `path`, each name inside the one before.
ImGuiID pane_item(std::initializer_list<std::string_view> path) {
    ImGuiID id = ImGui::FindWindowByName("##side-pane")->ID;
    for (const std::string_view name : path) id = ImHashStr(name.data(), name.size(), id);
    return id;
}

// Where the pointer hovers the side pane's item `id`, looked for down the pane at each of
// `columns` (points from the pane's left edge).
std::optional<ImVec2> pane_point(Frames& frames, ImGuiID id, std::initializer_list<float> columns) {
    const ImGuiWindow* pane = ImGui::FindWindowByName("##side-pane");
    for (float y = pane->Pos.y + 40; y < pane->Pos.y + 500; y += 4)
        for (const float x : columns) {
            frames.context.io().MousePos = {pane->Pos.x + x, y};
            frames.frame();
            if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2{pane->Pos.x + x, y};
        }
    return std::nullopt;
}

// Presses and releases the primary button where the pointer is, a frame each.
void press_and_release(Frames& frames) {
    ImGuiIO& io = frames.context.io();
    io.MouseDown[0] = true;
    frames.frame();
    io.MouseDown[0] = false;
    frames.frame();
}

// Letters, Ctrl+A, Backspace and Enter, each in a frame of its own, as a person types them.
void type_and_edit(Frames& frames) {
    for (const char c : std::string_view("abc")) frames.context.io().AddInputCharacter(c);
    frames.frame();
    frames.frame({kLetterA}, true);
    frames.frame({kBackspace});
    frames.frame({kEnter});
    frames.frame();
}

// The App over two paragraphs with the caret in the first, and the keys these tests press.
struct FocusFrames : Frames {
    FocusFrames() {
        ImGuiIO& io = context.io();
        io.KeyMap[ImGuiKey_Enter] = kEnter;
        io.KeyMap[ImGuiKey_Backspace] = kBackspace;
        io.KeyMap[ImGuiKey_A] = kLetterA;
        app.editor.emplace(test::editor_of(test::para("Quarterly report") + test::para("Second paragraph")));
        app.editor->set_caret(test::body_place(0, 4), false);
        app.pane_states.of<SearchPanesState>().find_text = "report";
        frame();
    }
    void show(PaneKind pane) {
        app.side_pane = pane;
        for (int k = 0; k < 3; ++k) frame();
    }
    // How many paragraphs hold a "#" after one is typed.
    long paragraphs_typed_into() {
        context.io().AddInputCharacter('#');
        frame();
        return std::ranges::count_if(test::texts(*app.editor), [](const std::string& text) { return text.contains('#'); });
    }
};

// A control of each kind, on several panes: a click on it, and the keys typed next leave the
// document as it was; a click on the page, and what is typed next goes there.
TEST(FocusTest, AKeyAfterAClickOnAPaneControlNeverEditsTheDocument) {
    struct Case {
        const char* name;
        PaneKind pane;
        std::initializer_list<std::string_view> item;
        std::initializer_list<float> columns;
    };
    const Case cases[] = {
        {"the Find pane's Next button", PaneKind::Find, {"Next"}, {100, 120, 140}},
        {"a check box", PaneKind::ParagraphSettings, {"Keep with next", "##box"}, {20}},
        {"a combo box", PaneKind::ParagraphSettings, {"Special", "##choice"}, {150}},
        {"a number field", PaneKind::PageSetup, {"Left", "##value"}, {150}},
        {"a colour swatch", PaneKind::Font, {"font-colour", "##button"}, {130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FocusFrames frames;
        frames.show(c.pane);
        const std::optional<ImVec2> control = pane_point(frames, pane_item(c.item), c.columns);
        ASSERT_TRUE(control) << "not found in the pane";
        const std::vector<std::string> texts = test::texts(*frames.app.editor);
        const std::uint64_t revision = frames.app.editor->revision();
        press_and_release(frames);
        type_and_edit(frames);
        EXPECT_EQ(test::texts(*frames.app.editor), texts);
        EXPECT_EQ(frames.app.editor->revision(), revision);

        frames.context.io().MousePos = {200, 300};
        frames.frame();
        press_and_release(frames);
        EXPECT_EQ(frames.paragraphs_typed_into(), 1) << "the page took no keys after a click on it";
    }
}

// Sent back to the text, the page has the keys again without a click: by Escape in a pane's
// field, by the pane closing, and by a command done on the spot.
TEST(FocusTest, ThePageHasTheKeysBackWhenTheUserIsSentBackToTheText) {
    struct Case {
        const char* name;
        PaneKind pane;  // its field, or a control clicked, has the keys first
        std::function<void(FocusFrames&)> send_back;
    };
    const Case cases[] = {
        {"Escape in a pane's field", PaneKind::Find, [](FocusFrames& frames) { frames.frame({test::kEscape}); }},
        {"the pane closed", PaneKind::Find,
         [](FocusFrames& frames) {
             frames.app.requests.push(ShowPane{});
             frames.frame();
         }},
        {"a command done on the spot", PaneKind::ParagraphSettings,
         [](FocusFrames& frames) {
             const std::optional<ImVec2> box = pane_point(frames, pane_item({"Keep with next", "##box"}), {20});
             ASSERT_TRUE(box);
             press_and_release(frames);
             ASSERT_EQ(frames.paragraphs_typed_into(), 0);
             run_command(app_command_target(frames.app, frames.context), "format.bold");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FocusFrames frames;
        frames.show(c.pane);
        ASSERT_NO_FATAL_FAILURE(c.send_back(frames));
        frames.frame();
        EXPECT_EQ(frames.paragraphs_typed_into(), 1);
    }
}

}  // namespace
}  // namespace voru
