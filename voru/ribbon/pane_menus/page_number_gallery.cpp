/*
 * Draws one row per page-number preset, applying the clicked one to the editor, and two check
 * boxes that edit the caller's flags.
 */
#include "voru/ribbon/pane_menus/page_number_gallery.hpp"

#include <imgui.h>

namespace voru {

bool page_number_gallery(Editor& editor, PageNumberLook look, const docx::PageFieldNumbers& numbers) {
    bool clicked = false;
    for (const PageNumberPreset& preset : page_number_presets()) {
        // The loop goes on after a click, so the remaining rows are still drawn in that frame.
        if (!ImGui::Selectable(page_number_preset_label(preset).c_str())) continue;
        apply_page_number_preset(editor, preset, look, numbers);
        clicked = true;
    }
    return clicked;
}

void page_number_format_row(bool& bold, bool& italic) {
    ImGui::Checkbox("Bold page number", &bold);
    ImGui::SameLine();
    ImGui::Checkbox("Italic page number", &italic);
}

}  // namespace voru
