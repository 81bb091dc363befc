#pragma once
// The colours of the spacing bands on the page, and the hatching of a space left out,
// which the Paragraph settings pane shows beside the fields they stand for.

#include "ui/widgets/widget_colours.hpp"

#include <imgui.h>

namespace voru {

inline constexpr ImU32 kBandBeforeColour = IM_COL32(59, 130, 246, 255);
inline constexpr ImU32 kBandAfterColour = IM_COL32(34, 197, 94, 255);
inline constexpr ImU32 kBandLineColour = ui::kAmberAccent;
// The hatching between paragraphs of one style without space between them.
inline constexpr ImU32 kBandSameStyleColour = IM_COL32(148, 163, 184, 255);
// The badges of the line and page break switches.
inline constexpr ImU32 kBandBreaksColour = IM_COL32(139, 92, 246, 255);

// Lines at 45 degrees, 6 apart, across the rectangle and clipped to it: a space left out
// between paragraphs of one style.
inline void paint_same_style_hatch(ImDrawList& painter, ImVec2 min, ImVec2 max) {
    constexpr float kHatchGap = 6;
    painter.PushClipRect(min, max, true);
    const float height = max.y - min.y;
    for (float x = min.x - height; x < max.x; x += kHatchGap)
        painter.AddLine({x, max.y}, {x + height, min.y}, kBandSameStyleColour, 1.0F);
    painter.PopClipRect();
}

}  // namespace voru
