#pragma once
// Pictures and text boxes on pages: every object of the laid-out body once, on the page
// where it falls, for selecting, dragging and painting it, and the one a pointer is over.

#include "docx/body/body.hpp"
#include "docx/drawings/drawing_props.hpp"
#include "voru/editor/places/places.hpp"
#include "voru/layout/body/body_layout.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/objects/text_box_layout.hpp"
#include "voru/layout/session/view_flags.hpp"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace voru {

struct PlacedPicture {
    Place place;  // the object's run: in the body or in a cell of a body table
    FloatRect screen_rect;  // view px
    FloatRect layout_rect;  // x from the text column's left edge, layout y
    std::shared_ptr<const TextBoxLayout> text_box;  // for a text box
    float anchor_y = 0;  // the layout y of the origin of the body block that holds it
    bool floating = false;  // anchored rather than inline
    docx::TextWrap wrap = docx::TextWrap::InLine;
    std::size_t frame = 0;  // the index of the frame it falls on
};

// Block by block: the anchored objects, then the inline ones, then those in table
// cells. Each goes on the last frame starting at or above its top (within 0.01 px).
// `document` tells which paragraph of a cell a laid-out cell paragraph is.
std::vector<PlacedPicture> place_pictures_on_pages(std::span<const BlockLayout> layout,
                                                   std::span<const PageFrame> frames, const docx::Body& document,
                                                   const ViewFlags& view);

// The picture under view point (x, y), edges included: objects in front of the text
// first, then inline ones, then those behind the text; among equals the earlier one.
// Null when there is none.
const PlacedPicture* picture_at_point(std::span<const PlacedPicture> pictures, float x, float y);

}  // namespace voru
