#pragma once
// Caret geometry inside one laid-out paragraph: the character a point falls on, the
// caret's rectangle at a character, and the rectangles that highlight a selected range.
//
// Coordinates are paragraph pixels: from the paragraph's origin, at the view's zoom.

#include "platform/text_format.hpp"
#include "voru/layout/text/line_building.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace voru {

// The selection highlight, opaque.
inline constexpr platform::Rgba kSelectionColour{199, 210, 254, 255};
// How far a selected line break reaches past the end of its line's text, px.
inline constexpr float kSelectedBreakWidth = 4.0F;
// The caret of a paragraph without lines.
inline constexpr float kDefaultCaretHeight = 16.0F;

// The x of character `k` of a line, counted from the line's start, relative to the
// line's text edge (line.x not included); 0 for a line without shaped text.
float line_char_x(const LineLayout& line, std::size_t k);

// The character a click at (x, y) puts the caret before. An inline object takes the
// caret after itself when the click is on its right half.
std::size_t char_at_point_in_paragraph(const ParagraphLines& paragraph, float x, float y);

// The caret at character `at`: a zero-width rectangle as tall as its line.
FloatRect caret_rect_in_paragraph(const ParagraphLines& paragraph, std::size_t at);

// The highlight of characters [start, end) of a paragraph, one rectangle per line that
// shows any, moved by (origin_x, origin_y). A line whose break is selected (the
// selection runs past its end, and past the paragraph on its last line when
// `continues`) reaches kSelectedBreakWidth past its text.
std::vector<FloatRect> selection_rects(float origin_x, float origin_y, std::span<const LineLayout> lines,
                                       std::size_t start, std::size_t end, bool continues);

}  // namespace voru
