/*
 * Finds, reads and stores the bibliography sources, which live in a custom XML item related from
 * the main part. One scan of the main part's relationships serves both reading and writing, and it
 * knows the sources by their content, not by the item's name. Reading falls back to a fresh APA
 * document that is not stored, so a caller can edit the text and hand it to write_sources_xml.
 * That call overwrites the item found or builds a new one with its properties part, taking the
 * steps that can be refused before the item's text is stored. Nothing is cached between calls.
 */
#include "docx/references/sources_part.hpp"

#include "docx/package/content_types.hpp"
#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/package/relationships.hpp"
#include "docx/xml/invariant.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/namespaces.hpp"
#include "docx/xml/root_element.hpp"
#include "docx/xml/unicode_case.hpp"

#include <array>
#include <cctype>
#include <openssl/rand.h>

namespace docx {

namespace {

constexpr std::string_view kCustomXmlPropertiesContentType =
    "application/vnd.openxmlformats-officedocument.customXmlProperties+xml";

// What the main part's custom XML items hold.
struct CustomXmlItems {
    std::optional<std::string> sources;  // the first item that is a sources document
    bool unreadable = false;  // an item before it exists but cannot be read as text
};

// Follows the relationships in their listed order and stops at the first sources document. A
// target that does not resolve or names no part is skipped without a flag, since there is no data
// to lose. A part that exists but gives no text sets `unreadable`, and the search goes on.
CustomXmlItems scan_custom_xml_items(const Package& package) {
    CustomXmlItems items;
    const std::string& main = package.main_part();
    const auto rels = package.read_part_text(relationships_part_name(main));
    if (!rels) return items;
    for (const Relationship& relationship : parse_relationships(*rels)) {
        if (!is_relationship_type(relationship.type, "customXml")) continue;
        const auto name = resolve_relationship_target(main, relationship);
        if (!name || !package.has_part(*name)) continue;
        const auto text = package.read_part_text(*name);
        if (!text) {
            items.unreadable = true;
            continue;
        }
        if (find_sources_root(*text)) {
            items.sources = *name;
            return items;
        }
    }
    return items;
}

std::string item_name(unsigned n) { return "customXml/item" + std::to_string(n) + ".xml"; }
std::string item_props_name(unsigned n) { return "customXml/itemProps" + std::to_string(n) + ".xml"; }

// The target of a relationship from `source_part` to a part named from the root:
// climbs out of the source's folder with "..", as documents commonly write it.
std::string relative_target(std::string_view source_part, std::string_view part_name) {
    // The part name is already a path from the root, so one "../" for each slash in the folder is
    // enough: a folder of "word/" gives "../customXml/item1.xml", and an empty folder leaves the
    // name as it is.
    std::string target;
    for (const char c : part_folder(source_part))
        if (c == '/') target += "../";
    target.append(part_name);
    return target;
}

// Looks for an Extension attribute of "xml" in any letter case, without checking which type it
// maps to. Unreadable content types count as having no default, so the caller then writes an
// override.
bool has_xml_default(const Package& package) {
    const auto types = package.read_part_text("[Content_Types].xml");
    if (!types) return false;
    std::string lowered(*types);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered.find("extension=\"xml\"") != std::string::npos;
}

}  // namespace

CitationStyleAttributes citation_style_attributes(CitationStyle style) {
    switch (style) {
        case CitationStyle::APA:
            return {"\\APASixthEditionOfficeOnline.xsl", "APA", "6"};
        case CitationStyle::MLA:
            return {"\\MLASeventhEditionOfficeOnline.xsl", "MLA", "7"};
        case CitationStyle::Chicago:
            return {"\\CHICAGO.XSL", "Chicago", "16"};
        case CitationStyle::IEEE:
            return {"\\IEEE2006OfficeOnline.xsl", "IEEE", "2006"};
        case CitationStyle::AGLC:
            return {"\\AGLC4.XSL", "AGLC", "4"};
    }
    // Reached only by a value outside the enumeration, which gets three empty views.
    return {};
}

std::optional<SourcesRoot> find_sources_root(std::string_view text) {
    const auto start = root_element_start(text);
    // A "<" that ends the text has no name after it to read.
    if (!start || *start + 1 >= text.size()) return std::nullopt;
    std::size_t name_end = *start + 1;
    while (name_end < text.size() && !is_xml_space(text[name_end]) && text[name_end] != '/' && text[name_end] != '>')
        ++name_end;
    const std::string_view name = text.substr(*start + 1, name_end - *start - 1);
    const std::size_t colon = name.find(':');
    // The prefix keeps its colon: "b:Sources" gives "b:", and the rest is compared with "Sources".
    // A root without a colon gives an empty prefix.
    const std::string_view prefix = colon == std::string_view::npos ? std::string_view{} : name.substr(0, colon + 1);
    // The namespace is searched for in the whole text, not resolved from the root's prefix.
    if (name.substr(prefix.size()) != "Sources" || text.find(bibliography_namespace) == std::string_view::npos)
        return std::nullopt;
    return SourcesRoot{std::string(prefix), *start, element_end(text, *start, name)};
}

bool is_sources_name(std::string_view name, std::string_view prefix, std::string_view local) {
    // With the prefix "b:", the name "b:Tag" matches "Tag" but "x:Tag" does not, as it is compared
    // whole.
    if (!prefix.empty() && name.starts_with(prefix)) name.remove_prefix(prefix.size());
    return name == local;
}

CitationStyle style_of_sources_root(std::string_view root_start_tag) {
    // Both values are upper-cased so that case does not matter, and the space between them keeps a
    // word from matching across their join. When they name different styles, the first test below
    // that succeeds decides.
    const std::string names = upper_case(std::string(attribute_value(root_start_tag, "StyleName").value_or("")) + " " +
                                         std::string(attribute_value(root_start_tag, "SelectedStyle").value_or("")));
    const auto has = [&](std::string_view word) { return names.find(word) != std::string::npos; };
    if (has("AGLC")) return CitationStyle::AGLC;
    if (has("IEEE")) return CitationStyle::IEEE;
    if (has("MLA")) return CitationStyle::MLA;
    if (has("CHICAGO")) return CitationStyle::Chicago;
    return CitationStyle::APA;
}

std::optional<std::string> sources_part_name(const Package& package) { return scan_custom_xml_items(package).sources; }

std::string sources_xml_or_new(const Package& package) {
    if (const auto name = sources_part_name(package))
        if (auto text = package.read_part_text(*name)) return std::move(*text);
    // Also reached when a sources part was found but its text could not be read again.
    const CitationStyleAttributes apa = citation_style_attributes(CitationStyle::APA);
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<b:Sources SelectedStyle=\"";
    text.append(escape_xml_attribute(apa.selected_style)).append("\" StyleName=\"").append(apa.style_name);
    text.append("\" Version=\"").append(apa.version).append("\"");
    // The namespace is bound both to "b" and as the default, so prefixed and unprefixed elements
    // added inside the root both belong to it.
    text.append(namespace_declarations({{"b", bibliography_namespace}, {"", bibliography_namespace}}));
    text.append("></b:Sources>");
    return text;
}

std::expected<void, std::string> write_sources_xml(Package& package, std::string_view text) {
    const CustomXmlItems items = scan_custom_xml_items(package);
    if (items.sources) {
        if (auto allowed = check_related_part_target(package, *items.sources, "Sources"); !allowed)
            return std::unexpected(std::string(kSourcesUnreadable));
        package.set_part_text(*items.sources, text);
        return {};
    }
    // Matters only when no sources item was found: the unreadable item might be the sources, and a
    // second item would then compete with it.
    if (items.unreadable) return std::unexpected(std::string(kSourcesUnreadable));

    // A number is taken only when the item, its properties and its relationships names are all
    // free. If only itemProps1.xml exists, item 2 is used, so no leftover part is overwritten or
    // picks up the new item's relationship.
    unsigned n = 1;
    while (package.has_part(item_name(n)) || package.has_part(item_props_name(n)) ||
           package.has_part(relationships_part_name(item_name(n))))
        ++n;
    const std::string item = item_name(n);
    const std::string props = item_props_name(n);
    // Made before the package is touched, so a failing random source leaves it unchanged.
    auto guid = new_guid();
    if (!guid) return std::unexpected(guid.error());
    // The main part's relationship first: it is the one step that can be refused, and
    // nothing may be stored then.
    const auto id = add_relationship(package, package.main_part(), relationship_type_uri("customXml"),
                                     relative_target(package.main_part(), item));
    if (!id) return std::unexpected(id.error());

    // Asked before the item and its properties part are stored, so the answer does not depend on
    // them.
    const bool xml_default = has_xml_default(package);
    package.set_part_text(item, text);
    std::string props_text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<ds:datastoreItem ds:itemID=\"{";
    // new_guid gives bare digits and dashes; the braces are added here.
    props_text.append(escape_xml_attribute(*guid)).append("}\"");
    props_text.append(namespace_declarations({{"ds", custom_xml_data_store_namespace}}));
    props_text.append("><ds:schemaRefs><ds:schemaRef ds:uri=\"").append(escape_xml_attribute(bibliography_namespace));
    props_text.append("\"/></ds:schemaRefs></ds:datastoreItem>");
    package.set_part_text(props, props_text);
    const auto props_id =
        add_relationship(package, item, relationship_type_uri("customXmlProps"), target_for_part(item, props));
    // The item's relationships part is new (its name was free), so it always takes one.
    expect_invariant(props_id.has_value(), "a new custom XML item takes its properties relationship");
    // The item can rely on a default for the xml extension, but the properties part has a content
    // type of its own and gets an override either way.
    if (!xml_default) ensure_override(package, item, "application/xml");
    ensure_override(package, props, kCustomXmlPropertiesContentType);
    return {};
}

std::expected<std::string, std::string> new_guid() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        return std::unexpected("A new identifier could not be made.");
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string guid;
    // Each byte gives two digits, high half first, so 0x3F becomes "3F". The dashes go in ahead of
    // bytes 4, 6, 8 and 10, after 8, 12, 16 and 20 digits.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) guid += '-';
        guid += digits[bytes[i] >> 4];
        guid += digits[bytes[i] & 0xF];
    }
    return guid;
}

}  // namespace docx
