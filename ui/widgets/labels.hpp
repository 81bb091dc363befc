#pragma once
// Text labels of a chosen size and colour, drawn into the current ImGui window like any
// of its widgets: each is one item that advances the window's cursor.

#include <imgui.h>
#include <string_view>

namespace ui {

struct LabelLook {
    float size = 13;  // points
    ImU32 colour = 0;
    // Drawn heavier, with a second pass half a point to the right.
    bool strong = false;
};

// The size of `text` in `look`, wrapped at `wrap_width` (0: no wrapping).
ImVec2 label_size(std::string_view text, const LabelLook& look, float wrap_width = 0);

// A label at the cursor, wrapped between words at the window's right edge (a word wider
// than the room left stands on a line of its own, whole).
void label(std::string_view text, const LabelLook& look);

// Paints `text` with its top left at `position` without taking room in the layout.
void paint_label(ImDrawList& painter, ImVec2 position, std::string_view text, const LabelLook& look,
                 float wrap_width = 0);

// A heading above a group of controls: 10 points of space, the text at size 13, strong,
// in the title colour, and 2 points of space, as one item.
void section_heading(std::string_view text);

// A hint under or beside a control: the text at the body size, in grey.
void hint_label(std::string_view text);

// A status or result line of a pane: the text at the body size, in the same grey.
void grey_label(std::string_view text);

}  // namespace ui
