#pragma once
// The chords of the shortcut rows as they stand now (the user's overrides over the
// defaults), and this frame's key presses as chord texts.

#include "voru/commands/shortcut_table.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace voru {

// The user's chords by shortcut id; none turns the row off.
using ShortcutOverrides = std::map<std::string, std::optional<std::string>>;

// The displayed text of the row's default chord. Mod is Ctrl: the program runs where
// Ctrl is the command key.
std::string default_chord_text(const ShortcutDef& row);

// The override when the row has one (none when turned off), else the default.
std::optional<std::string> effective_chord(const ShortcutDef& row, const std::optional<ShortcutOverrides>& overrides);

struct ChordPress {
    int key = -1;  // the window's key code
    std::string chord;
};

// The keys pressed this frame (and not taken) that form a chord with the modifiers
// held, in key-code order; a held key's repeats count when `repeat` is set.
std::vector<ChordPress> frame_chord_presses(bool repeat);

}  // namespace voru
