/*
 * Turns raw view flags into values that layout can use, replacing unusable numbers, and derives
 * the flags for printing.
 */
#include "voru/layout/session/view_flags.hpp"

#include <algorithm>
#include <cmath>

namespace voru {

float clamped_zoom(const ViewFlags& view) {
    // NaN is caught first because std::clamp would hand it back unchanged.
    return std::isnan(view.zoom) ? 1.0F : std::clamp(view.zoom, kMinZoom, kMaxZoom);
}

float px_per_point(const ViewFlags& view) { return clamped_zoom(view) * kPxPerPoint; }

float line_height_factor(const ViewFlags& view) {
    const float factor = view.line_height_factor;
    return std::isfinite(factor) && factor > 0.0F ? factor : kLineHeightFactor;
}

ViewFlags print_view_flags(const ViewFlags& view, MarkupMode markup) {
    // Copying first carries over the fields not reset below.
    ViewFlags print = view;
    print.markup_mode = markup;
    print.formatting_marks = false;
    print.merge_field_shading = false;
    print.text_spacing = false;
    print.dark_page = false;
    print.zoom = 1.0F;
    print.geometry_mode = PageGeometryMode::Document;
    return print;
}

}  // namespace voru
