/*
 * Builds a tab stop's symbol from a stem at x, with a foot or a dot that tells the kinds apart.
 */
#include "voru/view/ruler/tab_marker.hpp"

namespace voru {

namespace {

constexpr float kStroke = 1.6F;
constexpr float kDotRadius = 1.2F;

}  // namespace

void paint_tab_marker(ImDrawList& painter, float x, float y, docx::TabAlignment kind, ImU32 colour) {
    const auto stroke = [&](float x0, float y0, float x1, float y1) {
        painter.AddLine({x0, y0}, {x1, y1}, colour, kStroke);
    };
    // A bar tab is a lone stem, 10 px long against 8, so it returns before the foot is drawn.
    if (kind == docx::TabAlignment::Bar) {
        stroke(x, y - 6, x, y + 4);
        return;
    }
    stroke(x, y - 5, x, y + 3);
    switch (kind) {
        case docx::TabAlignment::Left: stroke(x, y + 3, x + 6, y + 3); break;
        case docx::TabAlignment::Right: stroke(x - 6, y + 3, x, y + 3); break;
        // Falls through because the decimal symbol is the centred foot with a dot added.
        case docx::TabAlignment::Decimal: painter.AddCircleFilled({x + 3, y - 1}, kDotRadius, colour); [[fallthrough]];
        default: stroke(x - 4, y + 3, x + 4, y + 3); break;
    }
}

}  // namespace voru
