/*
 * Looks up and adds the links from one part to others, kept as XML text in a separate
 * relationships part. The reading functions get that text from relationships_text, search its
 * Relationship elements by id or type, and turn the target into a part name. add_relationship
 * builds one element as text, inserts it last under the root and stores the whole text back.
 * Nothing is cached here, so a new id is free with respect to the text read in the same call.
 */
#include "docx/package/relationships.hpp"

#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/namespaces.hpp"
#include "docx/xml/root_element.hpp"

#include <algorithm>

namespace docx {

namespace {

// Stands in for a relationships part that is missing or cannot be read.
const std::string empty_relationships_document =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships" +
    namespace_declarations({{"", package_relationships_namespace}}) + "></Relationships>";

constexpr std::string_view damaged_relationships =
    "This document's list of linked parts is damaged, so nothing can be added to it.";

// Gives the same empty document for a missing part and an unreadable one, which suits the reading
// functions; a writer has to tell the two apart first, as add_relationship does.
std::string relationships_text(const Package& package, std::string_view source_part) {
    auto text = package.read_part_text(relationships_part_name(source_part));
    return text ? std::move(*text) : std::string(empty_relationships_document);
}

// "rId" and the smallest number from 1 that no Id="rId{n}" in the text uses.
std::string free_relationship_id(std::string_view rels_text) {
    for (std::uint64_t n = 1;; ++n) {
        std::string id = "rId";
        id.append(std::to_string(n));
        // The closing quote belongs to the search, or "rId1" would be found inside "rId12". With
        // rId1 and rId3 in use, rId2 is returned.
        std::string attribute = "Id=\"";
        attribute.append(id).append("\"");
        if (rels_text.find(attribute) == std::string_view::npos) return id;
    }
}

}  // namespace

std::optional<std::string> relationship_target(const Package& package, std::string_view source_part,
                                               std::string_view id) {
    const auto relationship = find_relationship_by_id(relationships_text(package, source_part), id);
    if (!relationship) return std::nullopt;
    return resolve_relationship_target(source_part, *relationship);
}

std::optional<std::vector<std::uint8_t>> related_part_bytes(const Package& package, std::string_view source_part,
                                                            std::string_view id) {
    const auto name = relationship_target(package, source_part, id);
    if (!name) return std::nullopt;
    auto bytes = package.read_part_bytes(*name);
    if (!bytes) return std::nullopt;
    return std::move(*bytes);
}

std::optional<std::string> part_for_relationship_type(const Package& package, std::string_view source_part,
                                                      std::string_view kind) {
    for (const Relationship& relationship : parse_relationships(relationships_text(package, source_part))) {
        if (relationship.id.empty() || !is_relationship_type(relationship.type, kind)) continue;
        // A target that does not resolve does not end the search: a later relationship of the same
        // type may still give the part.
        if (auto name = resolve_relationship_target(source_part, relationship)) return name;
    }
    return std::nullopt;
}

std::vector<std::string> parts_for_relationship_types(const Package& package, std::string_view source_part,
                                                      std::span<const std::string_view> kinds) {
    std::vector<std::string> parts;
    for (const Relationship& relationship : parse_relationships(relationships_text(package, source_part))) {
        const auto of_kind = [&](std::string_view kind) { return is_relationship_type(relationship.type, kind); };
        if (relationship.id.empty() || !std::ranges::any_of(kinds, of_kind)) continue;
        auto name = resolve_relationship_target(source_part, relationship);
        // Compared after resolving, so "styles.xml" and "/word/styles.xml" in the relationships of
        // "word/document.xml" give one entry; the names have to match to the letter.
        if (name && std::ranges::find(parts, *name) == parts.end()) parts.push_back(std::move(*name));
    }
    return parts;
}

std::string target_for_part(std::string_view source_part, std::string_view part_name) {
    const std::string_view folder = part_folder(source_part);
    // From "word/document.xml", "word/settings.xml" becomes "settings.xml" and
    // "customXml/item1.xml" becomes "/customXml/item1.xml". A source at the root has an empty
    // folder, which starts any name, so the name is used as it is.
    if (part_name.starts_with(folder)) return std::string(part_name.substr(folder.size()));
    std::string target = "/";
    target.append(part_name);
    return target;
}

std::expected<std::string, std::string> add_relationship(Package& package, std::string_view source_part,
                                                         std::string_view type, std::string_view target,
                                                         TargetMode mode) {
    const std::string rels_name = relationships_part_name(source_part);
    // Only a missing part is started anew: replacing one that is there but cannot be
    // read would drop every link the source part has.
    if (package.has_part(rels_name) && !package.read_part_text(rels_name))
        return std::unexpected(std::string(damaged_relationships));
    const std::string text = relationships_text(package, source_part);
    std::string id = free_relationship_id(text);
    std::string attributes = " Id=\"";
    // Type and target come from the caller and are escaped for the quoted attributes; the id
    // consists of letters and digits put together above.
    attributes.append(id).append("\" Type=\"").append(escape_xml_attribute(type));
    attributes.append("\" Target=\"").append(escape_xml_attribute(target)).append("\"");
    if (mode == TargetMode::External) attributes.append(" TargetMode=\"External\"");
    const auto changed = insert_root_child(text, "Relationships", "Relationship", attributes, ChildPlace::Last);
    if (!changed) return std::unexpected(std::string(damaged_relationships));
    package.set_part_text(rels_name, *changed);
    return id;
}

}  // namespace docx
