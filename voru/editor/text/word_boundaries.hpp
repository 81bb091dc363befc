#pragma once
// Word boundaries for deleting by word, changing case and the caret's word moves. A
// word character is alphabetic or numeric in Unicode, "_" or an apostrophe.

#include <cstddef>
#include <string_view>

namespace voru {

bool is_word_character(char32_t c);

// Back over the non-word characters before `at`, then over the word before them.
std::size_t previous_word_boundary(std::u32string_view chars, std::size_t at);

// Forward over the non-word characters at `at`, then over the word after them.
std::size_t next_word_boundary(std::u32string_view chars, std::size_t at);

}  // namespace voru
