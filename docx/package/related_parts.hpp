#pragma once
// Parts that hang off the main part through a relationship of a given type (settings,
// comments, notes, the glossary): finding them, and writing one with its relationship
// and content type made when it is new.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace docx {

class Package;

// The part that the first relationship of the main part with type `type` and a
// target inside the package points at. A type of the transitional family also
// matches its strict twin. Relationships without an id, external ones and targets
// that leave the package are passed over.
std::optional<std::string> related_part_name(const Package& package, std::string_view type);

// Whether a writer may replace `part_name` with a part whose root element has the
// local name `root_local_name` (empty: any root). The main part, relationships
// parts, the content types part and (unless the root is "styles") the styles part
// are never replaced, and a part already there must be readable, well-formed XML
// whose root has that local name: a relationship aimed at the wrong part, or a
// damaged part, would otherwise lose what the part holds. The user's sentence when
// the part must be left alone.
std::expected<void, std::string> check_related_part_target(const Package& package, std::string_view part_name,
                                                           std::string_view root_local_name);

// Stores `text` as the part related_part_name finds. Without one, the part is made as
// `file_name` beside the main part (another free name when that one is taken), with
// a relationship of `type` and a content-type override. Returns the part's name, or
// the user's sentence when the part found fails check_related_part_target against
// `root_local_name` or the relationships part cannot take a new entry; nothing is
// stored then.
std::expected<std::string, std::string> write_related_part(Package& package, std::string_view type,
                                                           std::string_view file_name, std::string_view content_type,
                                                           std::string_view text,
                                                           std::string_view root_local_name = {});

}  // namespace docx
