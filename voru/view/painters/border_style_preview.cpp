/*
 * Builds the sample of a border style as plain geometry and then strokes it, so the shape can be
 * had without a draw list. A style fills one of three lists: line segments, dots or the points of
 * a wave. The painter goes through all three, and the empty ones draw nothing.
 */
#include "voru/view/painters/border_style_preview.hpp"

#include "docx/sections/page_borders.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace voru {

namespace {

using docx::BorderStyle;

// A line at `y` from `a` to `b` cut by a repeating pattern of dash and gap lengths,
// starting with a dash at `a`. Nothing when the pattern has no length, so that a zero
// width cannot stall the loop.
void dashed(std::vector<PreviewSegment>& out, float a, float b, float y, float width, std::span<const float> pattern) {
    float period = 0;
    for (const float length : pattern) period += length;
    if (!(period > 0) || !std::isfinite(period)) return;
    float x = a;
    // Even entries are dashes and odd ones gaps, so a pattern needs an even length to keep that
    // order when it wraps. With 5 and 3 from 0 to 20 the dashes are 0-5, 8-13 and 16-20, the last
    // one cut at the end.
    for (std::size_t i = 0; x < b; i = (i + 1) % pattern.size()) {
        if (i % 2 == 0) out.push_back({x, std::min(x + pattern[i], b), y, width});
        x += pattern[i];
    }
}

}  // namespace

BorderStylePreview border_style_preview(ImVec2 min, ImVec2 max, std::uint8_t style, float w) {
    const float a = min.x;
    const float b = max.x;
    const float m = (min.y + max.y) / 2;
    BorderStylePreview preview;
    auto& lines = preview.segments;
    switch (static_cast<BorderStyle>(style)) {
        case BorderStyle::Double:
            // The centres stay 4 px apart while the strokes grow, so at width 5 each stroke is 4
            // px and the two lines touch.
            lines.push_back({a, b, m - 2, 0.8F * w});
            lines.push_back({a, b, m + 2, 0.8F * w});
            break;
        case BorderStyle::Dotted: {
            const float step = 3 * w;
            preview.dot_radius = 0.7F * w;
            if (!(step > 0) || !std::isfinite(step)) break;
            // Dots stand on whole multiples of the step from the left edge: over 10 px at width 1
            // they are at 0, 3, 6 and 9.
            for (float k = 0; k * step < b - a; ++k) preview.dots.push_back({a + k * step, m});
            break;
        }
        case BorderStyle::Dashed: {
            const std::array<float, 2> pattern{5 * w, 3 * w};
            dashed(lines, a, b, m, w, pattern);
            break;
        }
        case BorderStyle::DotDash: {
            const std::array<float, 4> pattern{6 * w, 3 * w, 1.5F * w, 3 * w};
            dashed(lines, a, b, m, w, pattern);
            break;
        }
        case BorderStyle::Triple:
            for (const float offset : {-3.0F, 0.0F, 3.0F}) lines.push_back({a, b, m + offset, 0.6F * w});
            break;
        case BorderStyle::ThinThickSmallGap:
            lines.push_back({a, b, m - 2.5F, 0.6F * w});
            lines.push_back({a, b, m + 1.5F, 1.8F * w});
            break;
        case BorderStyle::Wave: {
            if (!(w > 0)) break;
            preview.wave_width = w;
            // One point every 2 px: a 41 px wide rect gives n = 20, so 21 points from 0 to 40.
            const auto n = static_cast<long>(std::trunc(b - a)) / 2;
            for (long k = 0; k <= n; ++k) {
                const float x = 2 * static_cast<float>(k);
                preview.wave.push_back({a + x, m + 2.5F * std::sin(x / 3)});
            }
            break;
        }
        case BorderStyle::Single:
        default: lines.push_back({a, b, m, w}); break;
    }
    return preview;
}

void paint_border_style_preview(ImDrawList& painter, ImVec2 min, ImVec2 max, std::uint8_t style, float width,
                                ImU32 colour) {
    const BorderStylePreview preview = border_style_preview(min, max, style, width);
    for (const PreviewSegment& line : preview.segments) painter.AddLine({line.x0, line.y}, {line.x1, line.y}, colour, line.width);
    for (const ImVec2& dot : preview.dots) painter.AddCircleFilled(dot, preview.dot_radius, colour);
    if (!preview.wave.empty())
        painter.AddPolyline(preview.wave.data(), static_cast<int>(preview.wave.size()), colour, ImDrawFlags_None,
                            preview.wave_width);
}

}  // namespace voru
