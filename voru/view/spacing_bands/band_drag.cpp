/*
 * Turns the pointer's travel into a space or line spacing value, rounded to a step and kept within
 * limits.
 */
#include "voru/view/spacing_bands/band_drag.hpp"

#include <algorithm>
#include <cmath>

namespace voru {

namespace {

constexpr float kMostSpace = 1584;  // points
constexpr float kShiftStep = 6;
constexpr float kPointsPerHalfLine = 14;
constexpr float kLineStep = 0.05F;
constexpr float kLeastLines = 0.5F;
constexpr float kMostLines = 10;

}  // namespace

float dragged_band_value(SpacingBand kind, float start_value, float dy, float scale, bool shift) {
    if (kind == SpacingBand::LineSpacing) {
        // At 4/3 px per point, 28 px down are 21 pt and add 0.75 lines.
        const float lines = start_value + dy / (scale * kPointsPerHalfLine) * 0.5F;
        return std::clamp(std::round(lines / kLineStep) * kLineStep, kLeastLines, kMostLines);
    }
    const float step = shift ? kShiftStep : 1;
    const float travel = kind == SpacingBand::Before ? -dy / scale : dy / scale;
    // The sum is rounded, not the travel: 10 pt plus 1 with Shift gives round(11 / 6) * 6 = 12.
    return std::clamp(std::round((start_value + travel) / step) * step, 0.0F, kMostSpace);
}

}  // namespace voru
