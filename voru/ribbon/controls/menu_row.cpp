/*
 * Draws a menu row and the small picture of a border option straight into the window's draw list.
 * The row measures its wrapped label first, because that height sets the click area, then places
 * an invisible button and paints over the rectangle ImGui gave it.
 */
#include "voru/ribbon/controls/menu_row.hpp"

#include "platform/galley_painter.hpp"
#include "ui/icons/icon_painting.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/ribbon/controls/ribbon_control.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace voru {

namespace {

constexpr float kLabelSize = 14;
constexpr float kSlot = 14;
constexpr float kSlotLeft = 12;
constexpr float kTextLeft = kSlotLeft + kSlot + 10;
constexpr ImU32 kGuideColour = IM_COL32(176, 176, 176, 255);

// Dots of radius 0.6 every 2.5 points from `from`, while short of the segment's end.
void dotted_guide(ImDrawList& painter, ImVec2 from, ImVec2 to) {
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    // Without this a segment of no length would divide by zero below.
    if (length <= 0) return;
    const ImVec2 step{(to.x - from.x) / length, (to.y - from.y) / length};
    // In the 14-wide slot a side is 12 long after the inset, so dots fall at 0, 2.5, 5, 7.5 and
    // 10.
    for (float along = 0; along < length; along += 2.5F)
        painter.AddCircleFilled({from.x + step.x * along, from.y + step.y * along}, 0.6F, kGuideColour, 6);
}

}  // namespace

void paint_border_option_icon(ImDrawList& painter, ImVec2 min, ImVec2 max, BorderOption option, bool enabled) {
    const BorderSides sides = border_option_sides(option);
    // The inset of 1 on each edge keeps the 1.6-thick lines, which reach 0.8 to either side,
    // inside the rectangle.
    const float l = min.x + 1;
    const float t = min.y + 1;
    const float r = max.x - 1;
    const float b = max.y - 1;
    const float middle_y = (t + b) / 2;
    const float middle_x = (l + r) / 2;
    const ImU32 ink = platform::straight_colour(enabled ? kRibbonInk : kRibbonDisabledInk);
    struct Side {
        bool on;
        ImVec2 from, to;
    };
    const std::array<Side, 6> lines{{
        {sides.top, {l, t}, {r, t}},
        {sides.bottom, {l, b}, {r, b}},
        {sides.left, {l, t}, {l, b}},
        {sides.right, {r, t}, {r, b}},
        {sides.inside_horizontal, {l, middle_y}, {r, middle_y}},
        {sides.inside_vertical, {middle_x, t}, {middle_x, b}},
    }};
    for (const Side& side : lines) {
        if (side.on)
            painter.AddLine(side.from, side.to, ink, 1.6F);
        else
            dotted_guide(painter, side.from, side.to);
    }
}

bool menu_row(std::string_view label, bool ticked, bool enabled, std::optional<BorderOption> border_option) {
    const platform::Rgba ink = enabled ? kRibbonInk : kRibbonDisabledInk;
    const ui::LabelLook look{.size = kLabelSize, .colour = platform::straight_colour(ink)};
    const float available = ImGui::GetContentRegionAvail().x;
    // The label starts 36 in (12 + 14 + 10), so taking off 48 leaves 12 free at the right. The
    // floor of 60 keeps the wrap width usable in a very narrow menu.
    const float wrap = std::max(available - 48, 60.0F);
    const ImVec2 text = ui::label_size(label, look, wrap);
    // Every row's button has the same name, so the label's text tells them apart; rows with equal
    // labels in one ID scope would clash. Both ends are passed because a string_view need not end
    // in a null.
    ImGui::PushID(label.data(), label.data() + label.size());
    ImGui::BeginDisabled(!enabled);
    // ImGui does not accept a button of zero width, hence the minimum of 1. The 12 added to the
    // height gives 6 above and below the text.
    const bool clicked = ImGui::InvisibleButton("##menu-row", {std::max(available, 1.0F), text.y + 12});
    ImGui::EndDisabled();
    ImGui::PopID();
    // These read the last item placed, so they must come before any other item is added.
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    const float middle = (min.y + max.y) / 2;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    if (enabled && ImGui::IsItemHovered()) painter.AddRectFilled(min, max, ui::kCloseHoverFill, 4);
    const ImVec2 slot_min{min.x + kSlotLeft, middle - kSlot / 2};
    const ImVec2 slot_max{slot_min.x + kSlot, slot_min.y + kSlot};
    if (border_option) {
        // The icon takes the slot where the tick would go, so a ticked border row shows a fill
        // reaching 3 beyond the icon instead. It is painted first to lie behind the icon.
        if (ticked) painter.AddRectFilled({slot_min.x - 3, slot_min.y - 3}, {slot_max.x + 3, slot_max.y + 3}, ui::kCloseHoverFill, 3);
        paint_border_option_icon(painter, slot_min, slot_max, *border_option, enabled);
    } else if (ticked) {
        ui::paint_icon(painter, slot_min, slot_max, "Check", ink, enabled);
    }
    ui::paint_label(painter, {min.x + kTextLeft, middle - text.y / 2}, label, look, wrap);
    return clicked && enabled;
}

}  // namespace voru
