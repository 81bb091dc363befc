/*
 * Turns view settings, page sizes and placed frames into the numbers the page view works with,
 * keeping no state of its own. write_view_flags() settles the zoom and the pages across;
 * pages_shown_across() and place_page_row() take those flags to size a row and centre it.
 * zoom_anchor() and anchored_point() are two halves of one step, the first asked with the frames
 * before a zoom and the second with those after it.
 */
#include "voru/view/page_view_geometry.hpp"

#include "docx/xml/numbers.hpp"
#include "voru/editor/pages/section_commands.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace voru {

namespace {

// A gesture this close to 1 is the hand resting, not a zoom.
constexpr float kGestureDeadZone = 0.001F;
// The page size a fit request works with: points at 96 px per inch.
constexpr float kFitPxPerPoint = 96.0F / 72.0F;

// std::clamp lets NaN through, since its comparisons with NaN are false, so a value passes here
// before it is clamped. Infinity becomes the fallback too, not the upper limit.
float finite_or(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// The widest page of the sections in px.
float widest_page_px(std::span<const docx::PageSetup> setups, const ViewFlags& view) {
    const float s = px_per_point(view);
    float widest = 0;
    for (const docx::PageSetup& setup : setups) widest = std::max(widest, setup.width * s);
    return widest;
}

}  // namespace

float zoom_after_gesture(float zoom, float factor) {
    // A factor of 1.0005 returns the zoom as it came, even one outside the gesture's range; 1.6 at
    // zoom 2 gives 3.2, cut to 3.
    if (!std::isfinite(factor) || std::fabs(factor - 1) <= kGestureDeadZone) return zoom;
    return std::clamp(finite_or(zoom * factor, 1), kMinGestureZoom, kMaxGestureZoom);
}

// Measures the page at zoom 1, so room divided by page is the zoom itself. A 612 x 792 pt page is
// 816 x 1056 px; a 1000 x 800 view leaves 952 x 752, so before the clamp WholePage gives
// min(1.167, 0.712), rounded to 0.71, and PageWidth 1.16. A page of zero width and height divides
// by zero and ends at 1.
float fitted_zoom(FitRequest request, const docx::PageSetup& setup, float width, float height) {
    const float page_w = setup.width * kFitPxPerPoint;
    const float page_h = setup.height * kFitPxPerPoint;
    const float room_w = width - kPageViewMargin;
    const float room_h = height - kPageViewMargin;
    float z = 1;
    switch (request) {
        case FitRequest::WholePage:
            z = std::min(room_w / page_w, room_h / page_h);
            break;
        case FitRequest::PageWidth:
            z = room_w / page_w;
            break;
        case FitRequest::TwoPages:
            z = std::min(room_w / (2 * page_w + kPageGap), room_h / page_h);
            break;
    }
    // Rounded down, so that the fitted page never overflows the view.
    return std::clamp(finite_or(std::floor(z * 100) / 100, 1), kMinZoom, kMaxFitZoom);
}

float fitted_zoom_at_caret(const Editor& editor, FitRequest request, float width, float height) {
    return fitted_zoom(request, docx::PageSetup::from_sect_pr(section_properties_at_caret(editor)), width, height);
}

void write_view_flags(ViewFlags& view, const ViewSettings& settings, float clip_width) {
    view.zoom = std::clamp(finite_or(settings.zoom, 1), kMinZoom, kMaxZoom);
    view.pages_across = std::max(settings.pages_across, 1U);
    view.markup_mode = settings.markup_mode;
    view.formatting_marks = settings.formatting_marks;
    view.merge_field_shading = settings.merge_field_shading;
    if (settings.reading_room) {
        view.geometry_mode = PageGeometryMode::Web;
        view.web_width = settings.reading_room->column_width;
        view.text_spacing = settings.reading_room->wide_text_spacing;
        view.dark_page = settings.reading_room->first_setting == 2;
    } else {
        switch (settings.view_mode) {
            case ViewMode::PrintLayout:
                view.geometry_mode = PageGeometryMode::Document;
                break;
            case ViewMode::WebLayout:
                view.geometry_mode = PageGeometryMode::Web;
                break;
            default:
                view.geometry_mode = PageGeometryMode::Endless;
                break;
        }
        // The width in points that fills the view, so doubling the zoom halves it. It divides by
        // the clamped view.zoom and must stay after that assignment.
        view.web_width = (clip_width - kPageViewMargin) / (view.zoom * kPxPerPoint);
        view.text_spacing = false;
        view.dark_page = settings.dark_mode;
    }
}

std::uint64_t pages_shown_across(std::span<const docx::PageSetup> setups, const ViewFlags& view, float clip_width) {
    if (view.pages_across != kSideToSidePages) return view.pages_across;
    const float widest = widest_page_px(setups, view);
    if (!(widest > 0)) return 1;
    // A row of n pages has n widths but n - 1 gaps, so one gap is added to the room before
    // dividing by width plus gap.
    const float fitting = std::floor((clip_width - kPageViewMargin + kPageGap) / (widest + kPageGap));
    return std::max<std::uint64_t>(docx::round_to_uint32(fitting), 1);
}

PagePlacement place_page_row(std::span<const docx::PageSetup> setups, std::size_t blocks, const ViewFlags& view,
                             float area_left, float area_top, float clip_width) {
    PagePlacement placement;
    placement.widest_page = widest_page_px(setups, view);
    // Fewer blocks than pages across make a narrower row: two blocks at four across are centred as
    // two columns, and no blocks count as one.
    const auto columns =
        static_cast<float>(std::min<std::uint64_t>(std::max<std::size_t>(blocks, 1), view.pages_across));
    const float row = (columns - 1) * kPageGap + columns * placement.widest_page + kPageViewMargin;
    // A row wider than the view is centred on its own width, so its left end is not cut off: a
    // 1048 px row in an 800 px view has its centre at 524 and its pages start 24 px in.
    placement.centre_x = area_left + std::max(clip_width, row) / 2;
    placement.top_y = area_top + kPageViewTopGap;
    return placement;
}

std::optional<ZoomAnchor> zoom_anchor(std::span<const PageFrame> frames, float x, float y) {
    if (frames.empty()) return std::nullopt;
    auto found = std::ranges::find_if(frames, [x, y](const PageFrame& frame) {
        const PageRect& page = frame.page_rect;
        return page.left <= x && x <= page.right && page.top <= y && y <= page.bottom;
    });
    // Off the pages the chosen frame need not contain the point, so the fractions can fall below 0
    // or above 1.
    if (found == frames.end())
        found = std::ranges::find_if(frames, [y](const PageFrame& frame) { return frame.page_rect.bottom >= y; });
    const std::size_t index = found == frames.end() ? frames.size() - 1 : std::size_t(found - frames.begin());
    const PageRect& page = frames[index].page_rect;
    const float width = page.right - page.left;
    const float height = page.bottom - page.top;
    if (!(width > 0) || !(height > 0)) return std::nullopt;
    return ZoomAnchor{index, (x - page.left) / width, (y - page.top) / height};
}

std::optional<std::pair<float, float>> anchored_point(std::span<const PageFrame> frames, const ZoomAnchor& anchor) {
    if (anchor.frame >= frames.size()) return std::nullopt;
    const PageRect& page = frames[anchor.frame].page_rect;
    return std::pair{page.left + anchor.across * (page.right - page.left),
                     page.top + anchor.down * (page.bottom - page.top)};
}

std::optional<std::size_t> jump_target_frame(std::span<const PageFrame> frames, unsigned page) {
    const unsigned wanted = std::max(page, 1U);
    unsigned seen = 0;
    // Only frames with offset 0 raise the count: with offsets 0, 30, 0 page 2 is the frame at
    // index 2.
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].column_offset == 0 && ++seen == wanted) return i;
    return std::nullopt;
}

}  // namespace voru
