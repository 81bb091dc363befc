#pragma once
// Unicode case mapping of UTF-8 text: full mappings (one character may become
// several, as the sharp s becomes "SS"), language-neutral. Bytes that are not valid
// UTF-8 are kept as they are. Also which characters count as letters or digits.

#include <string>
#include <string_view>

namespace docx {

// The whole text in lower case.
std::string lower_case(std::string_view text);

// The whole text in upper case.
std::string upper_case(std::string_view text);

// The text with its first character replaced by its upper-case mapping; the rest is
// unchanged.
std::string upper_case_first(std::string_view text);

// True for an ASCII letter or digit and for a character with the Unicode Alphabetic
// or Numeric property.
bool is_alphanumeric(char32_t c);

// The simple (one character to one character) upper-case mapping of one scalar value;
// the character itself when it has none.
char32_t simple_upper_case(char32_t c);

// The simple lower-case mapping of one scalar value; the character itself when it has none.
char32_t simple_lower_case(char32_t c);

// The Unicode Alphabetic property (ASCII letters included).
bool is_alphabetic(char32_t c);

// The Unicode Lowercase property.
bool is_lower_case(char32_t c);

// The Unicode Uppercase property.
bool is_upper_case(char32_t c);

}  // namespace docx
