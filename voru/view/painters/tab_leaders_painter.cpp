/*
 * Turns each tab leader into marks measured from the line's corner, shifts them by that corner and
 * draws a leader's dots before its strokes.
 */
#include "voru/view/painters/tab_leaders_painter.hpp"

#include "platform/galley_painter.hpp"
#include "voru/layout/paint/text/tab_leader_marks.hpp"
#include "voru/view/painters/page_colours.hpp"

namespace voru {

void draw_tab_leaders(ImDrawList& painter, std::span<const TabLeader> leaders, ImVec2 line) {
    for (const TabLeader& leader : leaders) {
        const LeaderMarks marks = tab_leader_marks(leader);
        // The placeholder marks a missing colour, so it is swapped for the page text colour before
        // conversion rather than drawn as it stands.
        const ImU32 colour =
            platform::straight_colour(leader.colour == platform::kPlaceholderColour ? kPageTextColour : leader.colour);
        for (const LeaderDot& dot : marks.dots)
            painter.AddCircleFilled({line.x + dot.x, line.y + dot.y}, dot.radius, colour);
        for (const LeaderStroke& stroke : marks.strokes)
            painter.AddLine({line.x + stroke.x1, line.y + stroke.y}, {line.x + stroke.x2, line.y + stroke.y}, colour,
                            stroke.width);
    }
}

}  // namespace voru
