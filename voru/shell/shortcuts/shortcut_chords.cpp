/*
 * Works out which chord a row has now, with an override winning over the default, and turns the
 * frame's key presses into chord texts that can be compared with it.
 */
#include "voru/shell/shortcuts/shortcut_chords.hpp"

#include "platform/key_presses.hpp"

#include <imgui.h>

namespace voru {

std::string default_chord_text(const ShortcutDef& row) { return chord_display_text(row.chord, false); }

std::optional<std::string> effective_chord(const ShortcutDef& row, const std::optional<ShortcutOverrides>& overrides) {
    if (overrides) {
        // An entry without a chord is returned as it is, so a turned-off row does not fall back to
        // its default.
        if (auto found = overrides->find(std::string(row.id)); found != overrides->end()) return found->second;
    }
    return default_chord_text(row);
}

std::vector<ChordPress> frame_chord_presses(bool repeat) {
    const ImGuiIO& io = ImGui::GetIO();
    std::vector<ChordPress> presses;
    for (int key = 0; key < IM_ARRAYSIZE(io.KeysDown); ++key) {
        if (!platform::key_pressed(key, repeat)) continue;
        if (std::optional<std::string> chord = chord_for_key(key, io.KeyCtrl, io.KeyAlt, io.KeyShift))
            presses.push_back({key, std::move(*chord)});
    }
    return presses;
}

}  // namespace voru
