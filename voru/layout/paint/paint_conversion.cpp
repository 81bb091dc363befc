/*
 * Converts page shapes in view pixels into paint items in points, keeping their order so that
 * later shapes still cover earlier ones. Positions lose the page's origin and are divided by the
 * zoom factor, while lengths are only divided.
 */
#include "voru/layout/paint/paint_conversion.hpp"

#include "voru/layout/paint/items/paint_colours.hpp"

#include <memory>
#include <type_traits>

namespace voru {

namespace {

// Where a rotated text's baseline sits below its centre, and a right-aligned text's
// below its top, as fractions of the font size.
constexpr float kRotatedBaseline = 0.35F;
constexpr float kTextBaseline = 0.8F;

}  // namespace

std::vector<PaintItem> shapes_to_paint_items(const LayoutSession& session, std::span<const PageShape> shapes,
                                             ViewPoint origin) {
    const float f = px_per_point(session.view);
    // With f = 4/3 and the page's left edge at 100, a pixel position of 196 becomes 72 pt.
    const auto px = [&](float x) { return (x - origin.x) / f; };
    const auto py = [&](float y) { return (y - origin.y) / f; };
    const auto width_of = [](const std::shared_ptr<const platform::Galley>& galley) {
        // Without a galley the width counts as 0, so rotated text starts at its centre and
        // right-aligned text at its right edge.
        return galley ? galley->size().width : 0.0F;
    };
    std::vector<PaintItem> items;
    items.reserve(shapes.size());
    for (const PageShape& shape : shapes) {
        std::visit(
            [&](const auto& s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, ShapeRect>) {
                    const Rgb c = opaque_rgb(s.fill);
                    items.push_back({PaintRect{px(s.left), py(s.top), (s.right - s.left) / f, (s.bottom - s.top) / f,
                                               c.r, c.g, c.b}});
                } else if constexpr (std::is_same_v<S, ShapeLine>) {
                    const Rgb c = opaque_rgb(s.colour);
                    items.push_back(
                        {PaintLine{px(s.x1), py(s.y1), px(s.x2), py(s.y2), s.width / f, c.r, c.g, c.b, s.dashed}});
                } else if constexpr (std::is_same_v<S, ShapeRotatedText>) {
                    const Rgb c = opaque_rgb(s.colour);
                    const float cx = px(s.centre_x);
                    const float cy = py(s.centre_y);
                    // The text is laid level around the centre and PaintRotated then turns it. The
                    // galley's width is in pixels and is divided by f, but the size is in points
                    // already: at size 40 the baseline lies 14 pt below the centre.
                    auto text = std::make_shared<const PaintItem>(
                        PaintItem{PaintText{s.text, cx - width_of(s.galley) / (2 * f), cy + kRotatedBaseline * s.size,
                                            s.size, false, false, 0, c.r, c.g, c.b}});
                    items.push_back({PaintRotated{std::move(text), cx, cy, s.angle}});
                } else if constexpr (std::is_same_v<S, ShapeGalley>) {
                    if (s.galley) galley_to_paint_items(items, session, *s.galley, {s.x, s.y}, origin);
                } else {
                    // Paint text starts at its left end, so the start is found by taking the width
                    // off the right edge. At size 10 the baseline is 8 pt below the top.
                    items.push_back({PaintText{s.text, px(s.right) - width_of(s.galley) / f,
                                               py(s.top) + kTextBaseline * s.size, s.size, false, false, 0, 0, 0, 0}});
                }
            },
            shape.kind);
    }
    return items;
}

}  // namespace voru
