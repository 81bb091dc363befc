#pragma once
// The Customise keyboard window: the shortcut rows, searched and grouped, each with its
// chord as it stands now and the buttons that change it, turn it off or on and reset it.
// Every change is written to shortcuts.json at once.

#include "voru/shell/app/account_handoff.hpp"
#include "voru/shell/app/app.hpp"

namespace voru {

// The window while its open flag is set; closing it ends any capture of a new chord.
void customise_keyboard_window(App& app, const GetEnv& getenv);

// The window's content in the current ImGui window.
void customise_keyboard_body(App& app, const GetEnv& getenv);

}  // namespace voru
