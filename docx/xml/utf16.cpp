/*
 * Turns UTF-16 XML into UTF-8 in one forward pass. The bytes must have passed
 * starts_with_utf16_bom first, because the conversion takes the byte order from the first byte and
 * skips two bytes unchecked. Single units and surrogate pairs go through append_utf8, and the
 * first bad unit ends the pass with an error. The declaration is relabelled last, on the finished
 * text.
 */
#include "docx/xml/utf16.hpp"

#include "docx/xml/utf8.hpp"

#include <string_view>

namespace docx {

namespace {

// Rewrites the value of the XML declaration's encoding pseudo-attribute.
void relabel_declaration(std::string& text) {
    if (!text.starts_with("<?xml")) return;
    const std::size_t end = text.find("?>");
    const std::size_t name = text.find("encoding", 5);
    // An "encoding" found after the "?>" is document content, so it must stay untouched.
    if (end == std::string::npos || name == std::string::npos || name > end) return;
    std::size_t at = text.find_first_not_of(" \t\r\n", name + 8);
    if (at == std::string::npos || text[at] != '=') return;
    at = text.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string::npos || (text[at] != '"' && text[at] != '\'')) return;
    // The value ends at the same kind of quote that opened it.
    const std::size_t close = text.find(text[at], at + 1);
    if (close == std::string::npos || close > end) return;
    text.replace(at + 1, close - at - 1, "UTF-8");
}

}  // namespace

bool starts_with_utf16_bom(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF));
}

std::expected<std::string, std::string> utf16_xml_to_utf8(std::span<const std::uint8_t> bytes) {
    const bool little_endian = bytes[0] == 0xFF;
    const auto unit_at = [&](std::size_t i) {
        return static_cast<char16_t>(little_endian ? bytes[i] | bytes[i + 1] << 8 : bytes[i] << 8 | bytes[i + 1]);
    };
    std::string text;
    // Enough for the loop: a two-byte unit becomes at most three bytes, and a four-byte pair
    // becomes four.
    text.reserve(bytes.size() * 3 / 2);
    std::size_t i = 2;
    while (i < bytes.size()) {
        if (bytes.size() - i < 2)
            return std::unexpected("incomplete utf-16 byte sequence from index " + std::to_string(i));
        const char16_t unit = unit_at(i);
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return std::unexpected("invalid utf-16 sequence from index " + std::to_string(i));
        if (unit < 0xD800 || unit > 0xDBFF) {
            append_utf8(text, unit);
            i += 2;
            continue;
        }
        if (bytes.size() - i < 4)
            return std::unexpected("incomplete utf-16 byte sequence from index " + std::to_string(i));
        const char16_t low = unit_at(i + 2);
        if (low < 0xDC00 || low > 0xDFFF)
            return std::unexpected("invalid utf-16 sequence from index " + std::to_string(i));
        // The high half gives the upper ten bits: D83D DE00 is 0x10000 + 0xF400 + 0x200 = U+1F600.
        append_utf8(text, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
        i += 4;
    }
    relabel_declaration(text);
    return text;
}

}  // namespace docx
