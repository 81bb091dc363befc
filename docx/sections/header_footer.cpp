/*
 * Resolves a relationship id of the main part to a header or footer part, parses or replaces that
 * part's content, and edits the references that sections hold to such parts. The root element
 * found in the text, not the relationship's type, decides whether a part is a header or a footer.
 * The reference functions work purely on w:sectPr text, so their caller has to store what they
 * return. Making a part and showing it are separate steps: the id from add_header_footer_part must
 * still be written into a section with set_header_footer_ref.
 */
#include "docx/sections/header_footer.hpp"

#include "docx/package/content_types.hpp"
#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/package/relationships.hpp"
#include "docx/package/settings.hpp"
#include "docx/sections/detail/element_inner.hpp"
#include "docx/sections/sections.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/namespaces.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <vector>

namespace docx {

namespace {

// The content type, the root name and the relationship type of a new part are picked from the same
// is_footer flag and have to agree with one another.
constexpr std::string_view header_content_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";
constexpr std::string_view footer_content_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml";

// The namespaces a new root declares: the two its own content uses, then those of
// pictures, shapes and newer markup that content pasted or moved into it may carry.
std::string root_namespaces() {
    // Each prefix listed in mc:Ignorable must be declared on the same root, or the markup is
    // invalid. Removing w14, wp14 or w15 from the declarations therefore means removing it from
    // the list too.
    return namespace_declarations({{"w", wordprocessingml_namespace},
                                   {"r", relationships_namespace},
                                   {"mc", markup_compatibility_namespace},
                                   {"o", office_namespace},
                                   {"v", vml_namespace},
                                   {"w10", word_vml_namespace},
                                   {"wp", wordprocessing_drawing_namespace},
                                   {"a", drawingml_namespace},
                                   {"pic", picture_namespace},
                                   {"wps", wordprocessing_shape_namespace},
                                   {"wpg", wordprocessing_group_namespace},
                                   {"wp14", wordprocessing_drawing_2010_namespace},
                                   {"w14", wordml_2010_namespace},
                                   {"w15", wordml_2012_namespace}}) +
           " mc:Ignorable=\"w14 wp14 w15\"";
}

std::string_view root_name(bool is_footer) { return is_footer ? "w:ftr" : "w:hdr"; }

std::string_view reference_name(bool is_footer) { return is_footer ? "w:footerReference" : "w:headerReference"; }

// The w:type value written for a kind.
std::string_view header_footer_kind_name(HeaderFooterKind kind) {
    // Default leaves the switch and shares the final return, so a value outside the enum is also
    // written as "default".
    switch (kind) {
        case HeaderFooterKind::First:
            return "first";
        case HeaderFooterKind::Even:
            return "even";
        case HeaderFooterKind::Default:
            break;
    }
    return "default";
}

// The kind a reference's w:type names (no w:type is Default); none for any other value.
std::optional<HeaderFooterKind> header_footer_kind_from_type(std::optional<std::string_view> type) {
    // The comparison is exact, case included. An unknown value gives none, which equals no kind,
    // so the lookups below pass over such a reference instead of taking it for the default one.
    if (!type || *type == "default") return HeaderFooterKind::Default;
    if (*type == "first") return HeaderFooterKind::First;
    if (*type == "even") return HeaderFooterKind::Even;
    return std::nullopt;
}

// The kind of a reference element, from the start of its text.
std::optional<HeaderFooterKind> reference_kind(std::string_view element) {
    // Only the start tag is looked at, so the text may run on past the element, as it does when
    // set_header_footer_ref calls this.
    return header_footer_kind_from_type(attribute_value(start_tag_of(element), "w:type"));
}

}  // namespace

// Takes the span of the whole element and cuts the two tags off it. For "<w:hdr><w:p/></w:hdr>"
// the span is 0 to 21, the start tag takes 7 bytes and the end tag 8, so the content is 7 to 13.
std::optional<ElementInner> find_element_inner(std::string_view text, std::string_view name) {
    const auto span = find_element_span(text, name);
    if (!span) return std::nullopt;
    const std::string_view tag = start_tag_of(text.substr(span->start));
    // A start tag that is cut off has no ">" at its end, and no content position can be derived
    // from it.
    if (!tag.ends_with('>')) return std::nullopt;
    const std::size_t content_start = span->start + tag.size();
    // Both content offsets lie just behind the "/>": "<w:hdr/>" at offset 0 gives 0, 8, 8. Callers
    // that insert content must open the tag first.
    if (tag.ends_with("/>")) return ElementInner{span->start, content_start, content_start};
    std::string close = "</";
    close.append(name).append(">");
    // Keeps the subtraction below from wrapping around, and the end tag from overlapping the start
    // tag.
    if (span->end < content_start + close.size()) return std::nullopt;
    const std::size_t content_end = span->end - close.size();
    // The end tag has to be spelled exactly as built here; any other ending of the span counts as
    // no end tag.
    if (text.substr(content_end, close.size()) != close) return std::nullopt;
    return ElementInner{span->start, content_start, content_end};
}

std::optional<HeaderFooterPart> header_footer_part(const Package& package, std::string_view id) {
    auto name = relationship_target(package, package.main_part(), id);
    if (!name) return std::nullopt;
    auto xml = package.read_part_text(*name);
    if (!xml) return std::nullopt;
    bool is_footer = false;
    // The header root is tried first, and a text with neither root is no header or footer part,
    // whatever the relationship says.
    if (!find_element_inner(*xml, "w:hdr")) {
        if (!find_element_inner(*xml, "w:ftr")) return std::nullopt;
        is_footer = true;
    }
    return HeaderFooterPart{std::move(*name), is_footer, std::move(*xml)};
}

std::optional<Body> header_footer_body(const Package& package, std::string_view id) {
    const auto part = header_footer_part(package, id);
    if (!part) return std::nullopt;
    // The part carries its text but no offsets, so the root is located again, under the name that
    // matches the flag found on reading.
    const auto inner = find_element_inner(part->xml, root_name(part->is_footer));
    if (!inner) return std::nullopt;
    // The content alone has no document around it, so it is wrapped before it is parsed. The view
    // points into `part`, which outlives the call.
    auto body = Body::parse(fragment_document(
        std::string_view(part->xml).substr(inner->content_start, inner->content_end - inner->content_start)));
    if (!body) return std::nullopt;
    return std::move(*body);
}

std::expected<std::string, std::string> add_header_footer_part(Package& package, bool is_footer) {
    // The stem serves both as the start of the file name and as the name of the relationship type.
    const std::string_view stem = is_footer ? "footer" : "header";
    const std::string folder(part_folder(package.main_part()));
    std::string name;
    // Takes the lowest free number, so gaps are filled: with header1.xml and header3.xml present
    // the new part is header2.xml.
    for (unsigned n = 1;; ++n) {
        name = folder;
        name.append(stem).append(std::to_string(n)).append(".xml");
        if (!package.has_part(name)) break;
    }
    // The relationship first: when it cannot be added, no orphan part is left behind.
    auto id = add_relationship(package, package.main_part(), relationship_type_uri(stem),
                               target_for_part(package.main_part(), name));
    if (!id) return id;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<";
    xml.append(root_name(is_footer)).append(root_namespaces()).append("><w:p><w:pPr><w:pStyle w:val=\"");
    // The paragraph only refers to the style by its id; no style definition is added here.
    xml.append(is_footer ? "Footer" : "Header").append("\"/></w:pPr></w:p></").append(root_name(is_footer)).append(">");
    package.set_part_text(name, xml);
    ensure_override(package, name, is_footer ? footer_content_type : header_content_type);
    return id;
}

std::expected<void, std::string> set_header_footer_content(Package& package, std::string_view part_name, bool is_footer,
                                                           std::string_view part_xml, std::string_view new_inner_xml) {
    // The check comes before any work on the text, and its error is handed on unchanged.
    if (auto allowed = check_related_part_target(package, part_name, is_footer ? "ftr" : "hdr"); !allowed)
        return allowed;
    const std::string_view root = root_name(is_footer);
    const auto inner = find_element_inner(part_xml, root);
    // A missing root is reported as success, so a result without an error does not prove that
    // something was stored.
    if (!inner) return {};
    std::string text(part_xml.substr(0, inner->content_start));
    // Equal offsets alone are not enough: "<w:hdr></w:hdr>" has empty content too, but its end tag
    // already exists and must not be written twice.
    if (inner->content_start == inner->content_end && text.ends_with("/>")) {
        // Turns the empty-element tag into a pair: "<w:hdr />" loses "/>" and then the space, and
        // becomes "<w:hdr>", the new content and "</w:hdr>".
        text.resize(text.size() - 2);
        while (!text.empty() && is_xml_space(text.back())) text.pop_back();
        text.append(">").append(new_inner_xml).append("</").append(root).append(">");
    } else {
        text.append(new_inner_xml);
    }
    // For a root with an end tag the rest begins with that tag; for an opened root it is whatever
    // followed the "/>".
    text.append(part_xml.substr(inner->content_end));
    // Opening an empty root counts as a change even when the new content is empty, because the
    // tags then differ.
    if (text != part_xml) package.set_part_text(part_name, text);
    return {};
}

bool even_and_odd_headers(const Package& package) {
    const auto settings = settings_element_in(settings_text(package));
    // Missing settings and a missing w:evenAndOddHeaders both read as false.
    return settings && child_on_off(*settings, "w:evenAndOddHeaders").value_or(false);
}

std::optional<std::string> section_header_ref(std::string_view sect_pr, bool is_footer, HeaderFooterKind kind) {
    const std::string_view name = reference_name(is_footer);
    for (const ChildElement& child : child_elements(sect_pr)) {
        if (child.name != name) continue;
        const std::string_view element = sect_pr.substr(child.start, child.end - child.start);
        if (reference_kind(element) != kind) continue;
        const auto id = attribute_value(start_tag_of(element), "r:id");
        // The first reference of the kind decides: without an r:id the search ends here, and a
        // later one of the same kind is not consulted.
        if (!id) return std::nullopt;
        // The id is returned decoded; set_header_footer_ref escapes it again when writing.
        return decode_attribute_value(*id);
    }
    return std::nullopt;
}

std::optional<std::string> shown_header_footer_ref(std::span<const SectionEntry> sections, std::size_t section,
                                                   bool is_footer, HeaderFooterKind kind) {
    // `k` is one above the index, so the unsigned counter can stop at 0: section 2 looks at
    // entries 2, 1, 0. A section past the end starts from the last entry, and an empty list gives
    // none.
    for (std::size_t k = std::min(section + 1, sections.size()); k > 0; --k)
        if (auto id = section_header_ref(sections[k - 1].sect_pr, is_footer, kind)) return id;
    return std::nullopt;
}

std::string set_header_footer_ref(std::string_view sect_pr, bool is_footer, HeaderFooterKind kind,
                                  const std::optional<std::string>& id) {
    // A new reference may go directly behind the start tag, which needs an element with content
    // rather than an empty-element tag. All offsets below refer to this text, not to the argument.
    std::string text = open_sect_pr(sect_pr);
    const std::string_view name = reference_name(is_footer);
    std::string element;
    // Without an id `element` stays empty, so the replacement below becomes a removal.
    if (id) {
        element.append("<").append(name).append(" w:type=\"").append(header_footer_kind_name(kind));
        element.append("\" r:id=\"").append(escape_xml_attribute(*id)).append("\"/>");
    }
    const std::vector<ChildElement> children = child_elements(text);
    std::optional<std::size_t> last_header_end;
    std::optional<std::size_t> last_footer_end;
    std::optional<std::size_t> first_footer_start;
    for (const ChildElement& child : children) {
        if (child.name == name && reference_kind(std::string_view(text).substr(child.start)) == kind) {
            // The edit makes the remaining child offsets stale, so the function returns at once.
            // Further references of the same kind are left as they are.
            text.replace(child.start, child.end - child.start, element);
            return text;
        }
        if (child.name == "w:headerReference") last_header_end = child.end;
        if (child.name == "w:footerReference") {
            last_footer_end = child.end;
            if (!first_footer_start) first_footer_start = child.start;
        }
    }
    // There was nothing to remove, but the text comes back as open_sect_pr gave it, which may
    // differ from the argument in form.
    if (!id) return text;
    const std::size_t after_start_tag = start_tag_of(text).size();
    // A footer goes behind the last footer, else behind the last header; a header goes behind the
    // last header, else before the first footer. With no references at all, either goes right
    // behind the start tag. No edit has been made at this point, so the recorded offsets still
    // hold.
    std::size_t at = after_start_tag;
    if (is_footer)
        at = last_footer_end.value_or(last_header_end.value_or(after_start_tag));
    else
        at = last_header_end.value_or(first_footer_start.value_or(after_start_tag));
    text.insert(at, element);
    return text;
}

}  // namespace docx
