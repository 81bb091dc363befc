/*
 * Turns the page-setup children of a w:sectPr text into numbers, and writes changed children back
 * into such a text. Readers take a child's start tag, then pass each attribute through magnitude
 * to either points, which clamps for layout, or twips, which keeps whole units for writing. The
 * edits open the text with open_sect_pr first, so blank or self-closing input can take a child,
 * and hand SECTPR_CHILD_ORDER on for its place. They return a new text and store nothing.
 */
#include "docx/sections/page_setup.hpp"

#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/on_off.hpp"
#include "docx/xml/schema_order.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace docx {

namespace {

// These are the PageSetup defaults in twips, a twentieth of a point each: 12240 is 612 points,
// 15840 is 792 and 720 is 36. Both sets must change together, or reading and editing would
// disagree on a missing value.
constexpr std::uint32_t default_width_twips = 12240;
constexpr std::uint32_t default_height_twips = 15840;
constexpr std::uint32_t default_column_space_twips = 720;

// An attribute of a tag read as a float, sign dropped.
std::optional<float> magnitude(std::optional<std::string_view> tag, std::string_view name) {
    // A missing child, a missing attribute and an unreadable number all end as no value, so the
    // callers need only one fallback.
    if (!tag) return std::nullopt;
    const auto text = attribute_value(*tag, name);
    if (!text) return std::nullopt;
    const auto value = read_float(*text);
    if (!value) return std::nullopt;
    return std::fabs(*value);
}

// Twips divided by 20 give points: "1440" and "-1440" both give 72, and a page width of "100"
// gives 5, raised to 36 by its low bound. The fallback is returned unclamped.
float points(std::optional<std::string_view> tag, std::string_view name, float fallback, float low = 0.0F) {
    const auto value = magnitude(tag, name);
    return value ? std::clamp(*value / 20.0F, low, max_distance_points) : fallback;
}

// Unlike points, this applies no layout limits, so an edit can carry an old value over without
// pulling it into the layout range.
std::uint32_t twips(std::optional<std::string_view> tag, std::string_view name, std::uint32_t fallback) {
    const auto value = magnitude(tag, name);
    return value ? round_to_uint32(*value) : fallback;
}

struct PageSizeTwips {
    std::uint32_t width;
    std::uint32_t height;
};

PageSizeTwips page_size_twips(std::string_view sect_pr) {
    const auto size = find_child_start_tag(sect_pr, "w:pgSz");
    return {twips(size, "w:w", default_width_twips), twips(size, "w:h", default_height_twips)};
}

}  // namespace

// Each field passes its own default as the fallback, so one missing or unreadable attribute leaves
// the others as read.
PageSetup PageSetup::from_sect_pr(std::string_view sect_pr) {
    PageSetup setup;
    if (const auto type = find_child_start_tag(sect_pr, "w:type")) {
        if (const auto val = attribute_value(*type, "w:val")) setup.break_kind = section_break_from_val(*val);
    }
    const auto size = find_child_start_tag(sect_pr, "w:pgSz");
    setup.width = points(size, "w:w", setup.width, min_page_side_points);
    setup.height = points(size, "w:h", setup.height, min_page_side_points);
    const auto margins = find_child_start_tag(sect_pr, "w:pgMar");
    setup.margin_top = points(margins, "w:top", setup.margin_top);
    setup.margin_bottom = points(margins, "w:bottom", setup.margin_bottom);
    setup.margin_left = points(margins, "w:left", setup.margin_left);
    setup.margin_right = points(margins, "w:right", setup.margin_right);
    setup.header = points(margins, "w:header", setup.header);
    setup.footer = points(margins, "w:footer", setup.footer);
    const SectionColumns columns = section_columns(sect_pr);
    // A written w:num of 0 comes through section_columns as 0 and is raised here, which keeps the
    // field at 1 or more.
    setup.columns = std::max(columns.count, std::uint32_t{1});
    setup.column_separator = columns.separator;
    setup.column_space = points(find_child_start_tag(sect_pr, "w:cols"), "w:space", setup.column_space);
    return setup;
}

