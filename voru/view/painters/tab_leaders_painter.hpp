#pragma once
// Tab leaders painted on the page view, from the same marks export draws.

#include "voru/layout/text/line_building.hpp"

#include <imgui.h>
#include <span>

namespace voru {

// Draws the dots, dashes and rules of a line's tab leaders, with the line's top-left
// corner at `line` (screen px): dots as filled circles, the others as strokes. A leader
// without a colour of its own is drawn in the document text colour.
void draw_tab_leaders(ImDrawList& painter, std::span<const TabLeader> leaders, ImVec2 line);

}  // namespace voru
