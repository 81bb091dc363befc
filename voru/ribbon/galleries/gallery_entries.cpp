/*
 * Builds the row lists of the font and style galleries afresh on each call, from the fixed font
 * names and the document's styles.
 */
#include "voru/ribbon/galleries/gallery_entries.hpp"

#include <algorithm>

namespace voru {

std::vector<std::string> gallery_font_entries(std::string_view value) {
    std::vector<std::string> entries(kGalleryFontNames.begin(), kGalleryFontNames.end());
    // The comparison is exact, so "arial" gets a row beside "Arial".
    if (!value.empty() && value != "Font" && std::ranges::find(kGalleryFontNames, value) == kGalleryFontNames.end())
        entries.emplace_back(value);
    // std::string compares bytes as unsigned values, a shorter text first on a tie.
    std::ranges::stable_sort(entries);
    return entries;
}

std::vector<std::size_t> gallery_style_entries(const docx::Styles& styles) {
    std::vector<std::size_t> entries;
    for (std::size_t i = 0; i < styles.styles.size(); ++i) {
        const docx::Style& style = styles.styles[i];
        if (style.style_type == "paragraph" && (style.q_format || style.is_default)) entries.push_back(i);
    }
    // Indices were gathered in file order, which styles of equal priority keep.
    docx::sort_styles_by_priority(styles, entries);
    return entries;
}

}  // namespace voru
