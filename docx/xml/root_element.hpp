#pragma once
// The root element of a small package part (relationships, content types), found
// and extended as text so that everything else in the part stays as written.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace docx {

// Offset of the root element's "<", past the declaration, comments, processing
// instructions and a document type.
std::optional<std::size_t> root_element_start(std::string_view text);

// The qualified name of the root element as written.
std::optional<std::string_view> root_element_name(std::string_view text);

// A qualified name without its prefix.
std::string_view local_name(std::string_view name);

enum class ChildPlace { First, Last };

// The text with a self-closing element "<{prefix}{child_local_name}{attributes}/>"
// inserted as the first or the last child of its root, whose local name must be
// `root_local_name`; the prefix is the root's, so the child shares its namespace.
// A self-closing root is opened first. None when there is no such root, or when a
// last child is asked for and the root has no closing tag.
std::optional<std::string> insert_root_child(std::string_view text, std::string_view root_local_name,
                                             std::string_view child_local_name, std::string_view attributes,
                                             ChildPlace place);

}  // namespace docx
