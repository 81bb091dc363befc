#pragma once
// The colours the shared widgets, panes and dialogs draw with.

#include <imgui.h>

namespace ui {

inline constexpr ImU32 kTitleText = IM_COL32(15, 23, 42, 255);
inline constexpr ImU32 kHintText = IM_COL32(100, 116, 139, 255);
inline constexpr ImU32 kPrimaryFill = IM_COL32(79, 70, 229, 255);
inline constexpr ImU32 kSecondaryStroke = IM_COL32(0xE2, 0xE8, 0xF0, 255);
inline constexpr ImU32 kCloseHoverFill = IM_COL32(0xF1, 0xF5, 0xF9, 255);
inline constexpr ImU32 kWhiteFill = IM_COL32(255, 255, 255, 255);
// The stroke of the window's panels and the rules in them.
inline constexpr ImU32 kPanelStroke = IM_COL32(0xE2, 0xE8, 0xF0, 255);
// Error and warning text, and the marks of what is missing or lost.
inline constexpr ImU32 kErrorText = IM_COL32(220, 38, 38, 255);
// No paint at all: buttons and fields drawn without a background of their own.
inline constexpr ImU32 kTransparent = IM_COL32(0, 0, 0, 0);
// The dark fill behind the small labels and value boxes drawn over a view.
inline constexpr ImU32 kDarkLabelFill = IM_COL32(30, 41, 59, 255);
// The fill of the markers a ruler's indents are dragged by.
inline constexpr ImU32 kMarkerFill = IM_COL32(71, 85, 105, 255);
// The amber of a favourite's star and of the line-spacing band.
inline constexpr ImU32 kAmberAccent = IM_COL32(245, 158, 11, 255);
// The pale fill of a chosen row, cell or side.
inline constexpr ImU32 kChosenFill = IM_COL32(224, 231, 255, 255);
// The outline of a hovered card.
inline constexpr ImU32 kHoveredOutline = IM_COL32(160, 160, 160, 255);
// The greys of drawn previews: lines and numbers not chosen, and the light parts.
inline constexpr ImU32 kPreviewGrey = IM_COL32(154, 154, 154, 255);
inline constexpr ImU32 kPreviewLightGrey = IM_COL32(200, 200, 200, 255);

// `colour` with the opacity `alpha` (0 to 255) in place of its own.
constexpr ImU32 with_alpha(ImU32 colour, unsigned alpha) {
    return (colour & ~static_cast<ImU32>(IM_COL32_A_MASK)) | (static_cast<ImU32>(alpha & 0xFF) << IM_COL32_A_SHIFT);
}
static_assert(with_alpha(kPrimaryFill, 204) == IM_COL32(79, 70, 229, 204));

}  // namespace ui
