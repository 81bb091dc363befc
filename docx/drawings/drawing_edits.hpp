#pragma once
// Edits of one drawing's markup: its wrapping (inline or anchored), position, size,
// crop and alternative text, and the text of a text box. Each takes the raw XML of
// the run that holds the drawing and returns the new text; text returned unchanged
// means there is nothing to do. Markup that cannot be edited safely (see
// drawing_edit_problem) is always returned unchanged. Lengths are EMU.

#include "docx/drawings/drawing_props.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace docx {

enum class DrawingAlignH : std::uint8_t { Left = 0, Center = 1, Right = 2 };
enum class DrawingAlignV : std::uint8_t { Top = 0, Center = 1, Bottom = 2 };

// Why the drawing or text box markup of `text` cannot be edited, as a sentence for
// the user: it is cut off, the drawing has no graphic, or a picture holds a text
// box. None when it can be (text without a drawing included).
std::optional<std::string> drawing_edit_problem(std::string_view text);

// The relativeHeight of an anchored drawing with docPr id `id`: 251659264 + 1024 per
// id (at least one), kept within the attribute's unsigned 32-bit range.
std::uint32_t drawing_stacking_height(std::int64_t id);

std::string drawing_set_wrap(std::string_view text, TextWrap wrap);
// Offsets of an anchored drawing from its column and paragraph; an inline drawing is
// left alone.
std::string drawing_set_anchor_offset(std::string_view text, std::int64_t x, std::int64_t y);
// Margin-relative alignment; an inline drawing is anchored with square wrapping first.
std::string drawing_set_alignment(std::string_view text, DrawingAlignH horizontal, DrawingAlignV vertical);
// Both the extent and the shape's own size; values below 1 are written as 1.
std::string drawing_set_size(std::string_view text, std::int64_t cx, std::int64_t cy);
// Fractions cut off each side, each within 0 to 0.95; all zero removes the crop.
std::string drawing_set_crop(std::string_view text, float left, float top, float right, float bottom);
std::string drawing_set_alt_text(std::string_view text, std::string_view alt_text);
// Replaces the content of every text box copy in `text` (a box written both as
// DrawingML and as a VML fallback has two) by one paragraph per line; none when the
// text holds no text box or cannot be edited.
std::optional<std::string> set_text_box_text(std::string_view text, std::string_view content);

}  // namespace docx
