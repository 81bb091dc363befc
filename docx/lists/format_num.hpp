#pragma once
// The text of a number in one of the number formats of w:numFmt, shared by note
// marks, page numbers and list markers.

#include <cstdint>
#include <string>
#include <string_view>

namespace docx {

// Letter, Roman and symbol forms grow with the value; above this they are written in
// plain decimal so that a huge start value in a file cannot build a huge text.
inline constexpr std::int64_t max_spelled_number = 10'000;

// `value` in the format named `format` (matched exactly): "decimal" and every unknown
// name give plain decimal; "none" and "bullet" nothing; "lowerRoman"/"upperRoman"
// Roman numerals and "lowerLetter"/"upperLetter" a repeated letter (27 is "aa"), both
// empty below 1; "decimalZero" a leading zero for 0 to 9.
std::string format_num(std::int64_t value, std::string_view format);

}  // namespace docx
