#pragma once
// The numbering part of a package: found through the main part's relationships,
// read, and stored back, created beside the main part when the package has none.

#include "docx/lists/numbering.hpp"

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace docx {

class Package;

// A numbering part with no list definitions: what a numbering text without a
// numbering root is rebuilt from.
extern const std::string_view empty_numbering_document;

// The target of the main part's numbering relationship.
std::optional<std::string> numbering_part_name(const Package& package);

// The numbering part's text; empty when there is none or it cannot be read.
std::string numbering_xml(const Package& package);

// The list definitions of the numbering part; none when there is no part.
Numbering numbering(const Package& package);

// Stores a new numbering text. Without a numbering part, "numbering.xml" (or another
// free name) is created in the main part's folder with its relationship and
// content-type override; a second call only replaces the text. Fails, with the
// package unchanged, when the main part's relationships cannot take a new entry.
std::expected<void, std::string> set_numbering_xml(Package& package, std::string_view xml);

}  // namespace docx
