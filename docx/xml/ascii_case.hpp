#pragma once
// Comparing names that are matched ignoring the case of ASCII letters only, such as
// part names and file extensions.

#include <string_view>

namespace docx {

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b);

}  // namespace docx
