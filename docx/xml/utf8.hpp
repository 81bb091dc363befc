#pragma once
// UTF-8 helpers shared by the document code. Offsets "in characters" count Unicode
// scalar values; everything stored is UTF-8 bytes, and these convert between them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// Where a text stops being valid UTF-8. `length` is the maximal subpart of the bad
// sequence (at least one byte); `incomplete` means the text ends inside a sequence
// that was valid so far.
struct Utf8Error {
    std::size_t index = 0;
    std::size_t length = 0;
    bool incomplete = false;
};

std::optional<Utf8Error> find_invalid_utf8(std::string_view text);

// "invalid utf-8 sequence of {n} bytes from index {i}", or
// "incomplete utf-8 byte sequence from index {i}".
std::string describe_utf8_error(const Utf8Error& error);

// Appends the UTF-8 encoding of a scalar value.
void append_utf8(std::string& out, char32_t c);

// Decodes the scalar value at byte offset `at` of valid UTF-8 text and advances `at`
// past it.
char32_t next_char(std::string_view text, std::size_t& at);

// Decodes the scalar value at byte offset `at` of any text and advances `at` past
// it. A byte that does not begin a valid sequence gives U+FFFD and is stepped over
// alone, so malformed text gives one replacement character per bad byte.
char32_t next_char_or_replacement(std::string_view text, std::size_t& at);

// Decodes the last scalar value of non-empty UTF-8 text.
char32_t last_char(std::string_view text);

// Unicode White_Space.
bool is_white_space(char32_t c);

// The text without Unicode white space at either end.
std::string_view trim_white_space(std::string_view text);

// The runs of the text between Unicode white space, in order; bytes that are not valid
// UTF-8 count as part of a word.
std::vector<std::string_view> split_at_white_space(std::string_view text);

// Number of scalar values in valid UTF-8 text.
std::size_t char_count(std::string_view text);

// Byte offset of the character at index `chars`; the text's length when it has fewer.
std::size_t byte_offset_of_char(std::string_view text, std::size_t chars);

}  // namespace docx
