/*
 * Draws one row of two ImGui buttons and passes a click straight to the editor command for that
 * name and gallery.
 */
#include "voru/ribbon/quick_part_row.hpp"

#include "voru/editor/objects/building_block_commands.hpp"

#include <imgui.h>
#include <string>

namespace voru {

void quick_part_row(std::string_view name, docx::BuildingBlockGallery gallery, Editor& editor) {
    const bool auto_text = gallery == docx::BuildingBlockGallery::AutoText;
    ImGui::PushID(auto_text ? "autoTxt" : "docParts");
    ImGui::PushID(name.data(), name.data() + name.size());
    // ImGui hides "##insert" but hashes it into the ID, so a block named "Delete" does not clash
    // with the button beside it.
    const std::string label = std::string(name) + "##insert";
    if (ImGui::Button(label.c_str())) insert_building_block(editor, name, gallery);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", auto_text ? "AutoText" : "Quick Part");
    ImGui::SameLine();
    if (ImGui::Button("Delete")) delete_building_block(editor, name, gallery);
    ImGui::PopID();
    ImGui::PopID();
}

}  // namespace voru
