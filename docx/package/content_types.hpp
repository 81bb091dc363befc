#pragma once
// Entries of the package's content types part, added as text so that everything
// else in it stays as written. A content types part that cannot be read, or that
// has no Types root, is left alone: there is nothing sound to add to.

#include <string_view>

namespace docx {

class Package;

// Adds a Default for a file extension (lower case, no dot) as the first entry,
// unless one for that extension exists in any letter case.
void ensure_default_content_type(Package& package, std::string_view extension, std::string_view content_type);

// Adds an Override for a part as the last entry, unless that part name has one
// (compared ignoring ASCII case, as part names are).
void ensure_override(Package& package, std::string_view part_name, std::string_view content_type);

}  // namespace docx
