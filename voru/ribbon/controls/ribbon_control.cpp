/*
 * Sizes and draws one ribbon control and reports its clicks. ribbon_control takes the state
 * already worked out by control_state, lays an invisible button of control_size, paints the box or
 * the icon, label and caret over it, and says whether a click came from the arrow part.
 * control_is_enabled answers the narrower question of whether the control is carried out at all,
 * which control_state asks before it looks at the selection.
 */
#include "voru/ribbon/controls/ribbon_control.hpp"

#include "platform/galley_painter.hpp"
#include "ui/icons/icon_painting.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/commands/borders/border_options.hpp"
#include "voru/ribbon/controls/control_state.hpp"
#include "voru/ribbon/galleries/control_dropdowns.hpp"
#include "voru/ribbon/controls/menu_row.hpp"

#include <algorithm>
#include <array>
#include <cassert>

namespace voru {

namespace {

constexpr float kRounding = 8;
constexpr float kIcon = 16;
constexpr float kCaret = 10;
constexpr float kArrowPartWidth = 16;
constexpr ImU32 kCheckedFill = ui::kPanelStroke;

// A fixed-width control of any other kind is drawn as a button without its label, since
// shows_label leaves that look out.
bool is_value_box(const RibbonControl& control) {
    return control.look == ControlLook::FixedWidth &&
           (control.kind == ControlKind::Gallery || control.kind == ControlKind::ValueBox);
}

bool shows_label(const RibbonControl& control) {
    return control.look == ControlLook::IconLabel || control.look == ControlLook::TextOnly;
}

bool has_arrow_part(const RibbonControl& control) {
    return control.kind == ControlKind::SplitButton || control.kind == ControlKind::ColourPicker;
}

void paint_caret(ImDrawList& painter, ImVec2 min, platform::Rgba ink, bool enabled) {
    ui::paint_icon(painter, min, {min.x + kCaret, min.y + kCaret}, "CaretDown", ink, enabled);
}

// An area that takes clicks while enabled and only hovering while not; says whether it
// was clicked.
bool control_area(const char* id, ImVec2 size, bool enabled) {
    ImGui::BeginDisabled(!enabled);
    const bool clicked = ImGui::InvisibleButton(id, size);
    ImGui::EndDisabled();
    return clicked && enabled;
}

// ImGui reports a disabled item as not hovered unless this flag is given, and disabled controls
// still need their tooltip.
bool hovered() { return ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled); }

// The option a border button shows: the item of its menu last chosen.
std::optional<BorderOption> shown_border_option(const RibbonControl& control, const ControlState& state) {
    // With no remembered choice, or one whose binding gives no border option, the control keeps
    // the icon of its record.
    if (!state.border_option) return std::nullopt;
    const std::optional<BoundCommand> bound = menu_item_binding(control.command, *state.border_option, {});
    return bound ? border_option_of(*bound) : std::nullopt;
}

}  // namespace

// label_width must be that of the label as shown, or the text would not fit. The arrow part is not
// counted: a split button or colour picker takes kArrowPartWidth more across.
ImVec2 control_size(const RibbonControl& control, float label_width) {
    // A box showing its label is wide enough for it, inside its 8-pixel margins.
    if (is_value_box(control)) return {std::max(control.width, label_width + 16), 28};
    const bool icon = !control.icon.empty();
    float width = 0;
    switch (control.look) {
        case ControlLook::IconOnly: width = 32; break;
        // The 20 is the icon's 16 and the gap of 4 after it, as ribbon_control steps them: an icon
        // with a 40-wide label gives 8 + 20 + 40 + 8 = 76.
        case ControlLook::IconLabel: width = 8 + (icon ? 20 : 0) + label_width + 8; break;
        case ControlLook::IconArrow: width = 8 + (icon ? 16 : 0) + 2 + 10 + 6; break;
        case ControlLook::TextOnly: width = label_width + 16; break;
        case ControlLook::FixedWidth: width = control.width; break;
    }
    // Room for the caret painted 12 from the right edge. IconArrow has counted its own caret
    // already.
    if (control.kind == ControlKind::MenuButton && control.look != ControlLook::IconArrow) width += 12;
    return {width, 32};
}

bool control_is_enabled(const RibbonControl& control) {
    // A gallery acts through its own list rather than a command's record.
    if (opens_gallery_dropdown(control)) return true;
    std::array<CommandId, 32> item_commands;
    // The array holds 32 commands, so a control may not have more items than that; raise the size
    // before adding a longer menu.
    assert(control.items.size() <= item_commands.size());
    std::size_t count = 0;
    for (const MenuItem& item : control.items) item_commands[count++] = item.command;
    // The list passed here points into the local array, so it is valid only until this function
    // returns.
    return control_is_implemented(
        {.command = control.command, .label = control.label, .item_commands = {item_commands.data(), count}});
}

