/*
 * Converts between the page's measurements in points and the ruler's positions in screen px.
 * ruler_frame picks the frame to stand over, ruler_geometry fixes its edges and scale, and the
 * remaining functions derive ticks, marker places, clickable areas and snapped pointer positions
 * from that geometry. Nothing here keeps state, so a geometry is valid just for the scroll
 * position and zoom it was made with.
 */
#include "voru/view/ruler/ruler_geometry.hpp"

#include "voru/editor/pages/hit_testing.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace voru {

namespace {

// How far above a frame's start the caret's top may lie and still be on it.
constexpr float kFrameSlack = 0.01F;
// Applied before scaling: margins that leave 10 pt, or less than nothing, still give a column of
// 36 pt.
constexpr float kMinColumnPoints = 36;
constexpr float kMarkerHalfWidth = 6;
constexpr float kTabHalfSide = 6;
constexpr float kRulerTabMarkerDepth = 17;
// The nudge of a Ctrl drag: 0.05 cm.
constexpr float kFineStepCentimetres = 0.05F;

}  // namespace

// Mixes units on purpose: indents stay in points, origin and width are screen px, and scale links
// the two.
RulerValues RulerGeometry::values(const docx::ParagraphProps& props) const {
    return {.left = props.indent_left,
            .right = props.indent_right,
            .first_line = props.first_line,
            .origin_x = text_left,
            .scale = scale,
            .text_width = text_right - text_left};
}

RulerGeometry ruler_geometry(const PageFrame& frame, const ViewFlags& view, float visible_top) {
    RulerGeometry g;
    g.scale = px_per_point(view);
    g.page_left = frame.page_rect.left;
    g.page_right = frame.page_rect.right;
    // The margin is in points and gets scaled; the column offset is added as it is, already in px.
    g.text_left = g.scale * frame.setup.margin_left + frame.page_rect.left + frame.column_offset;
    // A frame's own column width is taken unscaled. Otherwise a 612 pt page with 72 pt margins
    // gives 468 pt, or 624 px at 4/3 px a point.
    const float width =
        frame.column_width
            ? *frame.column_width
            : g.scale * std::max(frame.setup.width - frame.setup.margin_left - frame.setup.margin_right,
                                 kMinColumnPoints);
    g.text_right = g.text_left + width;
    g.top = visible_top;
    return g;
}

std::optional<std::size_t> ruler_frame(std::span<const PageFrame> frames, std::span<const BlockLayout> blocks,
                                       const docx::Body& body, const Place& focus, const ViewFlags& view,
                                       const RulerRect& visible) {
    if (const std::optional<FloatRect> caret = caret_rect_for_place(blocks, body, focus); caret && !frames.empty()) {
        std::size_t last = 0;
        // Finds the last frame starting at or above the caret. With starts at 0 and 700, a caret
        // at 699.995 counts as on the second, thanks to the slack. If none qualifies, the first
        // frame stands.
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i].start_y <= caret->y0 + kFrameSlack) last = i;
        const PageFrame& frame = frames[last];
        // Turns the caret's layout height into a screen height: its distance into the frame, added
        // to where that frame's content begins.
        const float y = caret->y0 - frame.start_y + frame_content_top(frame, px_per_point(view));
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i].page_rect.top <= y && y <= frames[i].page_rect.bottom) return i;
    }
    // Reached when the caret has no rectangle or its height falls on no page: takes the first page
    // showing in the view. A page that merely touches the view's edge does not count.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const PageRect& page = frames[i].page_rect;
        if (page.left < visible.x1 && page.right > visible.x0 && page.top < visible.y1 && page.bottom > visible.y0)
            return i;
    }
    return std::nullopt;
}

