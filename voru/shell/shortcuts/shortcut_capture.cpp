/*
 * Turns the first key press of a frame into the chord of the row being assigned. capture_shortcut
 * takes the press, asks refusal whether the chord may be used, and then either leaves a message
 * and keeps waiting or stores the chord, ends the capture and saves.
 */
#include "voru/shell/shortcuts/shortcut_capture.hpp"

#include "platform/key_presses.hpp"
#include "voru/shell/shortcuts/shortcut_chords.hpp"
#include "voru/shell/shortcuts/user_shortcuts.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace voru {

namespace {

// Chords the program keeps for its fixed keys (clipboard, undo, files, window).
constexpr std::array<std::string_view, 12> kReservedChords{
    "Ctrl+C", "Ctrl+V", "Ctrl+X", "Ctrl+Z", "Ctrl+Y", "Ctrl+A",
    "Ctrl+S", "Ctrl+O", "Ctrl+N", "Ctrl+Q", "Ctrl+W", "Ctrl+Shift+Z",
};

// Drops one leading Shift+ and then wants F followed by digits alone: Shift+F5 becomes F5 and
// passes, while a plain F fails on its length.
bool is_function_key(std::string_view chord) {
    if (chord.starts_with("Shift+")) chord.remove_prefix(6);
    return chord.size() > 1 && chord[0] == 'F' &&
           std::ranges::all_of(chord.substr(1), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A shortcut needs Ctrl, Cmd or Alt, or is a function key; plain keys are for typing.
bool usable_chord(std::string_view chord) {
    const bool modified = chord.starts_with("Ctrl+") || chord.starts_with("Cmd+") || chord.starts_with("Alt+");
    return (modified || is_function_key(chord)) && std::ranges::find(kReservedChords, chord) == kReservedChords.end();
}

// The reason the chord cannot go to row `id`, or none.
std::optional<std::string> refusal(const App& app, std::string_view id, const std::string& chord) {
    if (!usable_chord(chord)) return chord + " is kept for Vorlan Voru. Choose another.";
    // The row's own chord is no clash, and a turned-off row has no chord to compare, so with bold
    // off Ctrl+B is free for italic.
    for (const ShortcutDef& row : shortcut_defs())
        if (row.id != id && effective_chord(row, app.shortcut_overrides) == chord)
            return chord + " is already " + std::string(row.label) + ". Turn that one off or change it first.";
    return std::nullopt;
}

}  // namespace

void capture_shortcut(App& app, const GetEnv& getenv) {
    if (!app.customise_keyboard_open || !app.shortcut_being_assigned) return;
    // Checked before the chords are read, so Escape cancels and is never judged as a chord itself.
    if (platform::take_key_press(platform::named_key(ImGuiKey_Escape))) {
        app.shortcut_being_assigned.reset();
        return;
    }
    const std::vector<ChordPress> presses = frame_chord_presses(false);
    if (presses.empty()) return;
    // Taken before the chord is judged, so a refused Ctrl+S does not save the document either.
    platform::take_key_press(presses.front().key);
    const std::string& chord = presses.front().chord;
    const std::string id = *app.shortcut_being_assigned;
    if (std::optional<std::string> reason = refusal(app, id, chord)) {
        app.customise_keyboard_message = std::move(reason);
        return;
    }
    ShortcutOverrides& overrides = user_shortcuts(app, getenv);
    const ShortcutDef* row = find_shortcut(id);
    // Choosing the default again removes the entry, so the file lists only rows that differ from
    // the table.
    if (row && default_chord_text(*row) == chord)
        overrides.erase(id);
    else
        overrides[id] = chord;
    app.shortcut_being_assigned.reset();
    // Cleared before the save, which puts its own message here when the write fails.
    app.customise_keyboard_message.reset();
    save_user_shortcuts(app, getenv);
}

}  // namespace voru
