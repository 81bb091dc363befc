/*
 * Looks up a launcher's pane in a fixed table, and from that and the implemented commands decides
 * whether the launcher can be clicked and what its tooltip says.
 */
#include "voru/ribbon/launcher_pane.hpp"

#include <array>
#include <utility>

namespace voru {

std::optional<PaneKind> launcher_pane(CommandId command) {
    // A new entry also makes its launcher clickable and drops the tooltip's extra line; the array
    // size must grow with it.
    static constexpr std::array<std::pair<CommandId, PaneKind>, 5> kPanes{{
        {"para.dialog", PaneKind::ParagraphSettings},
        {"styles.pane", PaneKind::Styles},
        {"layout.pageSetup", PaneKind::PageSetup},
        {"format.fontDialog", PaneKind::Font},
        {"edit.clipboardPane", PaneKind::Clipboard},
    }};
    for (const auto& [launcher, pane] : kPanes)
        if (launcher == command) return pane;
    return std::nullopt;
}

bool launcher_is_active(CommandId command) {
    return find_implemented(command) || launcher_pane(command).has_value();
}

std::string launcher_tooltip(std::string_view tooltip, CommandId command) {
    std::string text(tooltip);
    if (!launcher_is_active(command)) text += "\nNot in Vorlan Voru yet.";
    return text;
}

}  // namespace voru
