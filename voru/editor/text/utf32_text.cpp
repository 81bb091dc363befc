/*
 * Decodes UTF-8 into one element per character and encodes it back; a byte that came in as U+FFFD
 * goes out as that character, not as the original byte.
 */
#include "voru/editor/text/utf32_text.hpp"

#include "docx/xml/utf8.hpp"

namespace voru {

std::u32string chars_of(std::string_view text) {
    std::u32string chars;
    for (std::size_t at = 0; at < text.size();) chars.push_back(docx::next_char_or_replacement(text, at));
    return chars;
}

std::string utf8_of(std::u32string_view chars) {
    std::string text;
    for (const char32_t c : chars) docx::append_utf8(text, c);
    return text;
}

}  // namespace voru
