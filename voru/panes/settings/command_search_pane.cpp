// The Search commands pane: what the user wants to do, and the ribbon tabs where the
// matching commands live. A click shows that tab; it does not run the command.

#include "docx/xml/utf8.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/panes/settings/command_search.hpp"
#include "voru/panes/settings/settings_panes.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>
#include <string>

namespace voru {

void command_search_pane(PaneContext& context, SettingsPanesState& state) {
    // The field keeps the keyboard while the pane is open, without resetting its cursor
    // while it is being edited or taking a press that began on another item.
    if (!ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint("##command-query", "What do you want to do?", &state.command_query);
    const std::string_view query = docx::trim_white_space(state.command_query);
    if (query.empty()) return;
    const std::vector<CommandMatch> matches = search_commands(query);
    if (matches.empty()) {
        ui::grey_label("Nothing matches " + std::string(query));
        return;
    }
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const CommandMatch& match = matches[i];
        std::string text(match.name);
        if (!match.implemented) text += " (not in Vorlan Voru yet)";
        text.append("  \u00B7  ").append(match.tab);
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Button(text.c_str())) context.requests.push(ShowRibbonTab{std::string(match.tab)});
        ImGui::PopID();
    }
}

}  // namespace voru
