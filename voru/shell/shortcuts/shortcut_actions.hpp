#pragma once
// What each shortcut row does to the open document: the command of its row.

#include "platform/gui_context.hpp"
#include "voru/shell/app/app.hpp"

#include <string_view>

namespace voru {

// Runs the command of the row with this id on the App's document (there must be one),
// as the registry's record does it for a control. Ids without a row, and rows whose
// command has no record, do nothing.
void run_shortcut_action(App& app, platform::GuiContext& context, std::string_view id);

}  // namespace voru