std::vector<RulerTick> ruler_ticks(const RulerGeometry& geometry) {
    std::vector<RulerTick> ticks;
    const float q = geometry.quarter();
    // Written this way round to catch NaN as well as zero and negatives; with a step of zero the
    // loop below might never pass the page's right edge.
    if (!(q > 0)) return ticks;
    // Index of the first quarter at or right of the page's left edge, counted from the text edge.
    // With 96 px between them and a 9.45 px quarter, 10.16 rounds down to 10, so counting starts
    // at -10.
    const auto first = static_cast<long>(-std::floor((geometry.text_left - geometry.page_left) / q));
    for (long i = first;; ++i) {
        const float x = geometry.text_left + static_cast<float>(i) * q;
        if (x > geometry.page_right) break;
        if (x < geometry.page_left + kKindButtonRoom) continue;
        RulerTick tick{.x = x};
        // Every fourth quarter carries a number, counted outward both ways: index -8 shows 2.
        // Index 0 gets a stroke, as do the halves, longer than the odd quarters. The odd test
        // compares with 0 because a negative odd index leaves -1.
        if (i != 0 && i % 4 == 0)
            tick.centimetres = static_cast<unsigned>(std::labs(i) / 4);
        else
            tick.half_length = i % 2 != 0 ? 1.5F : 3.0F;
        ticks.push_back(tick);
    }
    return ticks;
}

float indent_marker_x(const RulerGeometry& geometry, IndentMarker kind, const docx::ParagraphProps& props) {
    switch (kind) {
        // The first line's indent is relative to the left one: 36 pt left with -18 pt first line
        // puts the marker at 18 pt.
        case IndentMarker::FirstLine: return geometry.text_left + geometry.scale * (props.indent_left + props.first_line);
        case IndentMarker::Right: return geometry.text_right - geometry.scale * props.indent_right;
        case IndentMarker::Hanging:
        case IndentMarker::Left: break;
    }
    return geometry.text_left + geometry.scale * props.indent_left;
}

RulerRect indent_marker_rect(const RulerGeometry& geometry, IndentMarker kind, float x) {
    const float t = geometry.top;
    // Hanging and Left share the same x, and the first line's marker does too when its indent is
    // 0. Stacked rows that just meet keep each of them reachable.
    const auto rows = [&]() -> std::pair<float, float> {
        switch (kind) {
            case IndentMarker::FirstLine: return {t, t + 10};
            case IndentMarker::Left: return {t + 18, t + kRulerHeight};
            case IndentMarker::Hanging:
            case IndentMarker::Right: break;
        }
        return {t + 10, t + 18};
    }();
    return {x - kMarkerHalfWidth, rows.first, x + kMarkerHalfWidth, rows.second};
}

float tab_stop_x(const RulerGeometry& geometry, const docx::TabStop& stop) {
    return geometry.text_left + geometry.scale * stop.position;
}

RulerRect tab_stop_rect(const RulerGeometry& geometry, float x) {
    const float y = geometry.top + kRulerTabMarkerDepth;
    return {x - kTabHalfSide, y - kTabHalfSide, x + kTabHalfSide, y + kTabHalfSide};
}

// Rounds to the nearest quarter and returns points, ready to store. At 4/3 px a point, a click 30
// px into the column snaps to 28.35 px, which is 21.26 pt. The quarter must not be zero.
float clicked_tab_position(const RulerGeometry& geometry, float pointer_x) {
    const float q = geometry.quarter();
    return std::round((pointer_x - geometry.text_left) / q) * q / geometry.scale;
}

// Snaps relative to the text edge, then holds the result on the page, so at the page's edges it
// may lie off the grid. With 37.8 px to a centimetre, 30 px snaps to 28.35, or to 30.24 when fine.
float dragged_x(const RulerGeometry& geometry, float pointer_x, bool fine) {
    const float step = fine ? geometry.centimetre() * kFineStepCentimetres : geometry.quarter();
    const float x = geometry.text_left + std::round((pointer_x - geometry.text_left) / step) * step;
    return std::clamp(x, geometry.page_left, geometry.page_right);
}

}  // namespace voru
