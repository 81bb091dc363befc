#pragma once
// Part names and the relationships that link parts. A part name is a key inside the
// package (no leading "/"), never a file path. Relationship targets are resolved the
// way the packaging conventions say: against the folder of the part that owns them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// One Relationship element, with its attribute values' entities decoded.
struct Relationship {
    std::string id;
    std::string type;
    std::string target;
    bool external = false;
};

// The folder of a part, with its trailing "/"; empty for a part at the root.
std::string_view part_folder(std::string_view part_name);

// The relationships part of a part ("word/document.xml" gives
// "word/_rels/document.xml.rels"); the empty name stands for the package itself,
// whose relationships are "_rels/.rels".
std::string relationships_part_name(std::string_view part_name);

// The Relationship elements of a relationships part, in order.
std::vector<Relationship> parse_relationships(std::string_view rels_text);

std::optional<Relationship> find_relationship_by_id(std::string_view rels_text, std::string_view id);

// Whether a relationship type URI is `kind` (such as "styles" or "image") in either
// the transitional or the strict family of relationship types. `kind` may also be a
// full type URI: a transitional one matches its strict twin too, any other only
// itself.
bool is_relationship_type(std::string_view type, std::string_view kind);

// The transitional type URI of `kind`, the one new relationships are written with.
std::string relationship_type_uri(std::string_view kind);


// The part name a relationship of `source_part` points at (the empty source is the
// package). Percent escapes are decoded and "." and ".." folded. There is none for an
// external target, a URI with a scheme or authority, a target that climbs above the
// package root, or one that holds "\" or NUL.
std::optional<std::string> resolve_relationship_target(std::string_view source_part, const Relationship& relationship);

}  // namespace docx
