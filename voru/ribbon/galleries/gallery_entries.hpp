#pragma once
// What the font, size and paragraph-style galleries list, in their order.

#include "docx/styles/styles.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

inline constexpr std::array<std::string_view, 12> kGalleryFontNames{
    "Arial",   "Calibri",   "Cambria", "Courier New",  "Garamond",       "Georgia",
    "Helvetica", "Times New Roman", "Verdana", "Book Antiqua", "Century Gothic", "Tahoma"};

inline constexpr std::array<float, 17> kGalleryFontSizes{8,  9,  10, 10.5F, 11, 12, 14, 16, 18,
                                                         20, 22, 24, 26,    28, 36, 48, 72};

// The font names in byte order, with the box's value among them when it is a name
// of its own (not empty, not the placeholder "Font", none of the twelve).
std::vector<std::string> gallery_font_entries(std::string_view value);

// The paragraph styles the style gallery offers, as indices into the styles: those
// marked for the gallery or as the default, default ones first, then by priority.
std::vector<std::size_t> gallery_style_entries(const docx::Styles& styles);

}  // namespace voru