// Wide margins can make the difference negative: a width of 100 with margins of 72 gives -44,
// returned as 36.
float PageSetup::text_width() const { return std::max(width - margin_left - margin_right, min_text_width_points); }

SectionColumns section_columns(std::string_view sect_pr) {
    SectionColumns columns;
    const auto cols = find_child_start_tag(sect_pr, "w:cols");
    if (!cols) return columns;
    if (const auto num = attribute_value(*cols, "w:num")) {
        columns.count = std::min(read_uint32(*num).value_or(1), max_section_columns);
    }
    // A w:sep that is written draws the line unless it says off.
    if (const auto sep = attribute_value(*cols, "w:sep")) columns.separator = read_on_off(*sep, true);
    return columns;
}

std::uint32_t text_width_twips(const Body& body) {
    // Calling back() is fine because section_entries never returns an empty list; an empty text
    // there gives the defaults, 468 points or 9360 twips.
    const PageSetup setup = PageSetup::from_sect_pr(section_entries(body).back().sect_pr);
    return round_to_uint32(static_cast<double>(setup.text_width()) * 20.0);
}

bool section_is_landscape(std::string_view sect_pr) {
    if (const auto size = find_child_start_tag(sect_pr, "w:pgSz")) {
        if (attribute_value(*size, "w:orient") == "landscape") return true;
    }
    // Any other w:orient leaves the choice to the sizes, and a square page is not landscape.
    const PageSizeTwips page = page_size_twips(sect_pr);
    return page.width > page.height;
}

std::string set_section_columns(std::string_view sect_pr, std::uint32_t count, bool separator) {
    const std::string text = open_sect_pr(sect_pr);
    const std::uint32_t n = std::clamp(count, std::uint32_t{1}, max_section_columns);
    // Read before the element is rebuilt, since the new w:cols takes only its spacing from the old
    // one.
    const std::uint32_t space = twips(find_child_start_tag(text, "w:cols"), "w:space", default_column_space_twips);
    std::string cols = "<w:cols";
    if (count >= 2) {
        cols.append(" w:num=\"").append(std::to_string(n)).append("\"");
        if (separator) cols.append(" w:sep=\"1\"");
    }
    cols.append(" w:space=\"").append(std::to_string(space)).append("\"/>");
    return set_property_child(text, "w:sectPr", "w:cols", cols, SECTPR_CHILD_ORDER);
}

std::string set_section_margins(std::string_view sect_pr, std::uint32_t top, std::uint32_t right, std::uint32_t bottom,
                                std::uint32_t left) {
    const std::string text = open_sect_pr(sect_pr);
    // The call rewrites all seven attributes, so the three that the caller does not pass are read
    // from the old tag first.
    const auto old = find_child_start_tag(text, "w:pgMar");
    const AttributeChange changes[] = {
        {"w:top", std::to_string(top)},
        {"w:right", std::to_string(right)},
        {"w:bottom", std::to_string(bottom)},
        {"w:left", std::to_string(left)},
        {"w:header", std::to_string(twips(old, "w:header", 708))},
        {"w:footer", std::to_string(twips(old, "w:footer", 708))},
        {"w:gutter", std::to_string(twips(old, "w:gutter", 0))},
    };
    return set_property_child_attributes(text, "w:sectPr", "w:pgMar", changes, SECTPR_CHILD_ORDER);
}

std::string set_section_page_size(std::string_view sect_pr, std::uint32_t width, std::uint32_t height, bool landscape) {
    const AttributeChange changes[] = {
        {"w:w", std::to_string(width)},
        {"w:h", std::to_string(height)},
        {"w:orient", landscape ? std::optional<std::string>("landscape") : std::nullopt},
    };
    return set_property_child_attributes(open_sect_pr(sect_pr), "w:sectPr", "w:pgSz", changes, SECTPR_CHILD_ORDER);
}

std::string set_section_orientation(std::string_view sect_pr, bool landscape) {
    if (section_is_landscape(sect_pr) == landscape) return std::string(sect_pr);
    const PageSizeTwips page = page_size_twips(sect_pr);
    // Height goes in as width: a text without w:pgSz turned to landscape gets 15840 by 12240.
    return set_section_page_size(sect_pr, page.height, page.width, landscape);
}

}  // namespace docx
