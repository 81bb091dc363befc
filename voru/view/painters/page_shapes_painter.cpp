/*
 * Draws a list of page shapes by handing each one to the branch for its kind, so later shapes
 * cover earlier ones. Layout colours are premultiplied while ImGui blends straight alpha, so fills
 * and lines convert theirs first. The clip pushed for a galley shape is popped before the next
 * shape, so none inherits it.
 */
#include "voru/view/painters/page_shapes_painter.hpp"

#include "platform/galley_painter.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace voru {

namespace {

constexpr platform::Rgba kDocumentText{15, 23, 42, 255};
constexpr platform::Rgba kBlack{0, 0, 0, 255};

void dashed_line(ImDrawList& draw_list, const ShapeLine& line, ImU32 colour) {
    const float dx = line.x2 - line.x1;
    const float dy = line.y2 - line.y1;
    const float length = std::hypot(dx, dy);
    const float dash = 3 * line.width;
    // A zero or broken dash length would never get along the line.
    if (!(dash > 0) || !std::isfinite(dash) || !std::isfinite(length) || length == 0) return;
    const float ux = dx / length;
    const float uy = dy / length;
    // Each start is computed from n rather than added up, so rounding errors do not build up along
    // a long line. Width 2 gives dashes of 6: on a length of 20 they run 0-6 and 12-18, and the
    // next start, 24, ends the loop.
    for (double n = 0;; n += 1) {
        const float from = static_cast<float>(n * 2 * dash);
        if (from >= length) break;
        const float to = std::min(from + dash, length);
        draw_list.AddLine({line.x1 + ux * from, line.y1 + uy * from}, {line.x1 + ux * to, line.y1 + uy * to}, colour,
                          line.width);
    }
}

// An edge of the shape's clip, or the painter's where the shape gives no number.
float edge(float shape, float painter) { return std::isnan(shape) ? painter : shape; }

}  // namespace

void paint_page_shapes(platform::TextSystem& text, ImDrawList& draw_list, std::span<const PageShape> shapes) {
    for (const PageShape& shape : shapes) {
        std::visit(
            [&](const auto& s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, ShapeRect>) {
                    draw_list.AddRectFilled({s.left, s.top}, {s.right, s.bottom}, platform::straight_colour(s.fill));
                } else if constexpr (std::is_same_v<S, ShapeLine>) {
                    const ImU32 colour = platform::straight_colour(s.colour);
                    if (s.dashed)
                        dashed_line(draw_list, s, colour);
                    else
                        draw_list.AddLine({s.x1, s.y1}, {s.x2, s.y2}, colour, s.width);
                } else if constexpr (std::is_same_v<S, ShapeRotatedText>) {
                    // Leaves the visitor only; the shapes after this one are still painted.
                    if (!s.galley) return;
                    const platform::Size size = s.galley->size();
                    // The galley turns about its own centre, which lands on the shape's.
                    platform::paint_galley(text, draw_list, *s.galley,
                                           {s.centre_x - size.width / 2, s.centre_y - size.height / 2}, s.colour,
                                           s.angle);
                } else if constexpr (std::is_same_v<S, ShapeGalley>) {
                    if (!s.galley) return;
                    const ImVec2 min = draw_list.GetClipRectMin();
                    const ImVec2 max = draw_list.GetClipRectMax();
                    // The shape's clip is narrowed to the painter's: with the painter at 0 to 800
                    // across, a left edge of 100 and a NaN right edge give 100 to 800.
                    const ImVec2 clip_min{std::max(min.x, edge(s.clip_left, min.x)),
                                          std::max(min.y, edge(s.clip_top, min.y))};
                    const ImVec2 clip_max{std::min(max.x, edge(s.clip_right, max.x)),
                                          std::min(max.y, edge(s.clip_bottom, max.y))};
                    if (!(clip_min.x < clip_max.x && clip_min.y < clip_max.y)) return;
                    // The rectangle is already intersected with the current clip, so ImGui is told
                    // not to do it again.
                    draw_list.PushClipRect(clip_min, clip_max, false);
                    platform::paint_galley(text, draw_list, *s.galley, {s.x, s.y}, kDocumentText);
                    draw_list.PopClipRect();
                } else {
                    // A kind not named above lands here and must have a galley, a right edge and a
                    // top. A right edge of 500 and a width of 120 put the text at 380.
                    if (!s.galley) return;
                    platform::paint_galley(text, draw_list, *s.galley, {s.right - s.galley->size().width, s.top},
                                           kBlack);
                }
            },
            shape.kind);
    }
}

}  // namespace voru
