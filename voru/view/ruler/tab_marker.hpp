#pragma once
// The symbol of one tab kind, as the ruler shows its tab stops and its kind button.

#include "docx/styles/paragraph_props.hpp"

#include <array>
#include <imgui.h>
#include <string_view>

namespace voru {

// The kinds' names, by docx::TabAlignment.
inline constexpr std::array<std::string_view, 5> kTabKindNames{"Left tab", "Centre tab", "Right tab", "Decimal tab",
                                                               "Bar tab"};

// Draws the symbol of `kind` around (x, y) in 1.6 px strokes.
void paint_tab_marker(ImDrawList& painter, float x, float y, docx::TabAlignment kind, ImU32 colour);

}  // namespace voru
