#pragma once
// Borders: one border element (w:top, w:left ... of w:pgBorders or w:pBdr) read and
// written, and the page border of a section. A page border has one look for all four
// sides: the top side is read and the same border is written to every side.

#include "docx/body/body.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace docx {

// The line styles shown; any other w:val reads as no border.
enum class BorderStyle : std::uint8_t {
    Single = 0,
    Double = 1,
    Dotted = 2,
    Dashed = 3,
    DotDash = 4,
    Triple = 5,
    ThinThickSmallGap = 6,
    Wave = 7,
};

// Line width in eighths of a point, and the distance from the text or page edge in
// points, as the file format bounds them.
inline constexpr std::uint32_t min_border_size = 2;
inline constexpr std::uint32_t max_border_size = 96;
inline constexpr std::uint32_t max_border_space = 31;

struct BorderSpec {
    std::optional<std::string> colour;  // six upper-case hex digits; none is automatic
    std::uint32_t size = 4;  // w:sz, at most max_border_size
    std::uint32_t space = 0;  // w:space, at most max_border_space
    BorderStyle style = BorderStyle::Single;

    bool operator==(const BorderSpec&) const = default;
};

struct PageBorders {
    BorderSpec border;  // for all four sides
    bool shadow = false;
    bool offset_from_page = false;  // `space` counts from the page edge, not the text

    bool operator==(const PageBorders&) const = default;
};

// The border a start tag such as <w:top .../> describes; none for an unknown style.
std::optional<BorderSpec> parse_border(std::string_view tag);

// One self-closing border element for `side` (top, left, bottom or right), with the
// size and space brought into the format's bounds.
std::string border_element_xml(std::string_view side, const BorderSpec& border, bool shadow);

// The page border of a w:sectPr text, read from its top side.
std::optional<PageBorders> parse_page_borders(std::string_view sect_pr);

// The page border of the section that holds `block`.
std::optional<PageBorders> page_borders_at_block(const Body& body, std::size_t block);

// Writes, or with none removes, the page border of the section that holds `block`.
// False when that section cannot be stored (it ends in a block kept as written).
bool set_page_borders(Body& body, std::size_t block, const std::optional<PageBorders>& borders);

}  // namespace docx
