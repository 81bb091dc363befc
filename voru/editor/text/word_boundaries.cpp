/*
 * Finds where a word move ends by skipping non-word characters first and word characters second.
 * In "one, two" going back from 5 gives 0, and going forward from 3 gives 8. Positions past the
 * end count as the end.
 */
#include "voru/editor/text/word_boundaries.hpp"

#include "docx/xml/unicode_case.hpp"

#include <algorithm>

namespace voru {

bool is_word_character(char32_t c) {
    return c == U'_' || c == U'\'' || docx::is_alphanumeric(c);
}

std::size_t previous_word_boundary(std::u32string_view chars, std::size_t at) {
    std::size_t i = std::min(at, chars.size());
    while (i > 0 && !is_word_character(chars[i - 1])) --i;
    while (i > 0 && is_word_character(chars[i - 1])) --i;
    return i;
}

std::size_t next_word_boundary(std::u32string_view chars, std::size_t at) {
    std::size_t i = std::min(at, chars.size());
    while (i < chars.size() && !is_word_character(chars[i])) ++i;
    while (i < chars.size() && is_word_character(chars[i])) ++i;
    return i;
}

}  // namespace voru
