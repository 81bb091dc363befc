#include "voru/ribbon/executor/button_executor.hpp"

#include "voru/commands/command_bindings.hpp"
#include "voru/commands/command_registry.hpp"
#include "voru/ribbon/galleries/control_dropdowns.hpp"

#include <string>

namespace voru {

namespace {

// Whether editing is blocked for `id`; the reason then becomes the editor's status message.
bool refused_while_blocked(const ButtonTarget& target, CommandId id) {
    const std::optional<std::string_view> refusal = command_refusal(target.editor, id);
    if (refusal) target.editor.set_status(std::string(*refusal));
    return refusal.has_value();
}

}  // namespace

CommandMemory command_memory(RibbonState& ribbon) {
    return {ribbon.current_tab,    ribbon.last_highlight, ribbon.last_font_colour,
            ribbon.border_choices, ribbon.collapsed,      ribbon.shown_while_collapsed};
}

CommandTarget command_target(const ButtonTarget& target) {
    return {command_memory(target.ribbon), target.editor, target.layout, target.requests, target.view};
}

bool click_runs_command(const ControlClick& click) {
    if (click.arrow) return false;
    if (opens_gallery_dropdown(*click.control)) return false;
    // A command that runs only with a colour chosen: its main part opens the swatches.
    if (const CommandRecord* record = find_command(click.control->command); record && record->chooses) return false;
    switch (click.control->kind) {
        case ControlKind::Button:
        case ControlKind::Toggle:
        case ControlKind::SplitButton:
        case ControlKind::ColourPicker: return true;
        default: return false;
    }
}

bool run_unless_refused(const ButtonTarget& target, CommandId id, std::string_view argument) {
    return !refused_while_blocked(target, id) && run_command(command_target(target), id, argument);
}

bool run_button_command(const ButtonTarget& target, const RibbonControl& control) {
    // A control known by its label has no id of its own: the command it is bound to
    // decides whether it runs while editing is blocked.
    if (const std::optional<BoundCommand> bound = control_binding(control.command, control.label))
        return run_unless_refused(target, bound->id, bound->argument);
    // Nothing to run; while editing is blocked the click still says why.
    refused_while_blocked(target, control.command);
    return false;
}

}  // namespace voru
