#pragma once
// The preview of the Borders and shading pane: two sample paragraphs in a box whose
// sides (and the line between the paragraphs) show the borders, and which side a
// click at a point means.

#include "voru/panes/borders/borders_pane_state.hpp"

#include <imgui.h>
#include <optional>

namespace voru {

inline constexpr float kBordersPreviewWidest = 260;
inline constexpr float kBordersPreviewHeight = 130;
// The pane's ink for border lines, and the backgrounds of a marked and a hovered choice.
inline constexpr ImU32 kBordersInk = IM_COL32(15, 23, 42, 255);
inline constexpr ImU32 kBordersMarkedFill = IM_COL32(224, 231, 255, 255);
inline constexpr ImU32 kBordersHoveredFill = IM_COL32(241, 245, 249, 255);

// The side whose line lies nearest the point, when it is closer than 14 px; the
// preview covers `min` to `max`.
std::optional<BorderSide> preview_side_at(ImVec2 min, ImVec2 max, ImVec2 point);

// Draws the preview at the cursor, and under it a button per side; a click on or near a
// side, or on its button, toggles it.
void borders_preview(ParagraphBordersValues& values);

}  // namespace voru
