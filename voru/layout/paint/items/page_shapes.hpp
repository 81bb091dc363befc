#pragma once
// What the page painters draw on the screen: a short list of shapes in view pixels with
// premultiplied colours. The page view paints them through ImGui (voru/view); export
// turns the same shapes into paint items (paint_conversion.hpp).

#include "platform/galley.hpp"
#include "platform/text_format.hpp"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace voru {

struct ShapeRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    platform::Rgba fill;
};

struct ShapeLine {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0;
    platform::Rgba colour;
    bool dashed = false;  // dashes and gaps of three times the width, starting with a dash
};

// Laid-out text turned by `angle` radians about its centre; the string and the size
// (points, unzoomed) let export set it again as text.
struct ShapeRotatedText {
    std::string text;
    std::shared_ptr<const platform::Galley> galley;
    float centre_x = 0, centre_y = 0;
    float angle = 0;
    platform::Rgba colour;  // for text laid out without a colour of its own
    float size = 0;
};

// Laid-out text with its top-left corner at x, y, clipped to the clip rectangle; an edge
// that is not a number leaves the painter's own edge in place.
struct ShapeGalley {
    std::shared_ptr<const platform::Galley> galley;
    float x = 0, y = 0;
    float clip_left = 0, clip_top = 0, clip_right = 0, clip_bottom = 0;
};

// Right-aligned text: it ends at `right` with its top at `top`.
struct ShapeText {
    std::string text;
    std::shared_ptr<const platform::Galley> galley;
    float right = 0;
    float top = 0;
    float size = 0;  // points, unzoomed
};

struct PageShape {
    using Rect = ShapeRect;
    using Line = ShapeLine;
    using RotatedText = ShapeRotatedText;
    using Galley = ShapeGalley;
    using Text = ShapeText;
    std::variant<Rect, Line, RotatedText, Galley, Text> kind;
};

using PageShapes = std::vector<PageShape>;

}  // namespace voru
