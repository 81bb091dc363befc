/*
 * Draws the drop-down that belongs to a ribbon control and decides which clicks open it. It works
 * on the item drawn just before the call and keeps two flags per control in ImGui's storage from
 * frame to frame: whether the drop-down was open, and whether the click under way must be ignored.
 * The control's command picks the body to draw, and the bodies report a finished action through
 * the same `acted` flag.
 */
#include "voru/ribbon/galleries/control_dropdowns.hpp"

#include "ui/widgets/menu_placement.hpp"
#include "voru/commands/command_registry.hpp"
#include "voru/ribbon/galleries/insert_table_dropdown.hpp"
#include "voru/ribbon/galleries/ribbon_gallery.hpp"
#include "voru/ribbon/picture_size/picture_size_group.hpp"
#include "voru/ribbon/table_styles/table_style_gallery.hpp"

#include <algorithm>
#include <array>
#include <imgui_internal.h>
#include <string_view>

namespace voru {

namespace {

constexpr std::array<std::string_view, 3> kGalleryCommands{"format.font", "format.size", "para.style"};
constexpr std::string_view kInsertTable = "insert.table";
constexpr std::string_view kPictureSize = "picture.size";
constexpr std::string_view kTableStyle = "table.style";
constexpr float kTableStylesWidth = 200;
constexpr float kTableStylesMaxHeight = 320;

// The table-style rows in a scroll area of at most 320 points.
void table_style_dropdown(const ButtonTarget& target, const ControlState& control_state, bool& acted) {
    // One framed row per style, so a short list gets no empty space below it; the cap applies
    // where it is drawn.
    const float height = ImGui::GetFrameHeightWithSpacing() *
                         static_cast<float>(table_style_entries(target.editor.document().styles).size());
    if (ImGui::BeginChild("##table-styles", {kTableStylesWidth, std::min(height, kTableStylesMaxHeight)}))
        acted = table_style_rows(target, control_state.value.value_or(""));
    // EndChild is due even when BeginChild returned false.
    ImGui::EndChild();
}

}  // namespace

// Three commands open a drop-down whatever kind of control carries them; font, size and style do
// so only on a Gallery control.
bool opens_gallery_dropdown(const RibbonControl& control) {
    if (control.command == kInsertTable || control.command == kPictureSize || control.command == kTableStyle) return true;
    return control.kind == ControlKind::Gallery && std::ranges::find(kGalleryCommands, control.command) != kGalleryCommands.end();
}

bool gallery_dropdown(const RibbonControl& control, bool clicked, const ButtonTarget& target,
                      const ControlState& control_state) {
    if (!opens_gallery_dropdown(control)) return false;
    RibbonState& state = target.ribbon;
    Editor& editor = target.editor;
    // Read before another item is submitted, because it asks about the last one.
    const bool pressed = ImGui::IsItemActivated();
    // The record's address is the id, so it has to stay put between frames for the flags to be
    // found again.
    ImGui::PushID(&control);
    const ImGuiID popup = ImGui::GetID("##dropdown");
    ImGuiStorage& storage = *ImGui::GetStateStorage();
    const ImGuiID open_key = ImGui::GetID("##was-open");
    const ImGuiID swallow_key = ImGui::GetID("##swallow");
    // The press that closed the open drop-down (a click outside it) is also the start of
    // the control's click, which then must not open it again.
    if (pressed && storage.GetBool(open_key) && !ImGui::IsPopupOpen(popup, 0)) storage.SetBool(swallow_key, true);
    // On the press that closes the list, the open flag still holds last frame's true, so the
    // swallow flag is set. The release then arrives as a click, opens nothing and clears the flag,
    // and the next click opens the list again.
    if (clicked) {
        if (!storage.GetBool(swallow_key)) {
            ImGui::OpenPopupEx(popup);
            // Read only on opening, so later frames don't overwrite what is being typed.
            if (control.command == kPictureSize) state.picture_size = picture_size_on_open(editor);
        }
        storage.SetBool(swallow_key, false);
    }
    bool acted = false;
    const std::uint64_t requests = target.requests.made();
    ui::place_menu_under_item(popup);
    const bool open = ImGui::BeginPopupEx(popup, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoTitleBar |
                                                     ImGuiWindowFlags_NoSavedSettings);
    if (open) {
        if (control.command == kInsertTable)
            insert_table_dropdown(state, editor, acted);
        else if (control.command == kPictureSize)
            picture_size_group(state, editor, acted);
        else if (control.command == kTableStyle)
            table_style_dropdown(target, control_state, acted);
        else
            ribbon_gallery_popup(acted, target, control, control_state.value);
        ImGui::EndPopup();
    }
    // `open` was taken before the body ran, and an action may have closed the popup since.
    // Recording it as closed keeps the next press from being swallowed.
    storage.SetBool(open_key, open && !acted);
    if (acted) back_to_the_text(target.requests, requests, target.view);
    ImGui::PopID();
    return acted;
}

}  // namespace voru
