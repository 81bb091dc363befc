#pragma once
// Where the dots, dashes and rules of a tab leader go. The screen and export painters
// both draw from these marks, so a leader looks the same on the page and in a PDF.

#include "voru/layout/text/line_building.hpp"

#include <vector>

namespace voru {

// A dot of the leader: its centre and radius (export draws it as a square of the same
// size).
struct LeaderDot {
    float x = 0, y = 0;
    float radius = 0;
};

// A horizontal stroke from x1 to x2 at y.
struct LeaderStroke {
    float x1 = 0, x2 = 0, y = 0;
    float width = 0;
};

struct LeaderMarks {
    std::vector<LeaderDot> dots;
    std::vector<LeaderStroke> strokes;
};

// The marks of one leader, in its line's frame. Dots and hyphens sit on a grid of
// 0.278 x size measured from the line's origin, so that the leaders of neighbouring
// lines line up; a leader whose size gives no usable step has no marks.
LeaderMarks tab_leader_marks(const TabLeader& leader);

}  // namespace voru
