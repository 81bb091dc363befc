#include "voru/ribbon/executor/button_executor.hpp"

#include "voru/commands/command_bindings.hpp"
#include "voru/commands/command_registry.hpp"
#include "voru/ribbon/galleries/control_dropdowns.hpp"

#include <string>

namespace voru {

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
    if (const std::optional<std::string_view> refusal = command_refusal(target.editor, id)) {
        target.editor.set_status(std::string(*refusal));
        return false;
    }
    return run_command(command_target(target), id, argument);
}

bool run_button_command(const ButtonTarget& target, const RibbonControl& control) {
    if (const std::optional<std::string_view> refusal = command_refusal(target.editor, control.command)) {
        target.editor.set_status(std::string(*refusal));
        return false;
    }
    const std::optional<BoundCommand> bound = control_binding(control.command, control.label);
    return bound && run_command(command_target(target), bound->id, bound->argument);
}

}  // namespace voru
