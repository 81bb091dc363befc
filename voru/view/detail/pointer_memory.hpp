#pragma once
// What the page view's pointer keeps between frames, and what the overlays read of it:
// kept in the window's ImGui state storage under keys made from the widget's id, so that
// it belongs to that one widget and needs no owner of its own.

#include "voru/editor/pages/pictures_on_pages.hpp"
#include "voru/editor/places/places.hpp"
#include "voru/editor/format/paragraphs/spacing_edits.hpp"
#include "voru/layout/objects/picture_drag.hpp"

#include <cstdint>
#include <imgui.h>
#include <optional>

namespace voru::detail {

// A picture being moved or resized: the picture as it was placed when the press took it
// (without its text box), and the drag, whose start rectangle is its layout rectangle.
struct PictureDragState {
    PlacedPicture picture;
    PictureDrag drag;
};

// The document state when the frame's input began, for the scroll to the caret.
struct InputStart {
    std::uint64_t revision = 0;
    std::optional<Selection> selection;
};

// A paragraph spacing band being dragged: its block, the band's value when the press
// took it (points, or a multiple for line spacing) and the pointer's y then.
struct SpacingBandDrag {
    std::size_t block = 0;
    float start_value = 0;
    SpacingBand kind = SpacingBand::Before;
    float start_y = 0;
};

// Reads and writes in the current window's state storage.
class PointerMemory {
public:
    explicit PointerMemory(ImGuiID widget);

    std::optional<PictureDragState> picture_drag() const;
    void set_picture_drag(const std::optional<PictureDragState>& drag);

    // Whether the primary button went down on the text of this view and is still held
    // (or was let go this frame).
    bool text_press() const;
    void set_text_press(bool held);

    std::optional<SpacingBandDrag> spacing_band_drag() const;
    void set_spacing_band_drag(const std::optional<SpacingBandDrag>& drag);

    // Kept for the frame it is written in only.
    std::optional<InputStart> input_start() const;
    void set_input_start(const InputStart& start);

private:
    ImGuiStorage& storage_;
    ImGuiID widget_;
};

}  // namespace voru::detail
