#pragma once
// Headers and footers: parts of their own with one w:hdr or w:ftr root holding block
// content, named by a section's w:headerReference and w:footerReference children
// through relationships of the main part. Reading them, making new ones, rewriting
// their content and editing the references of a w:sectPr text.

#include "docx/body/body.hpp"
#include "docx/sections/sections.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace docx {

class Package;

// Which pages a reference serves.
enum class HeaderFooterKind : std::uint8_t { Default = 0, First = 1, Even = 2 };

// One header or footer part as read. Relationship ids inside `xml` belong to this
// part: resolve them with relationship_target(package, name, id).
struct HeaderFooterPart {
    std::string name;
    bool is_footer = false;
    std::string xml;
};

// The header or footer part that relationship `id` of the main part names; none when
// the id does not resolve, the part cannot be read or has neither root.
std::optional<HeaderFooterPart> header_footer_part(const Package& package, std::string_view id);

// That part's content parsed as a body (without a final w:sectPr).
std::optional<Body> header_footer_body(const Package& package, std::string_view id);

// Makes a new header or footer part beside the main part, holding one empty
// paragraph of style Header or Footer, with its relationship and content-type
// override; returns the relationship id. When the relationships part cannot take the
// new relationship nothing is stored and the user's sentence is returned.
std::expected<std::string, std::string> add_header_footer_part(Package& package, bool is_footer);

// Stores `part_xml` with the content of its root replaced by `new_inner_xml` (an
// empty-element root is opened). Nothing is stored when the root is missing or the
// text does not change, nor, with the user's sentence, when the part may not be
// replaced (check_related_part_target).
std::expected<void, std::string> set_header_footer_content(Package& package, std::string_view part_name, bool is_footer,
                                                           std::string_view part_xml, std::string_view new_inner_xml);

// Whether the settings ask for different headers on even and odd pages.
bool even_and_odd_headers(const Package& package);

// The relationship id of a section's first header (or footer) reference of `kind`;
// none when there is no such reference or it has no r:id.
std::optional<std::string> section_header_ref(std::string_view sect_pr, bool is_footer, HeaderFooterKind kind);

// The relationship id of the header (or footer) of `kind` that section `section` shows:
// its own, else that of the nearest earlier section naming one; none when no section up
// to it has one.
std::optional<std::string> shown_header_footer_ref(std::span<const SectionEntry> sections, std::size_t section,
                                                   bool is_footer, HeaderFooterKind kind);

// The w:sectPr text with the reference of `kind` set to `id`, or removed without one.
// A new reference goes among the references, headers before footers, ahead of every
// other child.
std::string set_header_footer_ref(std::string_view sect_pr, bool is_footer, HeaderFooterKind kind,
                                  const std::optional<std::string>& id);

}  // namespace docx
