/*
 * Adds entries to the content types part by editing its text. Both public functions pass their
 * element and key attribute to one helper, which reads the part, searches it for the key and
 * stores it again only after an insertion. Neither tells its caller whether an entry was added.
 */
#include "docx/package/content_types.hpp"

#include "docx/package/package.hpp"
#include "docx/xml/ascii_case.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/root_element.hpp"

#include <string>

namespace docx {

namespace {

constexpr std::string_view content_types_part = "[Content_Types].xml";

// Whether the text holds `attribute="value"`, ignoring ASCII case.
bool has_attribute_ignoring_case(std::string_view text, std::string_view attribute, std::string_view value) {
    std::string needle(attribute);
    // The value is escaped as add_entry writes it, so that a name holding "&" is found again after
    // it was added.
    needle.append("=\"").append(escape_xml_attribute(value)).append("\"");
    // Adding to the left side, not subtracting from the size, keeps a text shorter than the needle
    // from wrapping around.
    for (std::size_t at = 0; at + needle.size() <= text.size(); ++at) {
        if (equal_ignoring_ascii_case(text.substr(at, needle.size()), needle)) return true;
    }
    return false;
}

void add_entry(Package& package, std::string_view element_name, std::string_view attribute, std::string_view value,
               std::string_view content_type, ChildPlace place) {
    const auto text = package.read_part_text(content_types_part);
    // The key alone decides: an entry already there keeps its content type, even when another is
    // asked for.
    if (!text || has_attribute_ignoring_case(*text, attribute, value)) return;
    std::string attributes = " ";
    attributes.append(attribute).append("=\"").append(escape_xml_attribute(value));
    attributes.append("\" ContentType=\"").append(escape_xml_attribute(content_type)).append("\"");
    if (const auto changed = insert_root_child(*text, "Types", element_name, attributes, place))
        package.set_part_text(content_types_part, *changed);
}

}  // namespace

void ensure_default_content_type(Package& package, std::string_view extension, std::string_view content_type) {
    add_entry(package, "Default", "Extension", extension, content_type, ChildPlace::First);
}

void ensure_override(Package& package, std::string_view part_name, std::string_view content_type) {
    // Callers pass names without a leading slash, but PartName needs one: "docProps/app.xml" is
    // looked up and written as "/docProps/app.xml".
    std::string name = "/";
    name.append(part_name);
    add_entry(package, "Override", "PartName", name, content_type, ChildPlace::Last);
}

}  // namespace docx
