#pragma once
// The document's descriptive properties: the core properties part (title, author,
// dates, ...) and the extended properties part (company, manager, counts), both named
// by the package's own relationships. Reading them, setting one property, and writing
// a package-level part with its relationship and content type when it is new.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace docx {

class Package;

inline constexpr std::string_view core_properties_relationship_type =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
inline constexpr std::string_view extended_properties_relationship_type =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties";

struct DocumentProperties {
    std::string title;
    std::string subject;
    std::string creator;
    std::string keywords;
    std::string description;
    std::string category;
    std::string last_modified_by;
    std::string created;  // as written, not converted
    std::string modified;
    std::string company;
    std::string manager;
    std::optional<std::uint32_t> pages;
    std::optional<std::uint32_t> words;
};

// The properties set_properties sets; Title to LastModified live in the core part,
// Company and Manager in the extended part.
enum class DocumentProperty : std::uint8_t {
    Title = 0,
    Subject = 1,
    Author = 2,
    Tags = 3,
    Comments = 4,
    Categories = 5,
    LastModifiedBy = 6,
    Created = 7,
    LastModified = 8,
    Company = 9,
    Manager = 10,
};

// The part that the first package relationship of `type` names inside the package.
std::optional<std::string> package_part_name(const Package& package, std::string_view type);

// The text of the core or extended properties part; empty when there is none or it
// cannot be read.
std::string core_properties_xml(const Package& package);
std::string app_properties_xml(const Package& package);

DocumentProperties properties(const Package& package);
DocumentProperties parse_document_properties(std::string_view core_xml, std::string_view app_xml);

// The decoded content of one element's text (from its "<" to its end), not trimmed;
// empty for an empty-element tag.
std::string element_text(std::string_view element);

// The properties text with element `name` holding `value` (escaped): an existing
// element keeps its start tag and gets the new content, an empty value removes it, a
// missing one is added as the last child of `root` with `attributes` in its start tag.
// A text whose element is not closed by "</name>" is returned unchanged.
std::string set_property_element(std::string_view text, std::string_view root, std::string_view name,
                                 std::string_view value, std::string_view attributes);

// Sets one property, storing its part only when the text changes. False when the part
// the relationship names is not a properties part (it is left alone then).
bool set_properties(Package& package, DocumentProperty property, std::string_view value);

// Writes the page and word counts into the extended properties part (made when
// missing); a count that is none takes its element out. False as set_properties.
bool set_document_counts(Package& package, std::optional<std::uint32_t> pages, std::optional<std::uint32_t> words);

// Stores a package-level part: under the name its relationship of `type` gives, or as
// `default_name` with a new relationship and content-type override. Nothing is stored
// when the text is unchanged; false when the part found may not be replaced by one
// whose root has the local name `root_local_name`, or the relationship cannot be added.
bool write_package_part(Package& package, std::string_view type, std::string_view default_name,
                        std::string_view content_type, std::string_view text, std::string_view root_local_name);

}  // namespace docx
