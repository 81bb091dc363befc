#pragma once
// Text as a string of characters (Unicode scalar values) and back to UTF-8, for code
// that looks at characters by index.

#include <string>
#include <string_view>

namespace voru {

// Each byte that does not begin a valid UTF-8 sequence gives U+FFFD.
std::u32string chars_of(std::string_view text);

std::string utf8_of(std::u32string_view chars);

}  // namespace voru
