#pragma once
// A short sample of a border line style, as the border lists show it beside each
// style: only the look of the style at a small size, across a rect and centred
// vertically. The page itself draws borders through the layout's border lines.

#include <cstdint>
#include <imgui.h>
#include <vector>

namespace voru {

struct PreviewSegment {
    float x0 = 0, x1 = 0, y = 0;
    float width = 0;
};

// What a sample is made of, in screen pixels.
struct BorderStylePreview {
    std::vector<PreviewSegment> segments;
    std::vector<ImVec2> dots;  // filled circles of `dot_radius`
    float dot_radius = 0;
    std::vector<ImVec2> wave;  // an open polyline of width `wave_width`
    float wave_width = 0;
};

// The sample of the style `style` (docx::BorderStyle's codes; another code is drawn as
// single) of line width `width` across `min`-`max`. The pixel offsets between the lines
// of double, triple and thin-thick and the wave's shape do not scale with the width.
BorderStylePreview border_style_preview(ImVec2 min, ImVec2 max, std::uint8_t style, float width);

void paint_border_style_preview(ImDrawList& painter, ImVec2 min, ImVec2 max, std::uint8_t style, float width,
                                ImU32 colour);

}  // namespace voru
