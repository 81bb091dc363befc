/*
 * Turns entity and character references into the characters they stand for. One function decodes a
 * single name, a second walks a text from "&" to "&" and offers it each candidate name, and the
 * remaining functions only choose the rules. The walk reads the input and writes to a separate
 * string, so a character that decoding yields is not taken for the start of another reference.
 */
#include "docx/xml/entities.hpp"

#include "docx/xml/npos.hpp"
#include "docx/xml/utf8.hpp"

#include <cstdint>

namespace docx {

namespace {

// Gives -1 for a character that is no digit in the chosen base; letters count only when `hex` is
// set.
int digit_value(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (!hex) return -1;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An entity name is short: "quot", or "#x10FFFF" at the most; a longer one cannot decode.
constexpr std::size_t longest_attribute_reference = 10;

}  // namespace

bool append_decoded_reference(std::string& out, std::string_view name, const ReferenceRules& rules) {
    static constexpr std::pair<std::string_view, char> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, c] : named) {
        if (name == entity) {
            out += c;
            return true;
        }
    }
    if (!name.starts_with('#')) return false;
    name.remove_prefix(1);
    const bool hex = name.starts_with('x') || (rules.upper_case_x && name.starts_with('X'));
    if (hex) name.remove_prefix(1);
    if (name.starts_with('+')) name.remove_prefix(1);
    // "#", "#x" and "#+" end up here with no digits left and are refused.
    if (name.empty()) return false;
    const std::uint32_t base = hex ? 16 : 10;
    std::uint32_t value = 0;
    for (char c : name) {
        const int digit = digit_value(c, hex);
        if (digit < 0) return false;
        // "#x41" runs 4, then 4 * 16 + 1 = 65, which is "A". Since `value` was at most 0x10FFFF
        // before this step, the product fits in 32 bits.
        value = value * base + static_cast<std::uint32_t>(digit);
        if (value > 0x10FFFF) return false;  // past every scalar value; also stops overflow
    }
    // Surrogates are not characters, and U+0000 cannot be written back into XML.
    if ((value == 0 && !rules.nul_allowed) || (value >= 0xD800 && value <= 0xDFFF)) return false;
    append_utf8(out, value);
    return true;
}

std::string decode_references(std::string_view text, const ReferenceRules& rules) {
    using Undecoded = ReferenceRules::Undecoded;
    // One byte more than the longest name, so that the ";" after a name of full length is still
    // seen. No limit is kept apart because npos + 1 would wrap to 0.
    const std::size_t window = rules.longest_name == npos ? npos : rules.longest_name + 1;
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t amp = text.find('&'); amp != npos; amp = text.find('&', pos)) {
        const std::string_view after = text.substr(amp + 1, window);
        const std::size_t semi = after.find(';');
        // Without a limit, no ";" here means none for a later "&" either, so the rest is copied as
        // it stands.
        if (semi == npos && window == npos && rules.undecoded != Undecoded::KeepAmpersand) break;
        out.append(text.substr(pos, amp - pos));
        if (semi == npos) {  // a name past the limit: the "&" is a plain character
            out += '&';
            pos = amp + 1;
            continue;
        }
        if (semi != npos && append_decoded_reference(out, after.substr(0, semi), rules)) {
            // `semi` counts from the byte after "&", so 2 more steps past both marks: "&lt;" at 0
            // has `semi` 2 and the scan goes on at 4.
            pos = amp + semi + 2;
            continue;
        }
        switch (rules.undecoded) {
            case Undecoded::Keep:
                out.append(text.substr(amp, semi + 2));
                pos = amp + semi + 2;
                break;
            case Undecoded::Drop:
                pos = amp + semi + 2;
                break;
            // Only the "&" is consumed, so a reference further on still decodes: "&x&lt;" first
            // fails as the name "x&lt", then gives "&x<".
            case Undecoded::KeepAmpersand:
                out += '&';
                pos = amp + 1;
                break;
        }
    }
    out.append(text.substr(pos));
    return out;
}

std::string decode_entity(std::string_view name) {
    std::string out;
    append_decoded_reference(out, name, {});
    return out;
}

std::string decode_attribute_value(std::string_view value) {
    return decode_references(
        value, {.undecoded = ReferenceRules::Undecoded::KeepAmpersand, .longest_name = longest_attribute_reference});
}

std::string unescape_xml(std::string_view text) {
    return decode_references(text, {.nul_allowed = true, .upper_case_x = true});
}

}  // namespace docx
