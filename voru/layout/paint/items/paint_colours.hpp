#pragma once
// Layout colours (premultiplied RGBA) turned into the opaque RGB of paint items.

#include "platform/text_format.hpp"

#include <cstdint>

namespace voru {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The colour as it shows on a white page: the premultiplication undone, then laid over
// white. Opaque colours stay as they are; a fully transparent one becomes white.
Rgb opaque_rgb(platform::Rgba colour);

// The RGB of a text, leader or border colour, its alpha dropped; the placeholder colour,
// which stands for the default text colour, becomes the document text colour
// (15, 23, 42).
Rgb export_rgb(platform::Rgba colour);

}  // namespace voru
