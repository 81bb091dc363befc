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

}  // namespace ui
