/*
 * Places eight handles on a picture's rectangle, finds the one under a point and picks its pointer
 * shape. The array's order is what links a position to its PictureHandle value, so the two must
 * change together.
 */
#include "voru/view/picture_handles.hpp"

namespace voru {

std::array<ImVec2, 8> picture_handle_points(const FloatRect& rect) {
    const float mid_x = (rect.x0 + rect.x1) / 2;
    const float mid_y = (rect.y0 + rect.y1) / 2;
    return {ImVec2(rect.x0, rect.y0), ImVec2(rect.x1, rect.y0), ImVec2(rect.x1, rect.y1), ImVec2(rect.x0, rect.y1),
            ImVec2(mid_x, rect.y0),   ImVec2(rect.x1, mid_y),   ImVec2(mid_x, rect.y1),   ImVec2(rect.x0, mid_y)};
}

std::optional<PictureHandle> picture_handle_at(const FloatRect& rect, ImVec2 point) {
    const std::array<ImVec2, 8> points = picture_handle_points(rect);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float dx = point.x - points[i].x;
        const float dy = point.y - points[i].y;
        // Squared distances save a square root. On a picture 10 px wide, a point on the top middle
        // is 5 px from the top left corner, and 25 is within 49, so the corner wins because it is
        // tested first.
        if (dx * dx + dy * dy <= kHandleReach * kHandleReach) return static_cast<PictureHandle>(i);
    }
    return std::nullopt;
}

ImGuiMouseCursor handle_cursor(PictureHandle handle) {
    switch (handle) {
        case PictureHandle::TopLeft:
        case PictureHandle::BottomRight:
            return ImGuiMouseCursor_ResizeNWSE;
        case PictureHandle::TopRight:
        case PictureHandle::BottomLeft:
            return ImGuiMouseCursor_ResizeNESW;
        case PictureHandle::Top:
        case PictureHandle::Bottom:
            return ImGuiMouseCursor_ResizeNS;
        case PictureHandle::Left:
        case PictureHandle::Right:
            return ImGuiMouseCursor_ResizeEW;
    }
    // Reached only by a value that matches none of the cases.
    return ImGuiMouseCursor_Arrow;
}

}  // namespace voru
