#pragma once
// The relationships of a part, looked up and extended through the package. Every
// call reads the part's relationships part again, so one call sees what the last
// one stored. The relationships part is changed by inserting one element as text;
// everything else in it stays as it was written.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

class Package;

enum class TargetMode { Internal, External };

// The reading functions take a missing or unreadable relationships part as one
// without relationships.

// The part that relationship `id` of `source_part` points at; none for an unknown
// id, an external target or one that does not resolve inside the package.
std::optional<std::string> relationship_target(const Package& package, std::string_view source_part,
                                               std::string_view id);

// The bytes of that part; none when the id does not resolve or the part cannot be read.
std::optional<std::vector<std::uint8_t>> related_part_bytes(const Package& package, std::string_view source_part,
                                                            std::string_view id);

// The part for a relationship type: the first relationship of `source_part` with
// type `kind` (such as "footnotes" or "settings", in either type family, or a full
// type URI as is_relationship_type takes it) that has an id and a target resolving
// inside the package. Every lookup of a part by type goes through here.
std::optional<std::string> part_for_relationship_type(const Package& package, std::string_view source_part,
                                                      std::string_view kind);

// Every part a relationship of `source_part` with one of the types `kinds` points at,
// each once, in the order of the relationships.
std::vector<std::string> parts_for_relationship_types(const Package& package, std::string_view source_part,
                                                      std::span<const std::string_view> kinds);

// The target that a relationship of `source_part` uses for `part_name`: relative
// when the part lies in or below the source's folder, else absolute.
std::string target_for_part(std::string_view source_part, std::string_view part_name);

// Adds a relationship of `source_part` with the smallest free id "rId1", "rId2", ...
// and returns that id. A missing relationships part is started anew; one that
// cannot be read, or has no Relationships root to hold the new element, is refused
// with a sentence for the user, and the package is not changed then.
std::expected<std::string, std::string> add_relationship(Package& package, std::string_view source_part,
                                                         std::string_view type, std::string_view target,
                                                         TargetMode mode = TargetMode::Internal);

}  // namespace docx
