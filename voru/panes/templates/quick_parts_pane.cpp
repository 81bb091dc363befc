// The Quick Parts pane: the building blocks saved in the document, and saving the
// selection as a new one.

#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/editor/objects/building_block_commands.hpp"
#include "voru/panes/templates/template_panes.hpp"
#include "voru/ribbon/quick_part_row.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace voru {

namespace {

// The name is cleared only once a save has succeeded, so a refused save leaves the typed name in
// the field to be corrected. The last argument tells the two buttons apart: false for Quick Parts,
// true for AutoText.
void quick_part_save_row(Editor& editor, std::string& name) {
    if (ImGui::Button("Save to Quick Parts") && save_building_block(editor, name, false)) name.clear();
    ImGui::SameLine();
    if (ImGui::Button("Save to AutoText") && save_building_block(editor, name, true)) name.clear();
}

}  // namespace

void quick_parts_pane(PaneContext& context, TemplatePanesState& state) {
    Editor& editor = context.editor;
    // Read from the package anew in each frame, so a block just saved or deleted needs no cached
    // list to be refreshed. The loop walks this local vector, which a row that deletes its block
    // does not shorten.
    const std::vector<docx::BuildingBlock> blocks = docx::building_blocks(editor.document().package);
    for (const docx::BuildingBlock& block : blocks)
        quick_part_row(block.name,
                       block.auto_text ? docx::BuildingBlockGallery::AutoText : docx::BuildingBlockGallery::QuickParts,
                       editor);
    if (blocks.empty()) ui::label("No Quick Parts saved yet.", {.colour = ui::kHintText});
    ImGui::Dummy({0, 6});
    std::string& name = state.quick_part_name;
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint("##quick-part-name", "Name for the selection", &name);
    quick_part_save_row(editor, name);
}

}  // namespace voru
