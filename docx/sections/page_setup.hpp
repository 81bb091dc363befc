#pragma once
// The page geometry of a section, read from its w:sectPr text, and the edits of the
// page-setup children of such a text. Every edit is a pure function from one w:sectPr
// text to another; set_section_props (docx/sections/sections.hpp) stores the result.
//
// Numbers are read as floats (docx/xml/numbers.hpp) and their absolute value is used, so a
// margin of -1440 counts as 1440. The edits write whole twips.

#include "docx/sections/sections.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace docx {

// A section has at most this many columns, on read as on write.
inline constexpr std::uint32_t max_section_columns = 45;

// The narrowest text width, in points, whatever the page and margins say.
inline constexpr float min_text_width_points = 36.0F;

// A page side is kept between half an inch and 22 inches.
inline constexpr float min_page_side_points = 36.0F;

struct PageSetup {
    // Points. Each field falls back to its default by itself; distances are kept
    // within 0..max_distance_points and page sides within min_page_side_points..
    // max_distance_points so that layout never sees absurd sizes.
    float width = 612.0F;
    float height = 792.0F;
    float margin_top = 72.0F;
    float margin_bottom = 72.0F;
    float margin_left = 72.0F;
    float margin_right = 72.0F;
    std::uint32_t columns = 1;  // 1..max_section_columns
    float column_space = 36.0F;
    float header = 36.0F;  // from the page top to the header
    float footer = 36.0F;  // from the page bottom to the footer
    SectionBreak break_kind = SectionBreak::NextPage;
    bool column_separator = false;

    // The page setup of one w:sectPr text; an empty text gives all defaults.
    static PageSetup from_sect_pr(std::string_view sect_pr);

    // Page width less the side margins, at least min_text_width_points.
    float text_width() const;

    bool operator==(const PageSetup&) const = default;
};

struct SectionColumns {
    std::uint32_t count = 1;  // w:num; 0 when written so, at most max_section_columns
    bool separator = false;
};

// The w:cols reading that PageSetup::from_sect_pr uses.
SectionColumns section_columns(std::string_view sect_pr);

// The text width of the body's last section, in twips.
std::uint32_t text_width_twips(const Body& body);

// Whether the page is landscape: w:orient "landscape", or wider than high.
bool section_is_landscape(std::string_view sect_pr);

// Replaces w:cols: `count` columns (0 taken as 1, at most max_section_columns), a
// separator line when asked and there are several, and the old column space.
std::string set_section_columns(std::string_view sect_pr, std::uint32_t count, bool separator);

// Sets the four margins of w:pgMar in twips; header, footer and gutter keep their
// values (708, 708 and 0 when not written).
std::string set_section_margins(std::string_view sect_pr, std::uint32_t top, std::uint32_t right, std::uint32_t bottom,
                                std::uint32_t left);

// Sets w:pgSz's width and height in twips, and w:orient "landscape" or none.
std::string set_section_page_size(std::string_view sect_pr, std::uint32_t width, std::uint32_t height, bool landscape);

// Turns the page: width and height swap when the orientation changes; the text is
// returned unchanged when it already has that orientation. Margins stay.
std::string set_section_orientation(std::string_view sect_pr, bool landscape);

}  // namespace docx
