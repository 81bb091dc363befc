/*
 * Shows an optional colour in a combo box and writes the chosen swatch back through the reference;
 * the swatch with an empty value becomes no colour.
 */
#include "voru/ribbon/pane_menus/colour_menu.hpp"

#include "voru/ribbon/colour_swatches.hpp"

#include <imgui.h>

namespace voru {

bool small_colour_menu(const char* id, std::optional<std::string>& colour) {
    const std::string shown = colour ? "#" + *colour : "Automatic";
    // Dear ImGui wants EndCombo only after a BeginCombo that returned true, so a closed combo
    // leaves here.
    if (!ImGui::BeginCombo(id, shown.c_str())) return false;
    bool chosen = false;
    for (const ColourSwatch& swatch : kFontColourSwatches) {
        const bool automatic = swatch.value.empty();
        const bool current = automatic ? !colour : colour == swatch.value;
        if (!ImGui::Selectable(std::string(swatch.name).c_str(), current)) continue;
        colour = automatic ? std::nullopt : std::optional<std::string>(swatch.value);
        chosen = true;
    }
    ImGui::EndCombo();
    return chosen;
}

}  // namespace voru
