#pragma once
// An icon slot after parsing: its role and its drawing as polylines in box units, and, for
// the fill roles, the inside of those polylines ready to paint.

#include "ui/icons/icon_table.hpp"

#include <vector>

namespace ui {

struct IconPoint {
    float x = 0, y = 0;
    bool operator==(const IconPoint&) const = default;
};

struct IconSubpath {
    std::vector<IconPoint> points;
    bool closed = false;
};

// The inside of a fill layer's subpaths under the non-zero winding rule (each subpath taken
// as closed), so that a hole drawn as an inner subpath stays open.
struct IconArea {
    // Trapezoids with horizontal top and bottom sides: four corners each, top left, top
    // right, bottom right, bottom left. They tile the inside without overlapping.
    std::vector<IconPoint> trapezoids;
    // For each point of each subpath in order, the direction in which the edge of the
    // inside is smoothed: outwards, of about unit length (longer at sharp corners); zero
    // where the subpath does not bound the inside.
    std::vector<IconPoint> outward;
};

struct IconLayer {
    IconRole role = IconRole::Line;
    std::vector<IconSubpath> subpaths;
    IconArea area;  // fill roles only
};

}  // namespace ui
