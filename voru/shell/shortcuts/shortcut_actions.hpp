#pragma once
// What each shortcut row does to the open document, by the row's id.

#include "voru/shell/app.hpp"

#include <string_view>

namespace voru {

// Runs the row's action on the App's document (there must be one). Editing rows go
// through the Editor's commands; rows that show a pane queue the pane's request. A
// text insertion the Editor refuses leaves its sentence as the status text. Ids
// without an action do nothing.
void run_shortcut_action(App& app, std::string_view id);

}  // namespace voru
