#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/shell/app/action_support.hpp"
#include "voru/shell/shortcuts/shortcut_actions.hpp"
#include "voru/shell/shortcuts/shortcut_chords.hpp"
#include "voru/shell/tests/app_frames.hpp"
#include "voru/shell/tests/temp_folder.hpp"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <fstream>
#include <functional>
#include <imgui.h>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace voru {
namespace {

using test::Frames;

constexpr const char* kProtected = "This document is protected. Review, Restrict editing turns it off.";

struct Modifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// One frame with these keys pressed and these modifiers held, then one with every key up.
void press(Frames& frames, std::set<int> keys, Modifiers held) {
    frames.context.io().KeyAlt = held.alt;
    frames.frame(std::move(keys), held.ctrl, held.shift);
    frames.context.io().KeyAlt = false;
    frames.frame();
}

constexpr Modifiers kCtrl{.ctrl = true};
constexpr Modifiers kCtrlAlt{.ctrl = true, .alt = true};

// Frames over a document whose first paragraph's text is selected, with a settings folder
// of their own; the arrow keys are mapped as the window maps them, so that the page view
// sees them too.
struct DocumentFrames : Frames {
    test::TempFolder settings_folder;

    explicit DocumentFrames(std::string_view body, std::optional<std::string_view> settings = std::nullopt) {
        services.getenv = test::environment({{"VORLAN_VORU_CONFIG", settings_folder.path().string()}});
        ImGuiIO& io = context.io();
        io.KeyMap[ImGuiKey_UpArrow] = GLFW_KEY_UP;
        io.KeyMap[ImGuiKey_DownArrow] = GLFW_KEY_DOWN;
        io.KeyMap[ImGuiKey_LeftArrow] = GLFW_KEY_LEFT;
        io.KeyMap[ImGuiKey_RightArrow] = GLFW_KEY_RIGHT;
        io.KeyMap[ImGuiKey_Enter] = GLFW_KEY_ENTER;
        app.editor.emplace(test::editor_of(body, settings));
        const std::size_t length = test::texts(*app.editor).front().size();
        test::select(*app.editor, test::body_place(0, 0), test::body_place(0, length));
        frame();
        frame();
    }
    Editor& editor() { return *app.editor; }
    bool bold() const { return app.editor->run_flag_active(docx::RunToggle::Bold); }
};

TEST(KeyboardShortcuts, CtrlBTogglesBoldAsOneUndoStep) {
    DocumentFrames frames(test::para("Text"));
    press(frames, {GLFW_KEY_B}, kCtrl);
    EXPECT_TRUE(frames.bold());
    EXPECT_EQ(frames.editor().undo_stack().size(), 1u);
    press(frames, {GLFW_KEY_Z}, kCtrl);  // undo
    EXPECT_FALSE(frames.bold());
    press(frames, {GLFW_KEY_B}, kCtrl);
    press(frames, {GLFW_KEY_B}, kCtrl);
    EXPECT_FALSE(frames.bold());
    EXPECT_EQ(frames.editor().undo_stack().size(), 2u);
}

TEST(KeyboardShortcuts, RowsRunTheirActions) {
    struct Case {
        const char* name;
        std::string body;
        std::set<int> keys;
        Modifiers held;
        std::function<void(App&)> check;
    };
    auto first_text = [](std::string expected) {
        return [expected](const App& app) { EXPECT_EQ(test::texts(*app.editor).front(), expected); };
    };
    const Case cases[] = {
        // Two presses of one frame run in order: C before R.
        {"two symbols", test::para("x"), {GLFW_KEY_C, GLFW_KEY_R}, kCtrlAlt, first_text("\u00A9\u00AE")},
        {"optional hyphen", test::para("x"), {GLFW_KEY_MINUS}, kCtrl, first_text("\u00AD")},
        {"pane through the request queue", test::para("x"), {GLFW_KEY_K}, kCtrl,
         [](const App& app) {
             EXPECT_EQ(app.side_pane, PaneKind::Link);
             EXPECT_TRUE(app.requests.empty());
         }},
        {"view row", test::para("x"), {GLFW_KEY_N}, kCtrlAlt,
         [](App& app) { EXPECT_EQ(document_view(app).view_mode, ViewMode::Draft); }},
        {"underline over double underline", test::formatted_para("<w:u w:val=\"double\"/>", "x"), {GLFW_KEY_U}, kCtrl,
         [](const App& app) { EXPECT_EQ(test::rpr_of(*app.editor, 0, "x"), "<w:rPr><w:u w:val=\"single\"/></w:rPr>"); }},
        {"hanging indent", "<w:p><w:pPr><w:ind w:left=\"360\"/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>", {GLFW_KEY_T},
         kCtrl,
         [](const App& app) {
             const std::string ppr = test::paragraph(*app.editor, 0).ppr.str();
             EXPECT_NE(ppr.find("w:left=\"1080\""), std::string::npos) << ppr;
             EXPECT_NE(ppr.find("w:hanging=\"720\""), std::string::npos) << ppr;
         }},
        {"clear paragraph formatting keeps style and runs",
         "<w:p><w:pPr><w:pStyle w:val=\"Quote\"/><w:jc w:val=\"center\"/></w:pPr>"
         "<w:r><w:rPr><w:b/></w:rPr><w:t>x</w:t></w:r></w:p>",
         {GLFW_KEY_Q}, kCtrl,
         [](const App& app) {
             const std::string ppr = test::paragraph(*app.editor, 0).ppr.str();
             EXPECT_EQ(ppr.find("w:jc"), std::string::npos) << ppr;
             EXPECT_NE(ppr.find("w:pStyle"), std::string::npos) << ppr;
             EXPECT_EQ(test::rpr_of(*app.editor, 0, "x"), "<w:rPr><w:b/></w:rPr>");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFrames frames(c.body);
        press(frames, c.keys, c.held);
        c.check(frames.app);
    }
}

// The window's key code and modifiers that press the row's default chord: the key whose
// displayed chord, with those modifiers, is the row's.
std::optional<std::pair<int, Modifiers>> key_for(const ShortcutDef& row) {
    const std::string wanted = chord_display_text(row.chord, false);
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key)
        for (int mask = 0; mask < 8; ++mask) {
            const Modifiers held{.ctrl = (mask & 1) != 0, .alt = (mask & 2) != 0, .shift = (mask & 4) != 0};
            if (chord_for_key(key, held.ctrl, held.alt, held.shift) == wanted) return std::pair{key, held};
        }
    return std::nullopt;
}

// Everything a row may change: the document, the selection, the view, the side pane and
// what the chrome says.
auto outcome(App& app) {
    const Editor& e = *app.editor;
    const ViewSettings& v = document_view(app);
    return std::tuple{
        e.document().body.to_xml(), e.selection(),       e.undo_stack().size(), v.zoom,        v.view_mode,
        v.formatting_marks,         v.split_view,        e.tracking(),          app.side_pane, app.status_text,
        e.status_message(),         app.requests.empty()};
}

constexpr std::string_view kRowsBody =
    "<w:p><w:r><w:t>First words here</w:t></w:r></w:p><w:p><w:r><w:t>Second</w:t></w:r></w:p>";

// Every row that the program carries out, pressed once with its default chord, does what
// its action does when run directly, once: pressing a toggle twice, or a symbol, would
// show.
TEST(KeyboardShortcuts, EveryRowPressedDoesItsActionOnce) {
    std::size_t pressed = 0;
    for (const ShortcutDef& row : shortcut_defs()) {
        if (!shortcut_is_implemented(row.id)) continue;
        SCOPED_TRACE(std::string(row.id));
        const std::optional<std::pair<int, Modifiers>> key = key_for(row);
        ASSERT_TRUE(key) << row.chord;
        DocumentFrames direct(kRowsBody);
        run_shortcut_action(direct.app, direct.context, row.id);
        direct.frame();
        direct.frame();
        DocumentFrames by_key(kRowsBody);
        press(by_key, {key->first}, key->second);
        by_key.frame();
        EXPECT_EQ(outcome(by_key.app), outcome(direct.app));
        ++pressed;
    }
    EXPECT_EQ(pressed, shortcut_defs().size() - 2) << "all but the two rows not carried out yet";
}

// The first control a click runs `command` from; null when no control does.
const RibbonControl* control_running(CommandId command) {
    for (const RibbonTab& tab : ribbon_tabs())
        for (const RibbonGroup& group : tab.groups)
            for (const RibbonControl& control : group.controls)
                if (control.command == command && click_runs_command({&control, false})) return &control;
    return nullptr;
}

// Every row whose command a ribbon control runs too: the chord pressed and the control
// clicked leave the same saved document, on plain, underlined and double-underlined text.
TEST(CommandRegistry, ShortcutsAndButtonsAgree) {
    const std::string bodies[] = {
        std::string(kRowsBody),
        test::formatted_para(R"(<w:u w:val="single"/>)", "Underlined once") + test::para("Second"),
        test::formatted_para(R"(<w:u w:val="double"/>)", "Underlined twice") + test::para("Second"),
    };
    std::set<CommandId> compared;
    for (const std::string& body : bodies)
        for (const ShortcutDef& row : shortcut_defs()) {
            const RibbonControl* control = control_running(row.command);
            if (!control || !shortcut_is_implemented(row.id)) continue;
            SCOPED_TRACE(std::string(row.id) + " on " + body);
            const std::optional<std::pair<int, Modifiers>> key = key_for(row);
            ASSERT_TRUE(key) << row.chord;
            DocumentFrames by_key(body);
            press(by_key, {key->first}, key->second);
            DocumentFrames by_click(body);
            by_click.frame({}, false, false, false, [&] {
                App& app = by_click.app;
                run_button_command({app.ribbon, *app.editor, app_layout_session(app, by_click.context), app.requests,
                                    document_view(app)},
                                   *control);
            });
            by_click.frame();
            EXPECT_EQ(test::saved_main_part(*by_key.app.editor), test::saved_main_part(*by_click.app.editor));
            compared.insert(row.command);
        }
    for (CommandId command : {"format.bold", "format.italic", "format.underline", "para.alignLeft", "para.alignCenter",
                              "para.alignRight", "para.justify", "para.bullets", "para.indent", "para.outdent",
                              "format.growFont", "format.shrinkFont"})
        EXPECT_TRUE(compared.contains(command)) << command;
}

// While a text field has the keyboard, or the Options window is open over the document,
// every row's chord is pressed in turn and none of them runs.
TEST(KeyboardShortcuts, NoRowRunsWhileATextFieldOrTheOptionsWindowHasTheKeys) {
    for (const bool options_open : {false, true}) {
        SCOPED_TRACE(options_open ? "the Options window open" : "a text field");
        DocumentFrames held(kRowsBody);
        held.app.options_window_open = options_open;
        const auto untouched = outcome(held.app);
        bool focus = true;
        const auto text_field = [&] {
            if (options_open) return;
            ImGui::Begin("Field");
            if (std::exchange(focus, false)) ImGui::SetKeyboardFocusHere();
            char buffer[32] = {};
            ImGui::InputText("##field", buffer, sizeof buffer);
            ImGui::End();
        };
        for (const ShortcutDef& row : shortcut_defs()) {
            const std::optional<std::pair<int, Modifiers>> key = key_for(row);
            ASSERT_TRUE(key) << row.chord;
            // The field takes the keyboard again: Enter in an earlier chord lets it go.
            focus = true;
            held.frame({}, false, false, false, text_field);
            held.frame({}, false, false, false, text_field);
            held.context.io().KeyAlt = key->second.alt;
            held.frame({key->first}, key->second.ctrl, key->second.shift, false, text_field);
            held.context.io().KeyAlt = false;
            held.frame({}, false, false, false, text_field);
            EXPECT_EQ(outcome(held.app), untouched) << row.id;
        }
    }
}

TEST(KeyboardShortcuts, AKeyThePageViewAlsoHandlesRunsOnce) {
    // Alt+Shift+Up moves the caret's paragraph up. Were the page view to see the press
    // too, it would first extend the selection into "Two" and move that one instead.
    DocumentFrames frames(test::para("One") + test::para("Two") + test::para("Three"));
    frames.editor().set_caret(test::body_place(2, 1), false);
    press(frames, {GLFW_KEY_UP}, {.alt = true, .shift = true});
    EXPECT_EQ(test::texts(frames.editor()), (std::vector<std::string>{"One", "Three", "Two"}));
    EXPECT_TRUE(frames.editor().selection()->collapsed());
    // Ctrl+Enter is a page break, once; plain Enter stays the page view's.
    press(frames, {GLFW_KEY_ENTER}, kCtrl);
    EXPECT_EQ(test::texts(frames.editor()).size(), 3u);
    EXPECT_EQ(test::texts(frames.editor())[1], "T\fhree");
}

TEST(KeyboardShortcuts, ATextFieldBeingEditedKeepsThePresses) {
    DocumentFrames frames(test::para("Text"));
    bool focus = true;
    auto field = [&] {
        ImGui::Begin("Field");
        if (std::exchange(focus, false)) ImGui::SetKeyboardFocusHere();
        char buffer[32] = {};
        ImGui::InputText("##field", buffer, sizeof buffer);
        ImGui::End();
    };
    frames.frame({}, false, false, false, field);
    frames.frame({}, false, false, false, field);
    frames.frame({GLFW_KEY_B}, true, false, false, field);
    EXPECT_FALSE(frames.bold());
    EXPECT_TRUE(frames.editor().undo_stack().empty());
}

TEST(KeyboardShortcuts, AProtectedDocumentRefusesEveryRow) {
    DocumentFrames frames(test::para("Text"), R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)");
    const std::vector<std::pair<std::set<int>, Modifiers>> presses = {
        {{GLFW_KEY_B}, kCtrl}, {{GLFW_KEY_8}, {.ctrl = true, .shift = true}}, {{GLFW_KEY_N}, kCtrlAlt},
        {{GLFW_KEY_K}, kCtrl}};
    for (const auto& [keys, held] : presses) {
        frames.app.status_text.clear();
        press(frames, keys, held);
        EXPECT_EQ(frames.app.status_text, kProtected);
    }
    EXPECT_FALSE(frames.bold());
    EXPECT_FALSE(document_view(frames.app).formatting_marks);
    EXPECT_EQ(document_view(frames.app).view_mode, ViewMode::PrintLayout);
    EXPECT_EQ(frames.app.side_pane, std::nullopt);
    EXPECT_TRUE(frames.editor().undo_stack().empty());
}

TEST(KeyboardShortcuts, OverridesReplaceAndTurnOffDefaults) {
    DocumentFrames frames(test::para("Text"));
    frames.app.shortcut_overrides = ShortcutOverrides{{"bold", "Ctrl+Alt+B"}, {"italic", std::nullopt}};
    press(frames, {GLFW_KEY_B}, kCtrl);
    press(frames, {GLFW_KEY_I}, kCtrl);
    EXPECT_FALSE(frames.bold());
    EXPECT_FALSE(frames.editor().run_flag_active(docx::RunToggle::Italic));
    press(frames, {GLFW_KEY_B}, kCtrlAlt);
    EXPECT_TRUE(frames.bold());
}

TEST(KeyboardShortcuts, CaptureAssignsTheNextUsableChord) {
    struct Case {
        std::set<int> keys;
        Modifiers held;
        std::optional<std::string> message;  // none: assigned
        std::optional<std::string> override;  // italic's entry after the press
    };
    const Case cases[] = {
        {{GLFW_KEY_D}, {}, "D is kept for Vorlan Voru. Choose another.", std::nullopt},
        {{GLFW_KEY_S}, kCtrl, "Ctrl+S is kept for Vorlan Voru. Choose another.", std::nullopt},
        {{GLFW_KEY_Z}, {.ctrl = true, .shift = true}, "Ctrl+Shift+Z is kept for Vorlan Voru. Choose another.",
         std::nullopt},
        {{GLFW_KEY_B}, kCtrl, "Ctrl+B is already Bold. Turn that one off or change it first.", std::nullopt},
        {{GLFW_KEY_F5}, {}, std::nullopt, "F5"},
        {{GLFW_KEY_F5}, {.shift = true}, std::nullopt, "Shift+F5"},
        {{GLFW_KEY_J}, {.alt = true}, std::nullopt, "Alt+J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size());
        DocumentFrames frames(test::para("Text"));
        frames.app.customise_keyboard_open = true;
        frames.app.shortcut_being_assigned = "italic";
        press(frames, c.keys, c.held);
        EXPECT_EQ(frames.app.customise_keyboard_message, c.message);
        EXPECT_EQ(frames.app.shortcut_being_assigned.has_value(), c.message.has_value());
        const auto& overrides = frames.app.shortcut_overrides;
        const bool has_entry = overrides && overrides->contains("italic");
        EXPECT_EQ(has_entry ? overrides->at("italic") : std::nullopt, c.override);
        EXPECT_FALSE(frames.bold());  // the captured press ran nothing
    }
}

TEST(KeyboardShortcuts, CaptureOfTheOwnDefaultRemovesTheOverrideAndEscapeCancels) {
    DocumentFrames frames(test::para("Text"));
    frames.app.customise_keyboard_open = true;
    // Bold turned off: its chord is free for italic, then italic goes back to its own.
    frames.app.shortcut_overrides = ShortcutOverrides{{"bold", std::nullopt}};
    frames.app.shortcut_being_assigned = "italic";
    press(frames, {GLFW_KEY_B}, kCtrl);
    EXPECT_EQ(frames.app.shortcut_overrides->at("italic"), "Ctrl+B");
    frames.app.shortcut_being_assigned = "italic";
    press(frames, {GLFW_KEY_I}, kCtrl);
    EXPECT_FALSE(frames.app.shortcut_overrides->contains("italic"));

    frames.app.shortcut_being_assigned = "italic";
    frames.app.customise_keyboard_message = "D is kept for Vorlan Voru. Choose another.";
    press(frames, {test::kEscape}, {});
    EXPECT_FALSE(frames.app.shortcut_being_assigned);
    EXPECT_TRUE(frames.app.customise_keyboard_message);  // the message stays
    EXPECT_FALSE(frames.app.shortcut_overrides->contains("italic"));
}

// shortcuts.json in the settings folder overrides the table: its chord runs the row and
// the row's old chord no longer does.
TEST(KeyboardShortcuts, TheUsersFileOverridesTheTable) {
    DocumentFrames frames(test::para("Text"));
    std::ofstream(frames.settings_folder.path() / "shortcuts.json") << R"({"bold": "Ctrl+Alt+B"})";
    frames.app.shortcut_overrides.reset();  // as at the start of a run
    press(frames, {GLFW_KEY_B}, kCtrl);
    EXPECT_FALSE(frames.bold());
    press(frames, {GLFW_KEY_B}, kCtrlAlt);
    EXPECT_TRUE(frames.bold());
}

}  // namespace
}  // namespace voru
