#pragma once
// Draws a galley into an ImGui draw list: section backgrounds, glyphs from the glyph atlas,
// then underlines and strikethroughs.

#include "platform/galley.hpp"
#include "platform/text_format.hpp"

#include <imgui.h>

namespace platform {

class TextSystem;

// A premultiplied colour as ImGui blends it: straight alpha.
ImU32 straight_colour(Rgba colour);

// Draws `galley` with its top left corner at `origin` (layout pixels), turned by `rotation`
// radians about the galley's centre. Text and strokes in kPlaceholderColour are drawn in
// `fallback_colour`.
void paint_galley(TextSystem& text, ImDrawList& draw_list, const Galley& galley, ImVec2 origin, Rgba fallback_colour,
                  float rotation = 0);

}  // namespace platform
