#pragma once
// SVG 1.1 path data flattened into polylines: move-to, line-to (with H and V), cubic and
// quadratic curves (with their smooth forms), elliptical arcs and close-path, absolute and
// relative, with implicit repetition of the last command.

#include "ui/icons/icon_layers.hpp"

#include <span>
#include <string_view>

namespace ui {

// The greatest distance, in box units, between a curve and the polyline that replaces it.
inline constexpr double kFlatteningTolerance = 0.05;

struct IconSlot {
    std::string_view path;
    IconRole role = IconRole::Line;
};

// One layer for each slot with a non-empty text, in slot order. Text that does not follow
// the grammar gives its layer no subpaths; the other slots are not affected.
std::vector<IconLayer> parse_svg_path(std::span<const IconSlot> slots);

}  // namespace ui
