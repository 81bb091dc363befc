#pragma once
// The rectangle shown while the user moves a picture or pulls one of its resize handles,
// in view pixels.

#include "voru/layout/text/line_building.hpp"

#include <cstdint>
#include <optional>

namespace voru {

// The smallest width or height a resize leaves, px.
inline constexpr float kMinPictureSide = 8.0F;

// Resize handles: the corners clockwise from the top left, then the middles of the
// sides clockwise from the top.
enum class PictureHandle : std::uint8_t {
    TopLeft = 0,
    TopRight = 1,
    BottomRight = 2,
    BottomLeft = 3,
    Top = 4,
    Right = 5,
    Bottom = 6,
    Left = 7,
};

struct PictureDrag {
    FloatRect start_rect;  // the picture's rectangle when the drag began
    std::optional<PictureHandle> handle;  // none: the picture is moved
    float start_x = 0;  // the pointer when the drag began
    float start_y = 0;
    float x = 0;  // the pointer now
    float y = 0;
};

// Moving shifts the rectangle with the pointer. A corner keeps the start rectangle's
// aspect ratio, following the larger relative move, and keeps the opposite corner in
// place; a side moves that edge alone. Resizing never goes below kMinPictureSide; a
// start rectangle without width or height resizes freely.
FloatRect picture_drag_rect(const PictureDrag& drag);

}  // namespace voru
