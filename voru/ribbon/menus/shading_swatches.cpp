/*
 * Draws the body of a drop-down and carries out a colour pick. shading_swatches passes controls
 * that are not colour pickers on to ribbon_dropdown_menu; for a picker it draws the grid, then a
 * row for the empty choice, and gives whichever was clicked to run_colour_pick. A pick is held as
 * a pointer into the control's own colours, so these must outlive the call.
 */
#include "voru/ribbon/menus/shading_swatches.hpp"

#include "ui/widgets/widget_colours.hpp"
#include "voru/layout/text/text_formats.hpp"
#include "voru/ribbon/controls/menu_row.hpp"
#include "voru/ribbon/menus/dropdown_menu.hpp"

#include <algorithm>
#include <imgui.h>
#include <optional>
#include <string>

namespace voru {

namespace {

constexpr float kSwatchSide = 24;
constexpr int kSwatchesPerRow = 5;
constexpr ImU32 kCurrentOutline = ui::kTitleText;
constexpr ImU32 kOutline = ui::kPanelStroke;

// Text that does not read as a colour is shown as black, and the alpha is fixed at 255 so that a
// swatch is never see-through.
ImU32 display_colour(std::string_view display) {
    while (display.starts_with('#')) display.remove_prefix(1);
    const platform::Rgba colour = hex_to_colour(display).value_or(platform::Rgba{0, 0, 0, 255});
    return IM_COL32(colour.r, colour.g, colour.b, 255);
}

}  // namespace

const ColourSwatch* swatch_grid(std::span<const ColourSwatch> swatches, std::string_view current) {
    const ColourSwatch* picked = nullptr;
    int drawn = 0;
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        const ColourSwatch& swatch = swatches[i];
        if (swatch.value.empty()) continue;
        // Counts drawn swatches rather than using the index, so a skipped one leaves no gap in a
        // row. The sixth drawn has drawn at 5, and 5 % 5 is 0, so it starts a new row.
        if (drawn % kSwatchesPerRow != 0) ImGui::SameLine();
        ImGui::PushID(static_cast<int>(i));
        // The invisible square takes the click and the hover; the circles below are only painted
        // over it and take no input themselves.
        if (ImGui::InvisibleButton("##swatch", {kSwatchSide, kSwatchSide})) picked = &swatch;
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 centre{min.x + kSwatchSide / 2, min.y + kSwatchSide / 2};
        ImDrawList& painter = *ImGui::GetWindowDrawList();
        painter.AddCircleFilled(centre, 11, display_colour(swatch.swatch));
        painter.AddCircle(centre, 11.5F, swatch.value == current ? kCurrentOutline : kOutline, 0, 1.5F);
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", std::string(swatch.name).c_str());
        ImGui::PopID();
        ++drawn;
    }
    return picked;
}

void run_colour_pick(const ButtonTarget& target, const RibbonControl& control, const ColourSwatch& swatch) {
    // Asked before running, so a refused pick leaves the document alone and the user reads the
    // reason in the status.
    if (const std::optional<std::string_view> refusal = command_refusal(target.editor, control.command)) {
        target.editor.set_status(std::string(*refusal));
        return;
    }
    // The swatch without a value takes the colour away.
    run_command(command_target(target), control.command, swatch.value.empty() ? kNoColour : swatch.value);
}

void shading_swatches(const SwatchDropdown& dropdown) {
    const RibbonControl& control = dropdown.control;
    if (control.kind != ControlKind::ColourPicker) {
        if (ribbon_dropdown_menu(dropdown.target, control)) dropdown.done = true;
        return;
    }
    const RibbonState& ribbon = dropdown.target.ribbon;
    const std::string current = control.command == "format.highlight" ? ribbon.last_highlight : ribbon.last_font_colour;
    ImGui::PushID("swatches");
    ImGui::PushID(control.command.data(), control.command.data() + control.command.size());
    // The spacing covers the grid alone and is popped before the empty choice's row, which keeps
    // the menu's usual spacing.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {6, 6});
    const ColourSwatch* picked = swatch_grid(control.colours, current);
    ImGui::PopStyleVar();
    ImGui::PopID();
    ImGui::PopID();
    // swatch_grid skips swatches without a value, so the first of them is looked up here and drawn
    // as a row, ticked when the current colour is empty.
    const auto empty = std::ranges::find_if(control.colours, [](const ColourSwatch& s) { return s.value.empty(); });
    if (empty != control.colours.end()) {
        ImGui::Dummy({0, 4});
        if (menu_row(empty->name, current.empty(), true)) picked = &*empty;
    }
    // Without a pick the function leaves here, so the popup stays open and done keeps its value.
    if (!picked) return;
    run_colour_pick(dropdown.target, control, *picked);
    ImGui::CloseCurrentPopup();
    dropdown.done = true;
}

}  // namespace voru
