#pragma once
// Lenient forms of the number readers for values that list and note definitions
// carry: surrounding Unicode white space is ignored, and distances in twips are
// rounded to whole numbers. The grammars are those of docx/xml/numbers.hpp.

#include <cstdint>
#include <optional>
#include <string_view>

namespace docx {

// read_int64 of the text with surrounding white space removed.
std::optional<std::int64_t> read_int64_trimmed(std::string_view text);

// A distance in twips: the trimmed text read as a float, rounded to the nearest
// whole number (halves away from zero) and saturated to 32 bits.
std::optional<std::int32_t> read_twips(std::string_view text);

}  // namespace docx
