#pragma once
// What a drawing's markup says: inline or anchored, its extent, wrapping and
// position, its alternative text, picture and crop. The markup comes from the file
// and is read defensively: anything missing or unreadable takes its default. Lengths
// are EMU as written.

#include "docx/xml/lexer.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace docx {

enum class TextWrap : std::uint8_t {
    InLine = 0,
    Square = 1,
    Tight = 2,
    Through = 3,
    TopAndBottom = 4,
    BehindText = 5,
    InFrontOfText = 6,
};

struct DrawingPosition {
    std::string relative_from = "column";
    std::optional<std::string> align;
    std::int64_t offset = 0;

    bool operator==(const DrawingPosition&) const = default;
};

// Fractions of the picture cut off each side.
struct Crop {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool operator==(const Crop&) const = default;
};

struct DrawingProps {
    std::string alt_text;
    std::optional<std::string> image_rel_id;  // r:embed of the first a:blip, as written
    std::optional<DrawingPosition> position_h;  // none for an inline drawing
    std::optional<DrawingPosition> position_v;
    std::int64_t cx = 0;
    std::int64_t cy = 0;
    Crop crop;
    bool has_picture = false;
    bool is_inline = false;
    TextWrap wrap = TextWrap::InLine;

    bool operator==(const DrawingProps&) const = default;
};

struct DrawingElement {
    ElementSpan span;
    bool is_inline = false;
};

// The drawing element of a text: the first wp:inline or wp:anchor in text order, so
// that a picture inside an anchored shape's text box does not stand for the shape.
std::optional<DrawingElement> find_drawing_element(std::string_view text);

// The properties of the drawing in `text` (such as a run's raw XML); none when the
// text holds no drawing element. The picture, its relationship and crop are the
// drawing's own, never those of a picture inside its text box.
std::optional<DrawingProps> parse_drawing(std::string_view text);

// A wp:positionH or wp:positionV element.
DrawingPosition parse_drawing_position(std::string_view text);

// The content of the element that `text` begins with, between its start tag and its
// closing tag "</name>", trimmed of white space; empty for an empty-element tag and
// for an element that is not closed. Entities are not decoded.
std::string_view element_inner_text(std::string_view text, std::string_view name);

// A signed 64-bit decimal after trimming white space; 0 for no text and for anything
// that does not read.
std::int64_t parse_int_or_zero(std::optional<std::string_view> text);

}  // namespace docx
