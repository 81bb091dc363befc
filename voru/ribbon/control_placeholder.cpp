/*
 * Measures and paints a ribbon control from its look and kind. control_size gives the main part's
 * size; control_placeholder reserves that space in the ImGui layout, reads back where it landed
 * and paints over it. Value boxes take a path of their own, and split buttons and colour pickers
 * get an extra arrow part.
 */
#include "voru/ribbon/control_placeholder.hpp"

#include "platform/galley_painter.hpp"
#include "ui/icons/icon_painting.hpp"

namespace voru {

namespace {

constexpr platform::Rgba kInk{51, 65, 85, 255};
constexpr ImU32 kValueBoxOutline = IM_COL32(0xE2, 0xE8, 0xF0, 0xFF);
constexpr float kIcon = 16;
constexpr float kCaret = 10;
constexpr float kArrowPartWidth = 16;

bool is_value_box(const RibbonControl& control) {
    return control.look == ControlLook::FixedWidth &&
           (control.kind == ControlKind::Gallery || control.kind == ControlKind::ValueBox);
}

bool shows_label(const RibbonControl& control) {
    return control.look == ControlLook::IconLabel || control.look == ControlLook::TextOnly;
}

void paint_caret(ImDrawList& painter, ImVec2 min) {
    ui::paint_icon(painter, min, {min.x + kCaret, min.y + kCaret}, "CaretDown", kInk, true);
}

}  // namespace

ImVec2 control_size(const RibbonControl& control, float label_width) {
    if (is_value_box(control)) return {control.width, 28};
    const bool icon = !control.icon.empty();
    float width = 0;
    switch (control.look) {
        case ControlLook::IconOnly: width = 32; break;
        // The 20 is the 16 point icon and the 4 point gap painted after it. With an icon and a
        // label 40 wide this is 8 + 20 + 40 + 8 = 76, or 88 for a menu button.
        case ControlLook::IconLabel: width = 8 + (icon ? 20 : 0) + label_width + 8; break;
        case ControlLook::IconArrow: width = 8 + (icon ? 16 : 0) + 2 + 10 + 6; break;
        case ControlLook::TextOnly: width = label_width + 16; break;
        case ControlLook::FixedWidth: width = control.width; break;
    }
    if (control.kind == ControlKind::MenuButton && control.look != ControlLook::IconArrow) width += 12;
    return {width, 32};
}

void control_placeholder(const RibbonControl& control, platform::TextSystem& text, LabelGalleys& galleys) {
    const platform::Galley& label = galleys.get(text, control.label, kControlLabelSize);
    const ImVec2 size = control_size(control, label.size().width);
    ImGui::Dummy(size);
    // The corners are copied now because ImGui keeps only the last item's rectangle, and the arrow
    // part below adds another item.
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    const float middle = (min.y + max.y) / 2;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    if (is_value_box(control)) {
        painter.AddRectFilled(min, max, IM_COL32_WHITE, 8);
        painter.AddRect(min, max, kValueBoxOutline, 8);
        // A label too long for the box is cut 8 points from either side. The gallery's caret
        // reaches to 5 points from the right edge, so it is painted only after the clip is popped.
        painter.PushClipRect({min.x + 8, min.y}, {max.x - 8, max.y}, true);
        platform::paint_galley(text, painter, label, {min.x + 8, middle - label.size().height / 2}, kInk);
        painter.PopClipRect();
        if (control.kind == ControlKind::Gallery) paint_caret(painter, {max.x - 10 - kCaret / 2, middle - kCaret / 2});
        return;
    }
    float x = min.x + 8;
    if (!control.icon.empty()) {
        ui::paint_named_icon(text, painter, {x, middle - kIcon / 2}, {x + kIcon, middle + kIcon / 2}, control.icon,
                             kInk, true);
        x += kIcon + 4;
    }
    if (shows_label(control))
        platform::paint_galley(text, painter, label, {x, middle - label.size().height / 2}, kInk);
    if (control.look == ControlLook::IconArrow)
        paint_caret(painter, {min.x + 31, middle - kCaret / 2});
    else if (control.kind == ControlKind::MenuButton)
        paint_caret(painter, {max.x - 12, middle - kCaret / 2});
    if (control.kind == ControlKind::SplitButton || control.kind == ControlKind::ColourPicker) {
        // The arrow part that opens the menu or the swatches.
        ImGui::SameLine(0, 0);
        // These 16 points come on top of control_size, so a split button of width 76 takes 92 in
        // the row. The caret sits 3 points in, (16 - 10) / 2.
        ImGui::Dummy({kArrowPartWidth, size.y});
        paint_caret(painter, {max.x + (kArrowPartWidth - kCaret) / 2, middle - kCaret / 2});
    }
}

}  // namespace voru
