#pragma once
// Key presses of the current frame, read from ImGui's key state. The window shell's
// backend fills io.KeysDown with GLFW key codes, which for the letters A to Z are their
// upper-case ASCII codes; named keys go through io.KeyMap. A press can be taken, so that
// readers later in the frame no longer see it.

#include <imgui.h>

namespace platform {

// The key index of a letter 'A' to 'Z'.
constexpr int letter_key(char upper_case_letter) { return upper_case_letter; }
// The key index of a named key (Escape, Enter, arrows ...), or -1 when the backend maps none.
int named_key(ImGuiKey key);

// Whether a press of the key arrived this frame (a held key's repeats count when
// `repeat` is set) and was not taken.
bool key_pressed(int key, bool repeat);

// Takes this frame's press (or repeat) of the key, whatever the modifiers: true when
// there was one.
bool take_key_press(int key);

// A key with the modifiers it needs. Ctrl must match exactly; Shift and Alt must be held
// when they are asked for and are ignored otherwise.
struct Chord {
    int key = -1;
    bool shift = false;
    bool alt = false;
};

// Takes a press (or a repeat) of the key with Ctrl held and the chord's modifiers: true
// when there was one.
bool take_ctrl_chord(const Chord& chord);

}  // namespace platform
