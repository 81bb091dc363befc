/*
 * Draws the level menu of a number format and the tab-stop row of a list level, both editing the
 * caller's values in place.
 */
#include "voru/ribbon/pane_menus/list_level_rows.hpp"

#include "docx/xml/units.hpp"
#include "ui/widgets/number_field.hpp"

#include <imgui.h>
#include <string>

namespace voru {

void append_level_reference(std::string& format, unsigned level) { format += "%" + std::to_string(level); }

bool number_format_level_menu(std::string& format, unsigned count) {
    for (unsigned level = 1; level <= count; ++level) {
        // A click returns at once, so the rows after it are not drawn in that frame; a count of 0
        // draws none.
        if (!ImGui::Selectable(("Level " + std::to_string(level)).c_str())) continue;
        append_level_reference(format, level);
        ImGui::CloseCurrentPopup();
        return true;
    }
    return false;
}

float tab_stop_centimetres(std::int32_t twips) {
    return static_cast<float>(static_cast<double>(twips) / docx::kTwipsPerCentimetre);
}

void level_tab_stop_row(std::int32_t left, std::optional<std::int32_t>& tab) {
    bool ticked = tab.has_value();
    // Clearing the box empties `tab`, so the position field below is skipped in the same frame.
    if (ImGui::Checkbox("Add tab stop at", &ticked)) tab = ticked ? std::optional(left) : std::nullopt;
    if (!tab) return;
    ImGui::SameLine();
    float centimetres = tab_stop_centimetres(*tab);
    // Stored only on a change, so merely showing the rounded centimetres never alters the twips.
    if (ui::number_field("##tab-stop", centimetres, {0, 20, 0.01F, "%.2f cm"}))
        tab = docx::centimetres_to_twips(centimetres);
}

}  // namespace voru
