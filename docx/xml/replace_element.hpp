#pragma once
// Replacing one element of an XML text by its qualified name.

#include <optional>
#include <string>
#include <string_view>

namespace docx {

// The text with the first element named `name` (find_element_span: its start tag to
// the end of its closing tag, or its empty-element tag) replaced by `replacement`;
// none when there is no such element.
std::optional<std::string> replace_element(std::string_view text, std::string_view name, std::string_view replacement);

}  // namespace docx
