/*
 * Rests both the click test and the tooltip's extra line on find_implemented, so the two agree.
 */
#include "voru/ribbon/controls/group_launcher.hpp"

namespace voru {

bool launcher_is_active(CommandId command) { return find_implemented(command); }

std::string launcher_tooltip(std::string_view tooltip, CommandId command) {
    std::string text(tooltip);
    if (!launcher_is_active(command)) text += "\nNot in Vorlan Voru yet.";
    return text;
}

}  // namespace voru
