#pragma once
// The arithmetic of the page view: zoom gestures and fit requests, the view flags it
// writes every frame from the editor's view settings, where the row of pages goes and
// which frame a jump to a page scrolls to.

#include "docx/sections/page_setup.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/session/view_flags.hpp"
#include "voru/view/view_settings.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace voru {

// Room around the pages in all (half on each side) and above the first page, px.
inline constexpr float kPageViewMargin = 48.0F;
inline constexpr float kPageViewTopGap = 24.0F;
// The zooms a gesture reaches; a fit request keeps within kMinZoom and kMaxFitZoom.
inline constexpr float kMinGestureZoom = 0.5F;
inline constexpr float kMaxGestureZoom = 3.0F;
inline constexpr float kMaxFitZoom = 3.0F;

// The zoom after a gesture of `factor` (1 for none): unchanged when the factor is within
// 0.001 of 1, else the product kept within the gesture's range.
float zoom_after_gesture(float zoom, float factor);

// The zoom that fits a page of `setup` (one or two side by side) into a view of
// `width` x `height` px, rounded down to the hundredth and kept within the fit range.
float fitted_zoom(FitRequest request, const docx::PageSetup& setup, float width, float height);
// The same for the page of the caret's section (a Letter page when it sets none).
float fitted_zoom_at_caret(const Editor& editor, FitRequest request, float width, float height);

// Writes the view flags the view settings ask for into `view`, for a view
// `clip_width` px wide; the line-height factor, which layout takes from the document,
// stays.
void write_view_flags(ViewFlags& view, const ViewSettings& settings, float clip_width);

// Where the row of pages goes in a view whose area starts at (`area_left`, `area_top`).
struct PagePlacement {
    float widest_page = 0;  // px
    float centre_x = 0;
    float top_y = 0;
};

// The pages a row holds in a view `clip_width` px wide: for side to side as many of the
// widest page as fit with the room around and between them, at least one; else the
// view flags' pages across.
std::uint64_t pages_shown_across(std::span<const docx::PageSetup> setups, const ViewFlags& view, float clip_width);

PagePlacement place_page_row(std::span<const docx::PageSetup> setups, std::size_t blocks, const ViewFlags& view,
                             float area_left, float area_top, float clip_width);

// A point of a page held in place while the zoom changes: the page's frame and where the
// point lies across and down it, as fractions of its width and height.
struct ZoomAnchor {
    std::size_t frame = 0;
    float across = 0;
    float down = 0;
};

// The anchor of the screen point (`x`, `y`) on pages placed as `frames`: the page it lies
// on, or off the pages the first one that reaches below it (the last one below them all);
// none without pages.
std::optional<ZoomAnchor> zoom_anchor(std::span<const PageFrame> frames, float x, float y);
// Where the anchor lies on pages placed as `frames`; none when they have no such frame.
std::optional<std::pair<float, float>> anchored_point(std::span<const PageFrame> frames, const ZoomAnchor& anchor);

// The frame a jump to page `page` scrolls to: the first column of that page (pages
// below 1 count as 1); none past the last page.
std::optional<std::size_t> jump_target_frame(std::span<const PageFrame> frames, unsigned page);

}  // namespace voru
