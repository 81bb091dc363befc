#pragma once
// Hit testing on laid-out pages: the document place under a point of the page view or
// of the continuous layout, and the caret's rectangle at a place.
//
// View px are the page view's coordinates, in which frames give their page rectangles;
// layout px have x from the text column's left edge and y down the continuous body.

#include "docx/body/body.hpp"
#include "voru/editor/places/places.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/session/view_flags.hpp"

#include <optional>
#include <span>

namespace voru {

// How far below a page's bottom edge a point still belongs to that page, px: half the
// gap between stacked pages.
inline constexpr float kPageHitSlack = 8.0F;

// The place under view point (x, y): the page row the point is on or nearest above, the
// nearest page of that row, the nearest column of that page; above the top margin is
// the frame's first line and below its content its last. None without frames.
std::optional<Place> place_at_screen_point(std::span<const PageFrame> frames, std::span<const BlockLayout> layout,
                                           const docx::Body& document, const ViewFlags& view, float x, float y);

// The place under layout point (x, y): in the paragraph or table whose box holds y or
// lies nearest to it. In a table, the nearest cell with a paragraph (vertical distance
// counting a thousand times the horizontal) and its nearest paragraph; a table without
// one sends the point to the next paragraph after it, else the end of the last before.
std::optional<Place> place_at_layout_point(const docx::Body& document, std::span<const BlockLayout> layout, float x,
                                           float y);

// The caret of `place` in layout px; none when the place is not laid out. `document`
// tells which laid-out paragraph of a cell a place in it stands for.
std::optional<FloatRect> caret_rect_for_place(std::span<const BlockLayout> layout, const docx::Body& document,
                                              const Place& place);

}  // namespace voru
