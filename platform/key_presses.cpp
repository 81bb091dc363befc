#include "platform/key_presses.hpp"

#include <cfloat>

namespace platform {

int named_key(ImGuiKey key) { return ImGui::GetKeyIndex(key); }

bool key_pressed(int key, bool repeat) {
    if (key < 0 || key >= IM_ARRAYSIZE(ImGui::GetIO().KeysDown)) return false;
    return ImGui::IsKeyPressed(key, repeat);
}

bool take_ctrl_chord(const Chord& chord) {
    ImGuiIO& io = ImGui::GetIO();
    if (!io.KeyCtrl || (chord.shift && !io.KeyShift) || (chord.alt && !io.KeyAlt)) return false;
    if (!key_pressed(chord.key, true)) return false;
    // A held key whose press was taken counts as held since a moment ago: no press and
    // no repeat this frame, and its repeats start over from the next frame.
    io.KeysDownDuration[chord.key] = FLT_MIN;
    io.KeysDownDurationPrev[chord.key] = FLT_MIN;
    return true;
}

}  // namespace platform
