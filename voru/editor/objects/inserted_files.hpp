#pragma once
// Text from another document put in after the caret paragraph: its top-level blocks,
// without the ones that point into parts this document lacks and without section
// properties.

#include "voru/editor/core/editor.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

inline constexpr const char* kFileNotRead = "That file could not be read. ";
inline constexpr const char* kFileHasNoText = "That file has no text this document can take.";

// The text with every w:sectPr element taken out.
std::string without_section_properties(std::string_view xml);

// Opens `bytes` as a document and puts its blocks after the caret paragraph as one
// undo step, declaring on this document's root the namespace prefixes they use. A
// block that refers to pictures, links, notes or comments of its own document is
// left out and counted in the status message.
void insert_text_from_file(Editor& editor, std::vector<std::uint8_t> bytes);

}  // namespace voru
