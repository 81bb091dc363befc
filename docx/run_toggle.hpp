#pragma once
// The on/off run formats that formatting commands switch and selection queries test.

#include <cstdint>

namespace docx {

// Each toggle has a fixed code, 0 to 6.
enum class RunToggle : std::uint8_t {
    Bold = 0,
    Italic = 1,
    Underline = 2,
    DoubleUnderline = 3,
    Strike = 4,
    Superscript = 5,
    Subscript = 6,
};

}  // namespace docx
