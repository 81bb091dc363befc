#pragma once
// Painting a named icon of the icon table into a rectangle of the screen.

#include "platform/text_format.hpp"

#include <imgui.h>
#include <string_view>

namespace platform {
class TextSystem;
}

namespace ui {

// The share of its colour's opacity the accent fill is painted with: the icon set draws
// that layer as a faint tint behind the outline.
inline constexpr float kAccentFillOpacity = 0.2F;

// Paints the icon `name` in the square of side min(width, height) at the rectangle's top
// left: the box's inner square from 2 to 22 units fills it, strokes are 1.6 units wide and
// open lines end in round caps. Layers take `colour` (premultiplied), or with `accents`
// their record's accent colours where their role has one. A name not in the table paints
// nothing, as does a rectangle of no size.
void paint_icon(ImDrawList& painter, ImVec2 min, ImVec2 max, std::string_view name, platform::Rgba colour,
                bool accents);

// The icon names that records give: "glyph:" and a short text paints that text, centred on
// the rectangle in the proportional interface font at size 14 and in `colour`; any other
// name is an icon of the table (paint_icon).
void paint_named_icon(platform::TextSystem& text, ImDrawList& painter, ImVec2 min, ImVec2 max, std::string_view name,
                      platform::Rgba colour, bool accents);

}  // namespace ui
