#pragma once
// Whether a whole part reads as XML, checked with expat before a part is replaced.

#include <optional>
#include <string>
#include <string_view>

namespace docx {

// The qualified name of the root element of `text` (UTF-8, whatever its declaration
// says) when the whole text is well-formed XML; none otherwise. A text that declares
// entities counts as unreadable: they are never expanded here.
std::optional<std::string> well_formed_root_name(std::string_view text);

}  // namespace docx
