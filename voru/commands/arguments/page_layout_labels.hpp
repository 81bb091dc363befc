#pragma once
// The page-layout menus: the controls that act on the caret's section by their label
// ("Size", "Margins", "Columns", "Breaks", "Orientation"), whatever their command, and
// count as implemented by that label; and what their items' labels name.

#include "docx/sections/sections.hpp"
#include "voru/layout/paint/decorations/page_decorations.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace voru {

bool is_page_layout_menu_label(std::string_view label);

struct PageSize {
    std::uint32_t width, height;  // twips, portrait
};

struct Margins {
    std::uint32_t top, right, bottom, left;  // twips
};

// The Orientation menu's arguments.
inline constexpr std::string_view kPortrait = "portrait";
inline constexpr std::string_view kLandscape = "landscape";

inline constexpr std::string_view kLineBetween = "Line between columns";
inline constexpr std::string_view kRemoveBreak = "Remove the section break after this section";

// "A4", "Letter" and the other sizes of the Size menu.
const PageSize* page_size_of(std::string_view label);
// By the first word of the item's label ("Normal", "Narrow", "Moderate", "Wide").
const Margins* margins_of(std::string_view label);
// "One column", "Two columns", "Three columns".
const std::uint32_t* column_count_of(std::string_view label);
// "Section break, next page" and the other section breaks.
const docx::SectionBreak* section_break_of(std::string_view label);

// A line-numbering item: numbering to set, or none to take it away.
struct LineNumberingChoice {
    std::optional<LineNumbering> numbering;
};

// "None" takes line numbering away; "Continuous", "Restart each page" and "Restart each
// section" count every line from 1 with that restart; any other label gives nothing.
std::optional<LineNumberingChoice> line_numbering_from_label(std::string_view label);

}  // namespace voru
