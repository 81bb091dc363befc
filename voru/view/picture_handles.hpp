#pragma once
// The eight resize handles of a selected picture: where they sit on its rectangle and
// which one a point is on.

#include "voru/layout/text/line_building.hpp"
#include "voru/layout/objects/picture_drag.hpp"

#include <array>
#include <imgui.h>
#include <optional>

namespace voru {

// How far from a handle's centre a press still takes it, px.
inline constexpr float kHandleReach = 7.0F;

// The centres of the handles in PictureHandle order: the corners clockwise from the top
// left, then the middles of the sides clockwise from the top.
std::array<ImVec2, 8> picture_handle_points(const FloatRect& rect);

// The first handle, in that order, whose centre lies within kHandleReach of the point
// (the edge included); none when there is none.
std::optional<PictureHandle> picture_handle_at(const FloatRect& rect, ImVec2 point);

// The pointer shape over a handle: diagonal for the corners, vertical for the top and
// bottom, horizontal for the sides.
ImGuiMouseCursor handle_cursor(PictureHandle handle);

}  // namespace voru
