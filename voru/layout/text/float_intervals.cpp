/*
 * Finds the widest free stretch for a line beside floats. Each attempt gathers the spans covered
 * at the line's height and sweeps them from left to right; if no gap is wide enough, the line
 * moves down and tries again. The returned y may therefore be lower than the one asked for.
 */
#include "voru/layout/text/line_building.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace voru {

namespace {

constexpr int kMaxAttempts = 64;
// The narrowest stretch a line goes into beside floats, in px whatever the zoom.
constexpr float kMinGap = 36.0F;

bool finite(const FloatRect& rect) {
    return std::isfinite(rect.x0) && std::isfinite(rect.y0) && std::isfinite(rect.x1) && std::isfinite(rect.y1);
}

}  // namespace

FreeInterval float_free_intervals(std::span<const FloatRect> floats, float y, float height, float width) {
    if (floats.empty()) return {0, width, y};
    std::vector<std::pair<float, float>> covered;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        covered.clear();
        float lowest_bottom = 0;
        bool overlaps = false;
        for (const FloatRect& rect : floats) {
            if (!finite(rect) || !(y + height > rect.y0 && y < rect.y1)) continue;
            lowest_bottom = overlaps ? std::min(lowest_bottom, rect.y1) : rect.y1;
            overlaps = true;
            const float left = std::max(rect.x0, 0.0F);
            const float right = std::min(rect.x1, width);
            if (left < right) covered.emplace_back(left, right);
        }
        if (!overlaps) return {0, width, y};
        std::ranges::sort(covered, {}, &std::pair<float, float>::first);
        // An empty span at the right edge makes the sweep measure the last gap too: with width 300
        // and a float from 100 to 180, it finds 100, then 120 starting at 180.
        covered.emplace_back(width, width);
        float reached = 0;
        float best_start = 0;
        float best_width = 0;
        for (const auto& [left, right] : covered) {
            if (left - reached > best_width) {
                best_start = reached;
                best_width = left - reached;
            }
            reached = std::max(reached, right);
        }
        if (best_width >= std::min(width, kMinGap)) return {best_start, best_width, y};
        // Goes to the nearest bottom among the overlapping floats, at least 1 px down so that each
        // attempt advances.
        y = std::max(y + 1.0F, lowest_bottom);
    }
    return {0, width, y};
}

}  // namespace voru
