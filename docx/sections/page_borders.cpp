/*
 * Translates between border elements and BorderSpec values, and reads or replaces the page border
 * of the section around a block. Reading goes from the section's text to its w:pgBorders, then to
 * the top side and parse_border. Writing builds a whole new w:pgBorders from one BorderSpec and
 * hands the changed section text back to the body. Writing back a border that was read therefore
 * makes differing sides alike.
 */
#include "docx/sections/page_borders.hpp"

#include "docx/sections/sections.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/on_off.hpp"
#include "docx/xml/schema_order.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <array>

namespace docx {

namespace {

// The position is the BorderStyle value, used in both directions: "dashed" at index 3 is Dashed. A
// new style needs its name at the matching place and a larger array size.
constexpr std::array<std::string_view, 8> style_names = {
    "single", "double", "dotted", "dashed", "dotDash", "triple", "thinThickSmallGap", "wave",
};

std::optional<BorderStyle> border_style_from_name(std::string_view name) {
    const auto it = std::find(style_names.begin(), style_names.end(), name);
    if (it == style_names.end()) return std::nullopt;
    return static_cast<BorderStyle>(it - style_names.begin());
}

// The fallback stands in for a missing attribute and for one that is not a readable number.
std::uint32_t unsigned_attribute(std::string_view tag, std::string_view name, std::uint32_t fallback) {
    const auto text = attribute_value(tag, name);
    return text ? read_uint32(*text).value_or(fallback) : fallback;
}

// The w:val name of a style.
std::string_view border_style_name(BorderStyle style) { return style_names.at(static_cast<std::size_t>(style)); }

}  // namespace

std::optional<BorderSpec> parse_border(std::string_view tag) {
    const auto val = attribute_value(tag, "w:val");
    if (!val) return std::nullopt;
    // Values outside the list, "none" and "nil" among them, make the whole border read as absent.
    const auto style = border_style_from_name(*val);
    if (!style) return std::nullopt;
    BorderSpec border;
    border.style = *style;
    // Bounded as on write, so that a hostile width never reaches the painter.
    border.size = std::min(unsigned_attribute(tag, "w:sz", 4), max_border_size);
    // Only upper bounds apply on reading: a w:space of 40 becomes 31, while a w:sz of 1 stays 1
    // until border_element_xml raises it to 2.
    border.space = std::min(unsigned_attribute(tag, "w:space", 0), max_border_space);
    if (const auto colour = attribute_value(tag, "w:color")) border.colour = normalize_hex_colour(*colour);
    return border;
}

std::string border_element_xml(std::string_view side, const BorderSpec& border, bool shadow) {
    // A size of 0 is written as 2 and one of 200 as 96.
    const std::uint32_t size = std::clamp(border.size, min_border_size, max_border_size);
    const std::uint32_t space = std::min(border.space, max_border_space);
    // A caller may have put any string into the colour. It is normalized again because it goes
    // into the attribute without escaping; what cannot be normalized is written as "auto".
    const auto colour = border.colour ? normalize_hex_colour(*border.colour) : std::nullopt;
    std::string xml = "<w:";
    xml.append(side);
    xml.append(" w:val=\"").append(border_style_name(border.style)).append("\"");
    xml.append(" w:sz=\"").append(std::to_string(size)).append("\"");
    xml.append(" w:space=\"").append(std::to_string(space)).append("\"");
    xml.append(" w:color=\"").append(colour ? *colour : std::string("auto")).append("\"");
    if (shadow) xml.append(" w:shadow=\"1\"");
    xml.append("/>");
    return xml;
}

std::optional<PageBorders> parse_page_borders(std::string_view sect_pr) {
    const auto span = find_child_element(sect_pr, "w:pgBorders");
    if (!span) return std::nullopt;
    const std::string_view element = sect_pr.substr(span->start, span->end - span->start);
    // Without a top side the section reads as having no page border, even if other sides are
    // present.
    const auto top = find_child_start_tag(element, "w:top");
    if (!top) return std::nullopt;
    const auto border = parse_border(*top);
    if (!border) return std::nullopt;
    PageBorders borders;
    borders.border = *border;
    borders.shadow = read_on_off(attribute_value(*top, "w:shadow"), false);
    // A missing w:offsetFrom, like any value other than "page", means measured from the text.
    borders.offset_from_page = attribute_value(start_tag_of(element), "w:offsetFrom") == "page";
    return borders;
}

std::optional<PageBorders> page_borders_at_block(const Body& body, std::size_t block) {
    const auto section = section_at_block(body, block);
    if (!section) return std::nullopt;
    return parse_page_borders(section->second);
}

bool set_page_borders(Body& body, std::size_t block, const std::optional<PageBorders>& borders) {
    const auto section = section_at_block(body, block);
    if (!section) return false;
    const auto& [index, text] = *section;
    // With nothing to remove, the section is left untouched and the call succeeds.
    if (!borders && !find_child_element(text, "w:pgBorders")) return true;
    std::optional<std::string> element;
    if (borders) {
        element = borders->offset_from_page ? "<w:pgBorders w:offsetFrom=\"page\">" : "<w:pgBorders>";
        for (const std::string_view side : {"top", "left", "bottom", "right"})
            element->append(border_element_xml(side, borders->border, borders->shadow));
        element->append("</w:pgBorders>");
    }
    // An `element` without a value asks for removal; otherwise the child order list tells where
    // w:pgBorders belongs among its siblings.
    std::string result = set_property_child(text, "w:sectPr", "w:pgBorders", element, SECTPR_CHILD_ORDER);
    // Removing the only child empties the container; the section must stay a section.
    if (result.empty()) result = "<w:sectPr/>";
    // An unchanged text succeeds without a store, so it cannot fail on a section that
    // set_section_props would refuse.
    if (result == text) return true;
    return set_section_props(body, index, result);
}

}  // namespace docx
