#pragma once
// The preview of the Borders and shading pane: two sample paragraphs in a box whose
// sides (and the line between the paragraphs) show the borders, and which side a
// click at a point means.

#include "ui/widgets/widget_colours.hpp"
#include "voru/panes/borders/borders_pane_state.hpp"

#include <imgui.h>
#include <optional>

namespace voru {

inline constexpr float kBordersPreviewWidest = 260;
inline constexpr float kBordersPreviewHeight = 130;
// The pane's ink for border lines, and the backgrounds of a marked and a hovered choice.
inline constexpr ImU32 kBordersInk = ui::kTitleText;
inline constexpr ImU32 kBordersMarkedFill = ui::kChosenFill;
inline constexpr ImU32 kBordersHoveredFill = ui::kCloseHoverFill;

// The side whose line lies nearest the point, when it is closer than 14 px; the
// preview covers `min` to `max`.
std::optional<ParagraphBorderSide> preview_side_at(ImVec2 min, ImVec2 max, ImVec2 point);

// Draws the preview at the cursor, and under it a button per side; a click on or near a
// side, or on its button, toggles it.
void borders_preview(ParagraphBordersValues& values);

}  // namespace voru
