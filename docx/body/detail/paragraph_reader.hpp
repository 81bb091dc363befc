#pragma once

#include "docx/body/body.hpp"

#include <optional>
#include <string_view>

namespace docx {

// A body-level w:p element read run by run; none when something in it cannot be
// edited that way (tracked moves and formatting changes, a field that goes on into
// another paragraph), and the paragraph is then kept as an element.
std::optional<Paragraph> read_paragraph(std::string_view xml);

}  // namespace docx
