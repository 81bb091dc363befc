/*
 * Computes a picture's rectangle during a drag from the start rectangle and the pointer's total
 * movement, so no rounding builds up between pointer events. Without a handle the rectangle moves;
 * side handles shift one edge, and corner handles go through corner_drag with signs that say which
 * way is outward.
 */
#include "voru/layout/objects/picture_drag.hpp"

#include <algorithm>
#include <cmath>

namespace voru {
namespace {

FloatRect corner_drag(FloatRect r, float sx, float sy, float dx, float dy) {
    const float w = r.x1 - r.x0;
    const float h = r.y1 - r.y0;
    float width = 0;
    float height = 0;
    if (w > 0 && h > 0) {
        const float ratio = w / std::max(h, 1.0F);
        // The larger relative move leads. Pulling the bottom right corner of a 200 by 100 picture
        // by 10 and 20 compares 4000 with 1000, so height leads and the result is 240 by 120.
        width = std::abs(dy * sy) * w > std::abs(dx * sx) * h ? (h + dy * sy) * ratio : w + dx * sx;
        width = std::max(width, kMinPictureSide);
        height = std::max(width / ratio, kMinPictureSide);
    } else {
        // No aspect ratio to keep: a zero side would make it infinite.
        width = std::max(w + dx * sx, kMinPictureSide);
        height = std::max(h + dy * sy, kMinPictureSide);
    }
    // The corner opposite the pulled one stays put, so the new size is applied from there.
    if (sx < 0) {
        r.x0 = r.x1 - width;
    } else {
        r.x1 = r.x0 + width;
    }
    if (sy < 0) {
        r.y0 = r.y1 - height;
    } else {
        r.y1 = r.y0 + height;
    }
    return r;
}

}  // namespace

FloatRect picture_drag_rect(const PictureDrag& drag) {
    const float dx = drag.x - drag.start_x;
    const float dy = drag.y - drag.start_y;
    FloatRect r = drag.start_rect;
    if (!drag.handle) return {r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy};
    switch (*drag.handle) {
        case PictureHandle::TopLeft:
            return corner_drag(r, -1, -1, dx, dy);
        case PictureHandle::TopRight:
            return corner_drag(r, 1, -1, dx, dy);
        case PictureHandle::BottomRight:
            return corner_drag(r, 1, 1, dx, dy);
        case PictureHandle::BottomLeft:
            return corner_drag(r, -1, 1, dx, dy);
        case PictureHandle::Top:
            // The limit stops the edge short of the opposite one, so the rectangle cannot turn
            // over.
            r.y0 = std::min(r.y0 + dy, r.y1 - kMinPictureSide);
            break;
        case PictureHandle::Right:
            r.x1 = std::max(r.x1 + dx, r.x0 + kMinPictureSide);
            break;
        case PictureHandle::Bottom:
            r.y1 = std::max(r.y1 + dy, r.y0 + kMinPictureSide);
            break;
        case PictureHandle::Left:
            r.x0 = std::min(r.x0 + dx, r.x1 - kMinPictureSide);
            break;
    }
    return r;
}

}  // namespace voru
