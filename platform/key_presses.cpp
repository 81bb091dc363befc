#include "platform/key_presses.hpp"

#include <cfloat>

namespace platform {

int named_key(ImGuiKey key) { return ImGui::GetKeyIndex(key); }

bool key_pressed(int key, bool repeat) {
    if (key < 0 || key >= IM_ARRAYSIZE(ImGui::GetIO().KeysDown)) return false;
    return ImGui::IsKeyPressed(key, repeat);
}

bool take_key_press(int key) {
    if (!key_pressed(key, true)) return false;
    // A held key whose press was taken counts as held since a moment ago: no press and
    // no repeat this frame, and its repeats start over from the next frame.
    ImGuiIO& io = ImGui::GetIO();
    io.KeysDownDuration[key] = FLT_MIN;
    io.KeysDownDurationPrev[key] = FLT_MIN;
    return true;
}

bool take_ctrl_chord(const Chord& chord) {
    const ImGuiIO& io = ImGui::GetIO();
    if (!io.KeyCtrl || (chord.shift && !io.KeyShift) || (chord.alt && !io.KeyAlt)) return false;
    return take_key_press(chord.key);
}

}  // namespace platform
