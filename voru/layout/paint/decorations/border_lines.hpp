#pragma once
// What every decoration painter shares: reading a colour attribute and drawing one side
// of a border in its style.

#include "docx/sections/page_borders.hpp"
#include "platform/text_format.hpp"
#include "voru/layout/paint/items/page_shapes.hpp"
#include "voru/layout/session/view_flags.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace voru {

// A colour attribute of the document ("FF0000", "#ff0000"): every leading "#" removed,
// then exactly six hexadecimal digits, of which a leading "+" may take the place of the
// first. None for "auto" and anything else.
std::optional<platform::Rgba> decor_hex_to_colour(std::string_view text);

// One side of a border as it is drawn.
struct BorderLook {
    std::uint32_t size = 0;  // eighths of a point
    docx::BorderStyle style = docx::BorderStyle::Single;
    platform::Rgba colour{0, 0, 0, 255};
};

// Appends the lines of one border side from (x1, y1) to (x2, y2), in view pixels. The
// width is the border's size at the view's zoom, never under a quarter point. Double,
// triple and thin-thick styles give a second line 2 x width further along the normal
// (nx, ny), the unit vector into the bordered area; dotted, dashed and dot-dash styles
// give a dashed line.
void push_border_line(PageShapes& shapes, const ViewFlags& view, float x1, float y1, float x2, float y2,
                      const BorderLook& border, float nx, float ny);

}  // namespace voru
