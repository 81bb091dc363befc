/*
 * Turns the text of a colour attribute into an opaque colour, and one side of a border into line
 * shapes appended to a caller's list. The parser gives either a whole colour or none, so callers
 * choose their own fallback. The line drawer works out one pixel width from size and zoom, then
 * lets the style decide between a pair of solid lines, one dashed line and one solid line.
 */
#include "voru/layout/paint/decorations/border_lines.hpp"

#include <algorithm>

namespace voru {

namespace {

std::optional<std::uint32_t> hex_digit(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
    return std::nullopt;
}

}  // namespace

std::optional<platform::Rgba> decor_hex_to_colour(std::string_view text) {
    while (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    // The unsigned reading takes one leading "+" before its digits.
    if (text.front() == '+') text.remove_prefix(1);
    std::uint32_t value = 0;
    for (const char c : text) {
        const auto digit = hex_digit(c);
        if (!digit) return std::nullopt;
        // Six digits fill 24 bits, so this cannot overflow: "FF8000" ends as 0xFF8000 and splits
        // below into 255, 128 and 0.
        value = value * 16 + *digit;
    }
    return platform::Rgba{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                          static_cast<std::uint8_t>(value), 255};
}

void push_border_line(PageShapes& shapes, const ViewFlags& view, float x1, float y1, float x2, float y2,
                      const BorderLook& border, float nx, float ny) {
    const float width = px_per_point(view) * std::max(static_cast<float>(border.size) / 8.0F, 0.25F);
    switch (border.style) {
        case docx::BorderStyle::Double:
        case docx::BorderStyle::Triple:
        case docx::BorderStyle::ThinThickSmallGap: {
            // The offset of two widths leaves a gap one width wide between the lines; a zero
            // normal puts the second line exactly on the first.
            const float dx = 2 * width * nx;
            const float dy = 2 * width * ny;
            shapes.push_back({ShapeLine{x1, y1, x2, y2, width, border.colour, false}});
            shapes.push_back({ShapeLine{x1 + dx, y1 + dy, x2 + dx, y2 + dy, width, border.colour, false}});
            return;
        }
        case docx::BorderStyle::Dotted:
        case docx::BorderStyle::Dashed:
        case docx::BorderStyle::DotDash:
            shapes.push_back({ShapeLine{x1, y1, x2, y2, width, border.colour, true}});
            return;
        case docx::BorderStyle::Single:
        case docx::BorderStyle::Wave:
            break;
    }
    shapes.push_back({ShapeLine{x1, y1, x2, y2, width, border.colour, false}});
}

}  // namespace voru
