#pragma once
// The window's state once each frame is on the screen, written to the file
// VORLAN_VORU_STATE names: what a program driving the window from outside (the
// whole-window tests, bench/window_keys) waits on before its next step, instead of
// guessing how long a frame takes.

#include "platform/window.hpp"
#include "voru/shell/app/account_handoff.hpp"
#include "voru/shell/app/app.hpp"

#include <string>

namespace voru {

// One "name value" line each: the frame counter; the key presses and pointer button
// changes the frames were shown; the last frame a dialog or child process held up; the
// pointer as the frame saw it; the window title; the document's name, path (empty
// without one), revision, unsaved mark and AutoSave switch; the side pane's title
// ("none" when closed); the window whose text field has the keyboard ("none" when none
// has it); the selected text (line breaks as "\n"); the window of the innermost open
// popup ("none" without one); whether the unsaved-changes question
// is up inside the window; the status text and the error message.
std::string window_state_text(const App& app, const platform::WindowFrame& frame);

// Replaces the file VORLAN_VORU_STATE names (through a temporary file beside it, so that
// a reader never sees half of it); nothing when the variable is not set.
void write_window_state(const App& app, const platform::WindowFrame& frame, const GetEnv& getenv);

}  // namespace voru
