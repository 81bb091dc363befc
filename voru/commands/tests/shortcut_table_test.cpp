/*
 * Checks the table of default keyboard shortcuts together with the functions that look rows up and
 * turn chords into text. A stored chord such as "Mod-b" and a pressed GLFW key with its modifiers
 * both end as one display text, here "Ctrl+B", and that text is what the tests compare. The first
 * tests pin the rows and the lookup by id, the next two pin each conversion by itself, and the
 * last joins them by looking for every default among the texts that key presses can give. GLFW
 * supplies only key constants here, so no window is needed.
 */
#include "voru/commands/shortcut_table.hpp"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace voru {
namespace {

TEST(ShortcutTable, RowsGroupsAndCommands) {
    const auto rows = shortcut_defs();
    // An assertion that ends the test, because the samples below index rows up to 66 and would
    // read past a shorter table.
    ASSERT_EQ(rows.size(), 67u);
    struct Sample {
        std::size_t index;
        ShortcutDef row;
    };
    // The index is part of what is checked: a row added or moved in the table shifts every later
    // sample, so the indexes here must follow.
    const Sample samples[] = {
        {0, {"bold", "Mod-b", "Bold", "Font", "format.bold"}},
        {11, {"growFontAlt", "Mod-Shift-.", "Increase font size (Voru's other key)", "Font", "format.growFont"}},
        {17, {"centre", "Mod-e", "Centre", "Paragraph", "para.alignCenter"}},
        {29, {"moveUp", "Alt-Shift-ArrowUp", "Move paragraph up", "Paragraph", "outline.moveUp"}},
        {39, {"nonBreakingSpace", "Mod-Shift-Space", "Non-breaking space", "Insert", "text.nbsp"}},
        {40, {"nonBreakingHyphen", "Mod-Shift--", "Non-breaking hyphen", "Insert", "text.nonBreakingHyphen"}},
        {54, {"editor", "F7", "Editor", "Review", "review.editor"}},
        {64, {"readAloud", "Mod-Alt-Space", "Read aloud", "View", "review.readAloud"}},
        {66, {"tellMe", "Alt-q", "Search commands", "Editing", "edit.searchCommands"}},
    };
    for (const Sample& sample : samples) {
        const ShortcutDef& row = rows[sample.index];
        EXPECT_EQ(row.id, sample.row.id) << sample.index;
        EXPECT_EQ(row.chord, sample.row.chord) << row.id;
        EXPECT_EQ(row.label, sample.row.label) << row.id;
        EXPECT_EQ(row.group, sample.row.group) << row.id;
        EXPECT_EQ(row.command, sample.row.command) << row.id;
    }

    std::map<std::string_view, std::size_t> per_group;
    std::set<std::string_view> ids;
    // Holds display texts rather than the stored chords, so two spellings of one chord clash:
    // "Mod-Shift-d" and "Shift-Mod-d" both become "Ctrl+Shift+D".
    std::set<std::string> default_chords;
    std::size_t without_command = 0;
    for (const ShortcutDef& row : rows) {
        ++per_group[row.group];
        EXPECT_TRUE(ids.insert(row.id).second) << row.id << " twice";
        EXPECT_TRUE(default_chords.insert(chord_display_text(row.chord, false)).second) << row.chord << " twice";
        // Compares addresses: the lookup must return the table's own element, not a copy or
        // another row with the same id.
        EXPECT_EQ(find_shortcut(row.id), &row);
        if (row.command.empty()) ++without_command;
        // A row is carried out exactly when its command is.
        EXPECT_EQ(shortcut_is_implemented(row.id), find_implemented(row.command)) << row.command;
    }
    EXPECT_EQ(without_command, 0u) << "every row runs a command of the registry";
    // The counts add up to the 67 rows: 16 + 17 + 4 + 16 + 3 + 4 + 5 + 2. Comparing whole maps
    // also catches a group that is missing here or spelled differently in a row.
    const std::map<std::string_view, std::size_t> expected_groups = {
        {"Font", 16}, {"Paragraph", 17}, {"Styles", 4}, {"Insert", 16},
        {"Review", 3}, {"Fields", 4},    {"View", 5},   {"Editing", 2},
    };
    EXPECT_EQ(per_group, expected_groups);
}

TEST(ShortcutTable, ImplementedRowsByExactId) {
    // Two rows are in the table without being carried out; when either becomes available, its
    // exception here has to go.
    for (const ShortcutDef& row : shortcut_defs())
        EXPECT_EQ(shortcut_is_implemented(row.id), row.id != "editor" && row.id != "thesaurus") << row.id;
    // Near misses that must find nothing: the empty id, another case, a trailing space, a longer
    // word, and the command of the "editor" row in place of its id.
    for (std::string_view other : {"", "Bold", "bold ", "boldx", "review.editor"}) {
        EXPECT_FALSE(shortcut_is_implemented(other)) << other;
        EXPECT_EQ(find_shortcut(other), nullptr) << other;
    }
}

TEST(ShortcutTable, ChordDisplayTexts) {
    struct Case {
        std::string_view chord;
        bool mac;
        std::string_view text;
    };
    // The last part of a chord is its key even when it is the separator itself, so "Mod--" gives
    // "Ctrl+-". Modifiers come out in the order Ctrl, Cmd, Alt, Shift whatever order they were
    // written in. One letter is raised to upper case, while a named key such as ArrowUp keeps its
    // spelling.
    const Case cases[] = {
        {"Mod-Shift-d", false, "Ctrl+Shift+D"},
        {"Mod-Shift-d", true, "Cmd+Shift+D"},
        {"Shift-Mod-d", false, "Ctrl+Shift+D"},  // modifiers in the fixed order
        {"Alt-Shift-ArrowUp", false, "Alt+Shift+ArrowUp"},
        {"Mod-Space", false, "Ctrl+Space"},
        {"Shift-F3", false, "Shift+F3"},
        {"F9", false, "F9"},
        {"Mod-F11", true, "Cmd+F11"},
        {"Mod--", false, "Ctrl+-"},
        {"Mod-Shift--", false, "Ctrl+Shift+-"},
        {"Mod-]", false, "Ctrl+]"},
        {"Mod-=", false, "Ctrl+="},
        {"Mod-Alt-1", false, "Ctrl+Alt+1"},
        {"Ctrl-Meta-Alt-x", false, "Ctrl+Cmd+Alt+X"},
        {"Cmd-Cmd-Mod-k", false, "Ctrl+Cmd+K"},  // each modifier once
        {"Hyper-k", false, "K"},  // unknown modifiers are ignored
        {"Mod- ", false, "Ctrl+Space"},
        {"Mod-Enter", false, "Ctrl+Enter"},
        {"q", false, "Q"},
        {"", false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(chord_display_text(c.chord, c.mac), c.text) << c.chord;
}

TEST(ShortcutTable, ChordsOfPressedKeys) {
    struct Case {
        int key;
        bool ctrl, alt, shift;
        std::optional<std::string> text;
    };
    // The expected texts must match what chord_display_text writes for the same chord, such as
    // "Alt+Shift+ArrowUp". Both Enter keys give one text, so a shortcut on Enter answers to
    // either. An empty optional means that the press forms no chord at all, which differs from an
    // empty text.
    const Case cases[] = {
        {GLFW_KEY_B, true, false, false, "Ctrl+B"},
        {GLFW_KEY_MINUS, true, false, true, "Ctrl+Shift+-"},
        {GLFW_KEY_1, true, false, false, "Ctrl+1"},
        {GLFW_KEY_UP, false, true, true, "Alt+Shift+ArrowUp"},
        {GLFW_KEY_ENTER, true, false, false, "Ctrl+Enter"},
        {GLFW_KEY_KP_ENTER, true, false, false, "Ctrl+Enter"},
        {GLFW_KEY_SPACE, true, true, false, "Ctrl+Alt+Space"},
        {GLFW_KEY_F3, false, false, true, "Shift+F3"},
        {GLFW_KEY_F25, false, false, false, "F25"},
        {GLFW_KEY_RIGHT_BRACKET, true, false, false, "Ctrl+]"},
        {GLFW_KEY_BACKSLASH, true, false, false, "Ctrl+\\"},
        {GLFW_KEY_GRAVE_ACCENT, false, true, false, "Alt+`"},
        {GLFW_KEY_PAGE_UP, true, false, false, "Ctrl+PAGEUP"},
        {GLFW_KEY_D, false, false, false, "D"},
        // Keys that never form a chord, with or without modifiers.
        {GLFW_KEY_ESCAPE, false, false, false, std::nullopt},
        {GLFW_KEY_ESCAPE, true, true, true, std::nullopt},
        {GLFW_KEY_TAB, true, false, false, std::nullopt},
        {GLFW_KEY_BACKSPACE, false, true, false, std::nullopt},
        {GLFW_KEY_DELETE, true, false, true, std::nullopt},
        {GLFW_KEY_LEFT_CONTROL, true, false, false, std::nullopt},
        {GLFW_KEY_LEFT_SHIFT, false, false, true, std::nullopt},
        {-1, true, false, false, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(chord_for_key(c.key, c.ctrl, c.alt, c.shift), c.text) << c.key;
}

TEST(ShortcutTable, EveryDefaultChordCanBePressed) {
    // Each default shows the same text as some key pressed with its modifiers, so
    // every row can be reached from the keyboard.
    std::set<std::string> pressable;
    // The three low bits of mods stand for Ctrl, Alt and Shift, so 0 to 7 covers each combination;
    // 5, for example, is Ctrl with Shift. Key codes that form no chord return nullopt and add
    // nothing.
    for (int key = 0; key <= GLFW_KEY_LAST; ++key)
        for (int mods = 0; mods < 8; ++mods)
            if (auto text = chord_for_key(key, mods & 1, mods & 2, mods & 4)) pressable.insert(*text);
    // The texts are made with mac off, because chord_for_key writes the control key as "Ctrl";
    // with it on, "Mod" would become "Cmd" and match none of them.
    for (const ShortcutDef& row : shortcut_defs())
        EXPECT_TRUE(pressable.contains(chord_display_text(row.chord, false))) << row.chord;
}

}  // namespace
}  // namespace voru
