#pragma once
// The colours of the spacing bands on the page, which the Paragraph settings pane shows
// beside the fields they stand for.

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

}  // namespace voru
