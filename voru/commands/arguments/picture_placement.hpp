#pragma once
// The arguments of the Arrange menus' commands: "inline" puts the picture in line with
// the text; a place on the page is a vertical and a horizontal alignment joined by "-"
// ("top-left", "middle-centre", "bottom-right").

#include "docx/drawings/drawing_edits.hpp"

#include <optional>
#include <string_view>

namespace voru {

inline constexpr std::string_view kInline = "inline";

struct PagePosition {
    docx::DrawingAlignV vertical;
    docx::DrawingAlignH horizontal;
};

// The place a position argument names; none for "inline" or anything else.
std::optional<PagePosition> page_position_named(std::string_view argument);

}  // namespace voru
