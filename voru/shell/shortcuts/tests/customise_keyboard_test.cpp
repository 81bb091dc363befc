/*
 * Checks the shortcuts file and the window that edits it, from parsing and writing the JSON to
 * clicks in headless frames. KeyboardFrames gives each App a temporary settings folder, finds
 * buttons by rebuilding their ImGui ids and clicks them. The window tests then compare three
 * things: the overrides in memory, the exact bytes of shortcuts.json and what a fresh App reads
 * back. The last test makes saving fail and checks that the change survives in memory.
 */
#include "voru/shell/shortcuts/user_shortcuts.hpp"

#include "voru/shell/tests/app_frames.hpp"
#include "voru/shell/tests/pointer_search.hpp"
#include "voru/shell/tests/temp_folder.hpp"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <string>

namespace voru {
namespace {

namespace fs = std::filesystem;
using test::Frames;
using test::TempFolder;

// Binary mode keeps the bytes as they are for exact comparison. A missing file reads as an empty
// string.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the file is closed and complete when the statement ends.
void write_text(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

// An empty object is a valid file without overrides, while no value means the text cannot be used;
// the cases keep the two apart.
TEST(ShortcutsFile, IsOneObjectOfChordsAndNullsOrNothing) {
    struct Case {
        const char* json;
        std::optional<ShortcutOverrides> expected;
    };
    const Case cases[] = {
        {R"({"bold": "Ctrl+Alt+B", "italic": null})", ShortcutOverrides{{"bold", "Ctrl+Alt+B"}, {"italic", std::nullopt}}},
        {R"({"noSuchRow": "F9"})", ShortcutOverrides{{"noSuchRow", "F9"}}},  // kept for writing back
        {"{}", ShortcutOverrides{}},
        {R"({"bold": 5})", std::nullopt},  // one bad member spoils the whole file
        {R"({"bold": "Ctrl+Alt+B", "italic": false})", std::nullopt},
        {R"(["bold"])", std::nullopt},
        {"{\"bold\": ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_user_shortcuts(c.json), c.expected) << c.json;
}

// The italic entry is given first and bold is expected first, since the overrides are a map sorted
// by id.
TEST(ShortcutsFile, IsWrittenInIdOrderWithTwoSpacesAndNoFinalNewline) {
    EXPECT_EQ(user_shortcuts_json({}), "{}");
    EXPECT_EQ(user_shortcuts_json({{"italic", std::nullopt}, {"bold", "Ctrl+Alt+B"}}),
              "{\n  \"bold\": \"Ctrl+Alt+B\",\n  \"italic\": null\n}");
}

// An App whose settings folder is a folder of its own, shown through the headless frames.
struct KeyboardFrames : Frames {
    // Must be declared before `file`, whose initialiser asks it for the path.
    TempFolder folder;
    fs::path file = folder.path() / "shortcuts.json";

    KeyboardFrames() {
        services.getenv = test::environment({{"VORLAN_VORU_CONFIG", folder.path().string()}});
        app.customise_keyboard_open = true;
    }

    const ImGuiWindow* rows() const { return test::window_named("Customise keyboard/##rows"); }

    // Clicks the button `label` on the row of `id`; the search for the id shows that row
    // alone.
    void click_row_button(std::string_view id, const char* label) {
        // The search goes through labels and chords, not ids, so this works for ids whose text
        // also stands in the label of that one row.
        app.customise_keyboard_search = std::string(id);
        frame();
        frame();
        const ImGuiWindow* child = rows();
        ASSERT_TRUE(child);
        // The wanted row is the last thing drawn in the child, so its middle lies half a frame
        // height above the lowest point the layout reached.
        const float row_y = child->DC.CursorMaxPos.y - ImGui::GetFrameHeight() / 2;
        // Repeats ImGui's own hashing: the child's id seeds the id that shortcut_row pushes, and
        // that seeds the button's label. A change to either in the window has to be made here too.
        const ImGuiID button = ImHashStr(label, 0, ImHashStr(std::string(id).c_str(), 0, child->ID));
        // Moves right along the row in steps of 6 pixels until the button is hovered; a child 480
        // pixels wide gives 80 steps.
        const std::optional<ImVec2> at = test::point_hovering(*this, button, {child->Pos.x, row_y}, {6, 0},
                                                              static_cast<int>(child->Size.x / 6));
        ASSERT_TRUE(at) << label;
        test::click_here(*this);
    }

    void click_reset_all() {
        frame();
        const ImGuiWindow* window = test::window_named("Customise keyboard");
        ASSERT_TRUE(window);
        // This button is drawn in the window itself with no pushed id, so one hash from the
        // window's id is enough.
        const ImGuiID button = ImHashStr("Reset all shortcuts", 0, window->ID);
        const std::optional<ImVec2> at =
            test::point_hovering(*this, button, {window->ContentRegionRect.Max.x - 8, window->Pos.y}, {0, 3}, 40);
        ASSERT_TRUE(at);
        test::click_here(*this);
    }

    void press(std::set<int> keys, bool ctrl, bool alt) {
        // Alt is set on the IO directly, while Ctrl goes through frame. The second frame has every
        // key up, so the next press counts as a new one.
        context.io().KeyAlt = alt;
        frame(std::move(keys), ctrl);
        context.io().KeyAlt = false;
        frame();
    }
};

// Each change made in the window is in shortcuts.json at once, and a new run reads it
// back as it was left.
TEST(CustomiseKeyboard, ChangesAreWrittenAtOnceAndReadBackByTheNextRun) {
    KeyboardFrames frames;
    auto next_run = [&] {
        // A new App holds no overrides yet, so the result comes from the file and not from the
        // memory of the first App.
        App app;
        return user_shortcuts(app, frames.services.getenv);
    };
    frames.frame();
    EXPECT_FALSE(fs::exists(frames.file));  // nothing written until something changes

    frames.click_row_button("bold", "Change");
    EXPECT_EQ(frames.app.shortcut_being_assigned, "bold");
    frames.press({GLFW_KEY_B}, true, true);
    EXPECT_EQ(read_text(frames.file), "{\n  \"bold\": \"Ctrl+Alt+B\"\n}");
    EXPECT_EQ(next_run(), (ShortcutOverrides{{"bold", "Ctrl+Alt+B"}}));

    frames.click_row_button("bold", "Turn off");
    EXPECT_EQ(read_text(frames.file), "{\n  \"bold\": null\n}");
    EXPECT_EQ(next_run(), (ShortcutOverrides{{"bold", std::nullopt}}));

    // Turning on goes back to the default chord, not to the earlier Ctrl+Alt+B.
    frames.click_row_button("bold", "Turn on");
    // With its last override gone the file stays and holds an empty object.
    EXPECT_EQ(read_text(frames.file), "{}");
    EXPECT_EQ(effective_chord(*find_shortcut("bold"), frames.app.shortcut_overrides), "Ctrl+B");

    // Reset has to work on a row without a chord, because its entry still counts as an override.
    frames.click_row_button("italic", "Turn off");
    frames.click_row_button("italic", "Reset");
    EXPECT_EQ(read_text(frames.file), "{}");

    frames.click_row_button("italic", "Turn off");
    frames.click_row_button("superscript", "Turn off");
    // Two entries are in place before the reset, so clearing just one of them would show.
    EXPECT_EQ(next_run(), (ShortcutOverrides{{"italic", std::nullopt}, {"superscript", std::nullopt}}));
    frames.click_reset_all();
    EXPECT_EQ(read_text(frames.file), "{}");
    EXPECT_EQ(next_run(), ShortcutOverrides{});
    EXPECT_FALSE(frames.app.customise_keyboard_message);
    // Written through a temporary file that is gone afterwards.
    EXPECT_EQ(std::distance(fs::directory_iterator(frames.folder.path()), fs::directory_iterator()), 1);
}

// A file that is there but cannot be used gives Voru's keys and one sentence, and stays
// as it is until the user changes a shortcut; a missing file says nothing.
TEST(CustomiseKeyboard, AnUnusableFileGivesTheDefaultsAndOneSentence) {
    {
        KeyboardFrames frames;
        frames.frame();
        EXPECT_FALSE(frames.app.error_message);
        // An empty set of overrides and not a missing one: the read has taken place and found
        // nothing.
        EXPECT_EQ(frames.app.shortcut_overrides, ShortcutOverrides{});
    }
    // The first text is valid JSON with a member of the wrong type, the second is cut off in the
    // middle of a string. The usable null for italic is dropped with the rest.
    for (const char* text : {R"({"bold": 5, "italic": null})", "{\"bold\": \"Ctrl+"}) {
        KeyboardFrames frames;
        write_text(frames.file, text);
        frames.frame();
        EXPECT_EQ(frames.app.shortcut_overrides, ShortcutOverrides{}) << text;
        EXPECT_EQ(frames.app.error_message, "Your keyboard shortcuts could not be read from " + frames.file.string() +
                                                ", so Voru's own keys are in use.");
        EXPECT_EQ(read_text(frames.file), text);
    }
}

// Covers two ways a save can fail: a folder that cannot be made, and no settings folder at all.
TEST(CustomiseKeyboard, AFailedWriteKeepsTheChangeAndSaysWhy) {
    TempFolder base;
    // A plain file stands where the settings path needs a folder, so `file/sub` cannot be created.
    write_text(base.path() / "file", "");
    Frames frames;
    frames.services.getenv = test::environment({{"VORLAN_VORU_CONFIG", (base.path() / "file" / "sub").string()}});
    frames.app.customise_keyboard_open = true;
    frames.frame();
    // Changes the overrides directly, as the buttons do, so that the save is the only step that
    // can fail.
    user_shortcuts(frames.app, frames.services.getenv)["bold"] = std::nullopt;
    save_user_shortcuts(frames.app, frames.services.getenv);
    ASSERT_TRUE(frames.app.customise_keyboard_message);
    EXPECT_TRUE(frames.app.customise_keyboard_message->starts_with("The shortcuts could not be saved. "));
    EXPECT_EQ(frames.app.shortcut_overrides, (ShortcutOverrides{{"bold", std::nullopt}}));

    // Without any variable there is nowhere to write, and the new message replaces the one from
    // the first failure.
    frames.services.getenv = test::environment({});
    save_user_shortcuts(frames.app, frames.services.getenv);
    EXPECT_EQ(frames.app.customise_keyboard_message, "This computer has no settings folder for Vorlan Voru.");
}

}  // namespace
}  // namespace voru
