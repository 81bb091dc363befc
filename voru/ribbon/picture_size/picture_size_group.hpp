#pragma once
// The drop-down of the "Width and height" control ("picture.size"): the selected
// picture's width and height in centimetres, optionally kept in proportion, written
// into the picture's markup by Apply size.

#include "docx/drawings/drawing_props.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/ribbon/model/ribbon_state.hpp"

#include <cstdint>
#include <optional>

namespace voru {

struct PictureSizeCm {
    float width = 0;
    float height = 0;

    bool operator==(const PictureSizeCm&) const = default;
};

// The extent of the drawing in centimetres (360000 EMU to the centimetre).
PictureSizeCm picture_size_cm(const docx::DrawingProps& drawing);

// Width over height of the drawing's extent; none when a side is zero or less, as the
// pointer's corner drags have then no proportion to keep either.
std::optional<float> picture_aspect_ratio(const docx::DrawingProps& drawing);

// The size after the user changed one field: with the ratio locked the other side
// follows the changed one.
enum class ChangedSide : std::uint8_t { Width, Height };
PictureSizeCm follow_aspect_ratio(PictureSizeCm size, ChangedSide changed, std::optional<float> ratio);

// Centimetres as EMU, to the nearest whole EMU (halves away from zero), saturating.
std::int64_t centimetres_to_emu(float centimetres);

// Writes the size into the selected picture as one undo step and keeps it selected;
// nothing without a selected picture or when the markup would not change.
void apply_picture_size(Editor& editor, PictureSizeCm size);

// The sizes the control shows when its drop-down opens: the selected picture's, or none.
std::optional<std::pair<float, float>> picture_size_on_open(const Editor& editor);

// Draws the drop-down's body for one frame into the current popup; Apply size writes
// the size, closes the popup and sets `acted`.
void picture_size_group(RibbonState& ribbon, Editor& editor, bool& acted);

}  // namespace voru
