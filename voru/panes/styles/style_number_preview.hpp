#pragma once
// The number a paragraph style's list would show first, as the styles list writes it
// before the style's name: "1.", "a)", "•", or empty for a style without a list.

#include "docx/lists/numbering.hpp"
#include "docx/styles/styles.hpp"

#include <string>
#include <string_view>

namespace voru {

std::string style_number_preview(const docx::Styles& styles, const docx::Numbering& numbering,
                                 std::string_view style_id);

}  // namespace voru
