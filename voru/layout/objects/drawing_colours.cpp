/*
 * Finds a colour in DrawingML text by scanning for elements by name. drawing_colour takes the span
 * of a colour element from find_element_text, reads its val through scan_to_tag_end, and turns
 * that into a colour, either from hex digits or from a small fixed table. The spans found are
 * views into the caller's text, which must outlive them.
 */
#include "voru/layout/objects/drawing_colours.hpp"

#include "docx/xml/lexer.hpp"
#include "docx/xml/xml_elements.hpp"
#include "voru/layout/text/text_formats.hpp"

#include <array>

namespace voru {

namespace {

struct SchemeColour {
    std::string_view name;
    platform::Rgba colour;
};

constexpr platform::Rgba kWhite{255, 255, 255, 255};
constexpr platform::Rgba kBlack{0, 0, 0, 255};
constexpr platform::Rgba kLight2{231, 230, 230, 255};
constexpr platform::Rgba kDark2{68, 84, 106, 255};
// Every accent and other scheme name.
constexpr platform::Rgba kAccent{68, 114, 196, 255};

constexpr std::array kSchemeColours{
    SchemeColour{"bg1", kWhite}, SchemeColour{"lt1", kWhite},  SchemeColour{"tx1", kBlack},
    SchemeColour{"dk1", kBlack}, SchemeColour{"bg2", kLight2}, SchemeColour{"lt2", kLight2},
    SchemeColour{"tx2", kDark2}, SchemeColour{"dk2", kDark2},
};

constexpr std::size_t kHexDigits = 6;

}  // namespace

std::optional<std::string_view> find_element_text(std::string_view xml, std::string_view name) {
    const auto span = docx::find_element_span(xml, name);
    if (!span) return std::nullopt;
    return xml.substr(span->start, span->end - span->start);
}

std::optional<std::string_view> scan_to_tag_end(std::string_view element, std::string_view name) {
    // Cutting at the first '>' keeps attributes of child elements out of the search.
    return docx::attribute_value(element.substr(0, element.find('>')), name);
}

std::optional<platform::Rgba> drawing_colour(std::string_view element) {
    if (const auto srgb = find_element_text(element, "a:srgbClr")) {
        const auto value = scan_to_tag_end(*srgb, "val");
        // An a:srgbClr settles the outcome: when its value is unusable the scheme colour is not
        // tried. Digits past the sixth are dropped, so 4472C4FF reads as 4472C4.
        if (!value || value->size() < kHexDigits || value->starts_with('#')) return std::nullopt;
        return hex_to_colour(value->substr(0, kHexDigits));
    }
    if (const auto scheme = find_element_text(element, "a:schemeClr")) {
        const auto value = scan_to_tag_end(*scheme, "val");
        if (!value) return std::nullopt;
        for (const SchemeColour& known : kSchemeColours) {
            if (known.name == *value) return known.colour;
        }
        // A name outside the table still counts as a colour, so accent2 gives the accent blue.
        return kAccent;
    }
    return std::nullopt;
}

}  // namespace voru
