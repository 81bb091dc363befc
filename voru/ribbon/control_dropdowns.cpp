/*
 * Opens, draws and closes the one drop-down that can be open at a time. A click goes through
 * toggle_control_dropdown, which records the control in the ribbon state and opens the popup;
 * control_dropdown then draws the contents for that control each frame and forgets it once it acts
 * or the popup is gone.
 */
#include "voru/ribbon/control_dropdowns.hpp"

#include "voru/ribbon/control_state.hpp"
#include "voru/ribbon/picture_size/picture_size_group.hpp"
#include "voru/ribbon/table_styles/table_style_gallery.hpp"

#include <imgui.h>

namespace voru {

namespace {

constexpr const char* kPopupId = "##control-dropdown";
constexpr float kGalleryWidth = 200;
constexpr float kGalleryMaxHeight = 320;

bool has_dropdown(const RibbonControl& control) {
    return control.command == "picture.size" || control.command == "table.style";
}

// The table-style rows in a scroll area of at most 320 points.
bool table_style_gallery(const RibbonControl& control, RibbonState& ribbon, Editor& editor) {
    const ControlState state = control_state(control, ribbon, editor, read_editor_facts(editor));
    const float height = ImGui::GetFrameHeightWithSpacing() *
                         static_cast<float>(table_style_entries(editor.document.styles).size());
    bool acted = false;
    if (ImGui::BeginChild("##table-styles", {kGalleryWidth, std::min(height, kGalleryMaxHeight)}))
        acted = table_style_rows(editor, state.value.value_or(""));
    // ImGui requires EndChild even when BeginChild returns false.
    ImGui::EndChild();
    return acted;
}

}  // namespace

bool toggle_control_dropdown(const RibbonControl& control, RibbonState& ribbon, const Editor& editor) {
    if (!has_dropdown(control)) return false;
    if (control.command == "picture.size") ribbon.picture_size = picture_size_on_open(editor);
    // Both controls share one popup id, so the recorded address tells whose drop-down is open. The
    // control record must therefore stay in place while it is open.
    const bool was_open = ribbon.open_dropdown == &control && ImGui::IsPopupOpen(kPopupId);
    ribbon.open_dropdown = was_open ? nullptr : &control;
    if (!was_open) ImGui::OpenPopup(kPopupId);
    return true;
}

bool control_dropdown(RibbonState& ribbon, Editor& editor) {
    const RibbonControl* control = ribbon.open_dropdown;
    // BeginPopup also returns false after ImGui has dismissed the popup, and then the record is
    // cleared. EndPopup may follow only a true result.
    if (!control || !ImGui::BeginPopup(kPopupId)) {
        ribbon.open_dropdown = nullptr;
        return false;
    }
    bool acted = false;
    if (control->command == "picture.size")
        picture_size_group(ribbon, editor, acted);
    else
        acted = table_style_gallery(*control, ribbon, editor);
    ImGui::EndPopup();
    if (acted) ribbon.open_dropdown = nullptr;
    return acted;
}

}  // namespace voru
