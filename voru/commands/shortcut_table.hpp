#pragma once
// The program's customisable keyboard shortcuts as one fixed table, and the texts of
// their chords. A default chord is written compactly ("Mod-Shift-d"); what the user
// sees, and what a pressed key is compared with, is its displayed text (Ctrl+Shift+D).

#include "voru/commands/command_ids.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace voru {

// One row: its id (the key of the row in the user's shortcuts file), its default chord,
// the label and group it is listed under, and the command it runs (the ribbon's own
// where a control does the same thing).
//
// A chord is modifier names and one key name joined by "-". Modifiers: "Mod" (Ctrl, or
// Cmd on macOS), "Ctrl", "Cmd" or "Meta" (both Cmd), "Alt", "Shift". The key is one
// character (a lower-case letter, a digit or punctuation), "Space", "Enter", an arrow
// ("ArrowUp") or a function key ("F3"). The minus key is "-": "Mod--" is Ctrl with minus.
struct ShortcutDef {
    std::string_view id;
    std::string_view chord;
    std::string_view label;
    std::string_view group;
    CommandId command;
};

// Every row, in the order they are listed.
std::span<const ShortcutDef> shortcut_defs();

// The row with this id (exact, case-sensitive); null for any other text.
const ShortcutDef* find_shortcut(std::string_view id);

// A chord as the user sees it: modifiers in the order Ctrl, Cmd, Alt, Shift, each at
// most once, then the key, joined by "+". `mac` makes "Mod" Cmd instead of Ctrl.
std::string chord_display_text(std::string_view chord, bool mac);

// The displayed text of a pressed key (the window's key code) with the modifiers held,
// in the same form as chord_display_text; none for a key that cannot be part of a
// shortcut (Escape, Tab, Backspace, Delete, the modifier keys, unknown keys).
std::optional<std::string> chord_for_key(int key, bool ctrl, bool alt, bool shift);

// Whether the program carries out the row with this id: whether its command has a
// record; texts that are no id of the table are not.
bool shortcut_is_implemented(std::string_view id);

}  // namespace voru
