/*
 * Looks up the table row of an id and hands its command to the command registry, with the App's
 * document as target.
 */
#include "voru/shell/shortcuts/shortcut_actions.hpp"

#include "voru/commands/command_registry.hpp"
#include "voru/commands/shortcut_table.hpp"
#include "voru/shell/app/action_support.hpp"

namespace voru {

void run_shortcut_action(App& app, platform::GuiContext& context, std::string_view id) {
    if (const ShortcutDef* row = find_shortcut(id)) run_command(app_command_target(app, context), row->command);
}

}  // namespace voru
