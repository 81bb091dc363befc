#include "voru/layout/paint/text/tab_leader_marks.hpp"

#include <algorithm>
#include <cmath>

namespace voru {

namespace {

// The space of one character of the document face, as a fraction of its size.
constexpr float kStepFactor = 0.278F;

}  // namespace

LeaderMarks tab_leader_marks(const TabLeader& leader) {
    LeaderMarks marks;
    const float f = leader.size;
    const float step = kStepFactor * f;
    // A zero or broken step would never move along the grid.
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(leader.x0) || !std::isfinite(leader.x1)) return marks;
    const float m = leader.x0 + step / 2;
    const float e = leader.x1 - step / 2;
    // Grid positions by index rather than by repeated addition, which could stop
    // moving far from the origin.
    const double first = std::ceil(static_cast<double>(m) / step);
    const auto grid = [&](auto visit) {
        for (double n = first;; n += 1) {
            const float k = static_cast<float>(n * step);
            if (!visit(k)) break;
        }
    };
    switch (leader.kind) {
        case docx::TabLeaderKind::Dot:
        case docx::TabLeaderKind::MiddleDot: {
            const float y = leader.baseline - (leader.kind == docx::TabLeaderKind::Dot ? 0.05F : 0.3F) * f;
            const float r = std::max(0.045F * f, 0.6F);
            grid([&](float k) {
                if (k > e) return false;
                marks.dots.push_back({k, y, r});
                return true;
            });
            break;
        }
        case docx::TabLeaderKind::Hyphen: {
            const float y = leader.baseline - 0.27F * f;
            const float width = std::max(0.06F * f, 0.7F);
            grid([&](float k) {
                if (k + 0.6F * step > e) return false;
                marks.strokes.push_back({k, k + 0.6F * step, y, width});
                return true;
            });
            break;
        }
        case docx::TabLeaderKind::Underscore:
        case docx::TabLeaderKind::Heavy:
            if (m < e) {
                const float factor = leader.kind == docx::TabLeaderKind::Heavy ? 0.1F : 0.05F;
                marks.strokes.push_back({leader.x0, leader.x1, leader.baseline + 0.1F * f, std::max(factor * f, 0.7F)});
            }
            break;
        case docx::TabLeaderKind::None:
            break;
    }
    return marks;
}

}  // namespace voru
