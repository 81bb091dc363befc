/*
 * Reads and edits the document properties as text, so that whatever an edit does not touch stays
 * as written. Reading finds each part through the package's relationships and takes the elements
 * out one by one. Setting works the other way: fetch the part's text or start from an empty
 * template, change one element in it, then hand the whole text to write_package_part, which
 * decides whether and where to store it. An empty string stands for a missing part, a missing
 * element and a value to be removed alike.
 */
#include "docx/package/document_properties.hpp"

#include "docx/package/content_types.hpp"
#include "docx/package/package.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/package/relationships.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/root_namespaces.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"

#include <array>

namespace docx {

namespace {

constexpr std::string_view core_part = "docProps/core.xml";
constexpr std::string_view core_content_type = "application/vnd.openxmlformats-package.core-properties+xml";
constexpr std::string_view app_part = "docProps/app.xml";
constexpr std::string_view app_content_type = "application/vnd.openxmlformats-officedocument.extended-properties+xml";
constexpr std::string_view dcterms_namespace = "http://purl.org/dc/terms/";
constexpr std::string_view xsi_namespace = "http://www.w3.org/2001/XMLSchema-instance";

// The root declares the prefixes that property_elements uses, and xsi for the type attribute on
// dates, so elements can be added to a new part directly.
constexpr std::string_view new_core_text =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<cp:coreProperties "
    "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
    "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"></cp:coreProperties>";
constexpr std::string_view new_app_text =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
    "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\"></Properties>";

// Indexed by the numeric value of DocumentProperty, so the order here must follow the enum: Author
// is 2 and gives "dc:creator", Company is 9 and gives "Company".
constexpr std::array<std::string_view, 11> property_elements = {
    "dc:title",          "dc:subject",      "dc:creator",       "cp:keywords", "dc:description", "cp:category",
    "cp:lastModifiedBy", "dcterms:created", "dcterms:modified", "Company",     "Manager"};

std::string part_text(const Package& package, std::string_view type) {
    const auto name = package_part_name(package, type);
    if (!name) return {};
    return package.read_part_text(*name).value_or("");
}

// A missing element and an empty one both read as an empty string.
std::string first_element_text(std::string_view text, std::string_view name) {
    const auto span = find_element_span(text, name);
    return span ? element_text(text.substr(span->start, span->end - span->start)) : std::string();
}

std::optional<std::uint32_t> count_of(std::string_view app_xml, std::string_view name) {
    // element_text keeps white space around the content, so it is trimmed before the number is
    // read.
    return read_uint32(trim_white_space(first_element_text(app_xml, name)));
}

}  // namespace

std::optional<std::string> package_part_name(const Package& package, std::string_view type) {
    // The empty source name means the package's own relationships, not those of a part.
    return part_for_relationship_type(package, "", type);
}

std::string core_properties_xml(const Package& package) {
    return part_text(package, core_properties_relationship_type);
}

std::string app_properties_xml(const Package& package) {
    return part_text(package, extended_properties_relationship_type);
}

DocumentProperties properties(const Package& package) {
    return parse_document_properties(core_properties_xml(package), app_properties_xml(package));
}

DocumentProperties parse_document_properties(std::string_view core_xml, std::string_view app_xml) {
    DocumentProperties props;
    props.title = first_element_text(core_xml, "dc:title");
    props.subject = first_element_text(core_xml, "dc:subject");
    props.creator = first_element_text(core_xml, "dc:creator");
    props.keywords = first_element_text(core_xml, "cp:keywords");
    props.description = first_element_text(core_xml, "dc:description");
    props.category = first_element_text(core_xml, "cp:category");
    props.last_modified_by = first_element_text(core_xml, "cp:lastModifiedBy");
    props.created = first_element_text(core_xml, "dcterms:created");
    props.modified = first_element_text(core_xml, "dcterms:modified");
    props.company = first_element_text(app_xml, "Company");
    props.manager = first_element_text(app_xml, "Manager");
    props.pages = count_of(app_xml, "Pages");
    props.words = count_of(app_xml, "Words");
    return props;
}

std::string element_text(std::string_view element) {
    const std::size_t gt = element.find('>');
    // Testing gt above zero first keeps gt - 1 from wrapping when the text starts with ">".
    if (gt == std::string_view::npos || (gt > 0 && element[gt - 1] == '/')) return {};
    const std::size_t close = element.rfind("</");
    // Without an end tag after the start tag, everything up to the end counts as content. In
    // "<Pages>3</Pages>" gt is 6 and close is 8, so one character from position 7 is taken: "3".
    const std::size_t end = close == std::string_view::npos || close < gt ? element.size() : close;
    return unescape_xml(element.substr(gt + 1, end - gt - 1));
}

// Splices the new element between the untouched text before and after the old one. With the value
// "A & B", "<Company>Old</Company>" becomes "<Company>A &amp; B</Company>".
std::string set_property_element(std::string_view text, std::string_view root, std::string_view name,
                                 std::string_view value, std::string_view attributes) {
    const auto span = find_element_span(text, name);
    if (!span) {
        if (value.empty()) return std::string(text);
        std::string element = "<";
        // Attributes follow the name directly, so a caller's string must begin with its own space.
        element.append(name).append(attributes).append(">").append(escape_xml_text(value));
        element.append("</").append(name).append(">");
        return append_child_xml(text, root, element);
    }
    const std::string_view element = text.substr(span->start, span->end - span->start);
    std::string out(text.substr(0, span->start));
    if (value.empty()) return out.append(text.substr(span->end));
    // The comparison is on decoded text: an element that spells the same value with other escapes
    // keeps its spelling, and the unchanged text then spares a store.
    if (element_text(element) == value) return std::string(text);
    const std::size_t gt = element.find('>');
    if (gt == std::string_view::npos) return std::string(text);
    const std::string_view tag = element.substr(0, gt + 1);
    const std::string escaped = escape_xml_text(value);
    if (tag.ends_with("/>")) {
        // Opens an empty-element tag while keeping its attributes: "<Company />" loses "/>" and
        // the blank before it, then becomes "<Company>Acme</Company>".
        std::string_view open = tag.substr(0, tag.size() - 2);
        while (!open.empty() && is_xml_space(open.back())) open.remove_suffix(1);
        out.append(open).append(">").append(escaped).append("</").append(name).append(">");
    } else {
        // Only a closing tag written plainly is known to end the element; anything else
        // (blanks inside it, no end at all) would be cut into a broken part.
        std::string closing = "</";
        closing.append(name).append(">");
        // The length test makes sure the start and closing tags are separate stretches of the
        // element, not overlapping ones.
        if (element.size() < tag.size() + closing.size() || !element.ends_with(closing)) return std::string(text);
        out.append(tag).append(escaped).append(closing);
    }
    return out.append(text.substr(span->end));
}

bool set_properties(Package& package, DocumentProperty property, std::string_view value) {
    const auto index = static_cast<std::size_t>(property);
    // A value outside the enum's range makes at() throw instead of reading past the table.
    const std::string_view name = property_elements.at(index);
    if (property == DocumentProperty::Company || property == DocumentProperty::Manager) {
        std::string text = app_properties_xml(package);
        // Clearing a property when there is no text to clear succeeds without creating a part.
        if (value.empty() && text.empty()) return true;
        if (text.empty()) text = new_app_text;
        return write_package_part(package, extended_properties_relationship_type, app_part, app_content_type,
                                  set_property_element(text, "Properties", name, value, ""), "Properties");
    }
    std::string text = core_properties_xml(package);
    if (value.empty() && text.empty()) return true;
    if (text.empty()) text = new_core_text;
    std::string_view attributes;
    // An existing part may lack the two prefixes a date element uses, so they are bound before the
    // element goes in. The type attribute matters just for a newly added element, as an existing
    // one keeps its start tag.
    if (property == DocumentProperty::Created || property == DocumentProperty::LastModified) {
        const std::array<NamespaceBinding, 2> bindings{{{"dcterms", dcterms_namespace}, {"xsi", xsi_namespace}}};
        text = ensure_namespaces(text, "cp:coreProperties", bindings, {});
        attributes = " xsi:type=\"dcterms:W3CDTF\"";
    }
    return write_package_part(package, core_properties_relationship_type, core_part, core_content_type,
                              set_property_element(text, "cp:coreProperties", name, value, attributes),
                              "coreProperties");
}

// Both counts are changed in one text and stored with a single write. There is no early return for
// empty counts, so a missing part is created even when both are none.
bool set_document_counts(Package& package, std::optional<std::uint32_t> pages, std::optional<std::uint32_t> words) {
    std::string text = app_properties_xml(package);
    if (text.empty()) text = new_app_text;
    // None becomes an empty string, which set_property_element takes as removal, while a count of
    // 0 becomes "0" and is written.
    const auto decimal = [](std::optional<std::uint32_t> count) { return count ? std::to_string(*count) : std::string(); };
    text = set_property_element(text, "Properties", "Pages", decimal(pages), "");
    text = set_property_element(text, "Properties", "Words", decimal(words), "");
    return write_package_part(package, extended_properties_relationship_type, app_part, app_content_type, text,
                              "Properties");
}

bool write_package_part(Package& package, std::string_view type, std::string_view default_name,
                        std::string_view content_type, std::string_view text, std::string_view root_local_name) {
    if (const auto name = package_part_name(package, type)) {
        // Equal text returns before the target is checked. A part that cannot be read never counts
        // as equal and goes on to the check.
        if (const auto old = package.read_part_text(*name); old && *old == text) return true;
        // The relationship already leads to this part, so just its contents are replaced; its name
        // and content type entry stay.
        if (!check_related_part_target(package, *name, root_local_name)) return false;
        package.set_part_text(*name, text);
        return true;
    }
    // The default name may already belong to a part that no relationship of this type names, so it
    // goes through the same check.
    if (!check_related_part_target(package, default_name, root_local_name)) return false;
    // The relationship comes first because it can fail: returning here leaves no stored part that
    // nothing points to. The steps after it report no failure.
    if (!add_relationship(package, "", type, target_for_part("", default_name))) return false;
    package.set_part_text(default_name, text);
    ensure_override(package, default_name, content_type);
    return true;
}

}  // namespace docx
