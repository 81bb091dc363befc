#pragma once
// The document settings part: reading one child of its root and setting or removing
// one in schema order. Children are named and written with the "w" prefix; a part
// that uses another prefix for the namespace is translated (see part_prefixes.hpp).

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace docx {

class Package;

// The relationship type and content type of the settings part.
std::string settings_relationship_type();
inline constexpr std::string_view settings_content_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";

// The settings part's text; empty when there is none or it cannot be read.
std::string settings_text(const Package& package);

// The settings element of a settings text with its names written "w:", or none
// when the text has no settings root in the main namespace.
std::optional<std::string> settings_element_in(std::string_view settings_text);

// A copy of the first direct child named `name` of the settings root.
std::optional<std::string> setting_element(const Package& package, std::string_view name);

// Puts `child` (the XML of one element named `name`) in place of any child of that
// name, at its place in schema order, or removes that child when `child` is none.
// A document without a settings part gets one beside its main part; nothing is
// stored when nothing changes. A settings part that cannot be read, or whose root is
// not a closed settings element of the main namespace, is left as it is and the
// user's sentence returned.
std::expected<void, std::string> set_setting(Package& package, std::string_view name,
                                             std::optional<std::string_view> child);

}  // namespace docx
