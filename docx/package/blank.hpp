#pragma once
// A new document from nothing.

#include <cstdint>
#include <string>
#include <vector>

namespace docx {

// The bytes of a new package: an A4 page with one empty paragraph and a minimal style
// sheet, in the five parts a package needs.
std::vector<std::uint8_t> blank_docx();

// The colour value "auto".
std::string auto_string();

}  // namespace docx
