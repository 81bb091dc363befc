#pragma once
// Carries out the click of a button-like ribbon control: a button, a toggle, the main
// part of a split button or a File tab row. Drop-down menus, galleries and colour
// swatches are run elsewhere; their commands find nothing here.

#include "voru/commands/command_registry.hpp"
#include "voru/commands/requests/ui_request.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/ribbon/controls/ribbon_control.hpp"
#include "voru/ribbon/model/ribbon_records.hpp"
#include "voru/ribbon/model/ribbon_state.hpp"

namespace voru {

// What a click acts on. The layout gives the page numbers that reference commands
// write into the document; panes and file actions join the requests for the shell.
struct ButtonTarget {
    RibbonState& ribbon;
    Editor& editor;
    LayoutSession& layout;
    UiRequests& requests;
    ViewSettings& view;
};

// What the ribbon's state keeps for the commands.
CommandMemory command_memory(RibbonState& ribbon);

// The same target as the registry's commands see it.
CommandTarget command_target(const ButtonTarget& target);

// Whether the click is one this executor runs: on a button, a toggle, or the main
// part of a split button or colour picker (menus and galleries open instead).
bool click_runs_command(const ControlClick& click);

// Runs `id` with `argument` unless editing is blocked for it, when the reason becomes
// the editor's status message; true when it ran.
bool run_unless_refused(const ButtonTarget& target, CommandId id, std::string_view argument);

// Runs the command the control is bound to; true when the click was handled. A command
// editing is blocked for is refused with the reason as the editor's status message.
bool run_button_command(const ButtonTarget& target, const RibbonControl& control);

}  // namespace voru