std::optional<ControlClick> ribbon_control(const RibbonControl& control, const ControlContext& context) {
    const ControlState& state = context.state;
    const bool enabled = state.enabled;
    const platform::Rgba ink = enabled ? kRibbonInk : kRibbonDisabledInk;
    // A filled label is measured instead of the record's, so the control's width follows the value
    // it shows.
    const platform::Galley& label = state.label ? context.galleys.get_value(context.text, *state.label, kControlLabelSize)
                                                : context.galleys.get(context.text, control.label, kControlLabelSize);
    const ImVec2 size = control_size(control, label.size().width);
    std::optional<ControlClick> click;
    // The ID is the record's address. Records must stay in place between frames, or a press and
    // its release would belong to different items and the click would be lost.
    ImGui::PushID(&control);
    if (control_area("##control", size, enabled)) click = ControlClick{&control, false};
    const bool hover = hovered();
    // The text goes through "%s" so that a percent sign in a tooltip is not read as a format.
    if (hover) ImGui::SetTooltip("%s", control_tooltip(control, enabled, context.chord).c_str());
    // The rectangle is read now because the arrow part, placed later, becomes the last item.
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    const float middle = (min.y + max.y) / 2;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    if (is_value_box(control)) {
        const platform::Galley& text =
            state.value ? context.galleys.get_value(context.text, *state.value, kControlLabelSize) : label;
        painter.AddRectFilled(min, max, IM_COL32_WHITE, kRounding);
        painter.AddRect(min, max, ui::kPanelStroke, kRounding);
        // Text too long for the box is cut at its 8-pixel margins. The caret is painted after the
        // clip is popped, as it reaches into the right margin.
        painter.PushClipRect({min.x + 8, min.y}, {max.x - 8, max.y}, true);
        platform::paint_galley(context.text, painter, text, {min.x + 8, middle - text.size().height / 2},
                               state.checked ? kRibbonDarkInk : ink);
        painter.PopClipRect();
        if (control.kind == ControlKind::Gallery)
            paint_caret(painter, {max.x - 10 - kCaret / 2, middle - kCaret / 2}, ink, enabled);
        // This early return needs its own PopID. It skips no arrow part, since neither kind of
        // value box has one.
        ImGui::PopID();
        return click;
    }
    // The checked fill wins over the hover fill, so a control that is on looks the same under the
    // pointer.
    if (state.checked)
        painter.AddRectFilled(min, max, kCheckedFill, kRounding);
    else if (hover && enabled)
        painter.AddRectFilled(min, max, ui::kCloseHoverFill, kRounding);
    float x = min.x + 8;
    if (!control.icon.empty()) {
        // A colour bar under the icon lifts the icon by 2.
        const float top = middle - kIcon / 2 - (state.colour ? 2 : 0);
        const ImVec2 icon_min{x, top};
        const ImVec2 icon_max{x + kIcon, top + kIcon};
        if (const std::optional<BorderOption> border = shown_border_option(control, state))
            paint_border_option_icon(painter, icon_min, icon_max, *border, enabled);
        else
            ui::paint_named_icon(context.text, painter, icon_min, icon_max, control.icon, ink, enabled);
        // The lifted icon spans middle - 10 to middle + 6 and the bar middle + 7 to middle + 10,
        // so together they stay centred.
        if (state.colour)
            painter.AddRectFilled({x, icon_max.y + 1}, {x + kIcon, icon_max.y + 4}, platform::straight_colour(*state.colour));
        x += kIcon + 4;
    }
    if (shows_label(control))
        platform::paint_galley(context.text, painter, label, {x, middle - label.size().height / 2},
                               state.checked ? kRibbonDarkInk : ink);
    if (control.look == ControlLook::IconArrow)
        paint_caret(painter, {min.x + 31, middle - kCaret / 2}, ink, enabled);
    else if (control.kind == ControlKind::MenuButton)
        paint_caret(painter, {max.x - 12, middle - kCaret / 2}, ink, enabled);
    if (has_arrow_part(control)) {
        // No spacing, so the arrow sits flush against the main part. The control's ID is still
        // pushed, which keeps "##arrow" distinct between controls.
        ImGui::SameLine(0, 0);
        if (control_area("##arrow", {kArrowPartWidth, size.y}, enabled)) click = ControlClick{&control, true};
        if (hovered()) {
            ImGui::SetTooltip("%s", control_tooltip(control, enabled, context.chord).c_str());
            // Painted before the caret, which would otherwise be covered by the fill.
            if (enabled) painter.AddRectFilled(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), ui::kCloseHoverFill, kRounding);
        }
        const ImVec2 arrow_min = ImGui::GetItemRectMin();
        paint_caret(painter, {arrow_min.x + (kArrowPartWidth - kCaret) / 2, middle - kCaret / 2}, ink, enabled);
    }
    ImGui::PopID();
    return click;
}

}  // namespace voru
