#pragma once
// The selection highlight of one paragraph painted on the screen.

#include "voru/layout/text/line_building.hpp"

#include <cstddef>
#include <imgui.h>
#include <span>

namespace voru {

// Paints the highlight of characters [start, end) of a paragraph whose lines are
// `lines` and whose origin is `origin` in view px: filled, opaque, square rectangles.
// `continues`: the selection goes on past this paragraph.
void selection_rects_in_paragraph(ImDrawList& draw_list, ImVec2 origin, std::span<const LineLayout> lines,
                                  std::size_t start, std::size_t end, bool continues);

}  // namespace voru
