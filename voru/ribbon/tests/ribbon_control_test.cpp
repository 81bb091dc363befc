// Ribbon controls: their tooltips, sizes, enabled state and the clicks they report.

#include "platform/headless_gui.hpp"
#include "ui/interface_style.hpp"
#include "voru/ribbon/controls/control_state.hpp"
#include "voru/ribbon/model/listed_tabs.hpp"
#include "voru/ribbon/controls/ribbon_control.hpp"
#include "voru/commands/shortcut_table.hpp"
#include "voru/ribbon/tests/ribbon_test_support.hpp"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <string>

namespace voru {
namespace {

using test::control_labelled;

TEST(RibbonControl, TooltipsAddTheShortcutOrSayTheControlDoesNothingYet) {
    // The chords the shortcut table would give, after the user's overrides ("" for a chord
    // the user took away).
    const std::map<std::string_view, std::string> chords = {
        {"format.italic", "Ctrl+I"}, {"format.bold", "Ctrl+Alt+B"}, {"format.underline", ""}};
    const CommandChord chord = [&](CommandId command) -> std::optional<std::string> {
        const auto found = chords.find(command);
        return found == chords.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    struct Case {
        std::string_view tab, label, tooltip;
    };
    const Case cases[] = {
        {"Home", "Italic", "Italic (Ctrl+I)"},
        {"Home", "Bold", "Bold (Ctrl+Alt+B)"},
        {"Home", "Underline", "Underline"},
        // No row runs these: the record's own shortcut, for either system.
        {"Home", "Cut", "Cut (Cmd or Ctrl+X)"},
        {"Home", "Increase font size", "Increase font size (Cmd or Ctrl+] / Cmd or Ctrl+Shift+>)"},
        {"References", "Next field (F11)", "Next field (F11)"},  // its label names the key, its tooltip not
        {"Insert", "Pictures", "Insert a picture from this device"},
        {"References", "Researcher",
         "Researcher: search the web for a topic and add what you find, with its source\nNot in Vorlan Voru yet."},
        {"Review", "Editor", "Editor (F7): spelling, grammar and refinements\nNot in Vorlan Voru yet."},
    };
    for (const Case& c : cases) {
        const RibbonControl& control = control_labelled(c.tab, c.label);
        EXPECT_EQ(control_tooltip(control, control_is_enabled(control), chord), c.tooltip) << c.label;
    }
    // Without the shortcut table every control shows its record's shortcut.
    EXPECT_EQ(control_tooltip(control_labelled("Home", "Bold"), true, CommandChord()), "Bold (Cmd or Ctrl+B)");
}

// Every enabled control whose command has a shortcut names it once, in the words of the
// shortcut table (or of its record when no row runs it), and names no other chord.
TEST(Tooltips, NameEachShortcutOnce) {
    const CommandChord table_chord = [](CommandId command) -> std::optional<std::string> {
        for (const ShortcutDef& row : shortcut_defs())
            if (row.command == command) return chord_display_text(row.chord, false);
        return std::nullopt;
    };
    const std::regex chord_words(R"((Ctrl|Alt|Shift|Cmd)\+|\((F[0-9]+|Esc)\))");
    int named = 0;
    for (const RibbonTab& tab : ribbon_tabs())
        for (const RibbonGroup& group : tab.groups)
            for (const RibbonControl& control : group.controls) {
                if (!control_is_enabled(control)) continue;
                std::string shortcut = table_chord(control.command).value_or("");
                if (shortcut.empty())
                    shortcut =
                        std::regex_replace(std::string(control.shortcut), std::regex(R"(Ctrl\+)"), "Cmd or Ctrl+");
                if (shortcut.empty()) continue;
                ++named;
                const std::string tooltip = control_tooltip(control, true, table_chord);
                const std::string appended = " (" + shortcut + ")";
                SCOPED_TRACE(std::string(tab.name) + ": " + tooltip);
                ASSERT_TRUE(tooltip.ends_with(appended));
                const std::string own = tooltip.substr(0, tooltip.size() - appended.size());
                EXPECT_FALSE(std::regex_search(own, chord_words)) << "a second shortcut in the tooltip's own words";
            }
    EXPECT_GE(named, 40);
}

TEST(RibbonControl, EnabledWhenTheProgramCarriesItOut) {
    const std::pair<std::string_view, bool> home[] = {
        {"Bold", true},
        {"Select", true},  // no command; its first item is carried out
        {"Text effects", true},
        {"Style commands", true},
        {"Dictate", false},
    };
    for (const auto& [label, enabled] : home) EXPECT_EQ(control_is_enabled(control_labelled("Home", label)), enabled) << label;
    EXPECT_TRUE(control_is_enabled(control_labelled("References", "Field options")));  // unlink, lock, unlock
    EXPECT_FALSE(control_is_enabled(control_labelled("File", "Activity")));
    EXPECT_TRUE(control_is_enabled(control_labelled("Layout", "Margins")));  // by its label
    EXPECT_TRUE(control_is_enabled(control_labelled("Reading Room", "Line focus")));
}

TEST(RibbonControl, WidthsFollowTheLook) {
    struct Case {
        std::string_view tab, label;
        float label_width;
        ImVec2 size;
    };
    const Case cases[] = {
        {"Home", "Bold", 25, {32, 32}},
        {"Home", "Font", 25, {152, 28}},
        {"Mailings", "Recipient shown", 25, {48, 28}},
        {"Home", "Change case", 25, {42, 32}},  // the arrow is part of the look
        {"View", "Zoom", 30, {58, 32}},  // the label, 16, and 12 for the caret
        {"Insert", "Pictures", 50, {86, 32}},
        {"Insert", "Quick Parts", 60, {108, 32}},
        {"Table design", "Header row", 60, {76, 32}},
    };
    for (const Case& c : cases) {
        const ImVec2 size = control_size(control_labelled(c.tab, c.label), c.label_width);
        EXPECT_FLOAT_EQ(size.x, c.size.x) << c.label;
        EXPECT_FLOAT_EQ(size.y, c.size.y) << c.label;
    }
}

// The control is drawn at the top left of a window; the pointer clicks at `at`.
std::optional<ControlClick> click_at(const RibbonControl& control, ImVec2 at) {
    platform::GuiContext gui;
    ui::apply_ui_style(gui);
    LabelGalleys galleys;
    const CommandChord chord;
    std::optional<ControlClick> click;
    for (const bool down : {false, true, false}) {
        gui.io().MousePos = at;
        gui.io().MouseDown[0] = down;
        platform::run_headless_frame(gui, {}, [&](platform::GuiContext& context, const platform::FrameRegion&) {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::SetNextWindowSize({400, 100});
            ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
            ImGui::Begin("controls", nullptr, ImGuiWindowFlags_NoDecoration);
            ImGui::PopStyleVar();
            const ControlState state{.enabled = control_is_enabled(control)};
            click = ribbon_control(control, {context.text(), galleys, chord, state});
            ImGui::End();
        });
    }
    return click;
}

TEST(RibbonControl, ClicksOnEnabledControlsAreReportedWithThePartClicked) {
    const RibbonControl& bold = control_labelled("Home", "Bold");
    const std::optional<ControlClick> on_bold = click_at(bold, {16, 16});
    ASSERT_TRUE(on_bold);
    EXPECT_EQ(on_bold->control, &bold);
    EXPECT_FALSE(on_bold->arrow);
    EXPECT_FALSE(click_at(bold, {40, 16})) << "beside it";
    // The arrow part stands right of a split button's 32 pixels.
    const RibbonControl& underline = control_labelled("Home", "Underline");
    const std::optional<ControlClick> on_arrow = click_at(underline, {40, 16});
    ASSERT_TRUE(on_arrow);
    EXPECT_TRUE(on_arrow->arrow);
    // Not carried out: hovering only.
    EXPECT_FALSE(click_at(control_labelled("Home", "Dictate"), {16, 16}));
}

}  // namespace
}  // namespace voru
