/*
 * Changes case in UTF-8 text and classifies single code points, using ICU. The string functions go
 * through map_case, which applies full mappings that may change the length; the simple_ functions
 * map one code point to exactly one.
 */
#include "docx/xml/unicode_case.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace docx {

namespace {

using MapFunction = void (*)(const char*, std::uint32_t, icu::StringPiece, icu::ByteSink&, icu::Edits*, UErrorCode&);

// Maps with the root locale, so that the result does not depend on the user's
// language settings.
std::string map_case(std::string_view text, MapFunction map) {
    // ICU takes lengths as 32-bit signed integers, so a longer text is returned unchanged instead
    // of having its size cut by the cast below.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return std::string(text);
    }
    std::string out;
    // Only a first guess: U+0130 takes two bytes but its lower-case form takes three.
    out.reserve(text.size());
    icu::StringByteSink<std::string> sink(&out);
    UErrorCode error = U_ZERO_ERROR;
    // The empty locale name selects the root locale.
    map("", 0, icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())), sink, nullptr, error);
    // On an error the output may be incomplete, so the input is returned instead.
    return U_SUCCESS(error) ? out : std::string(text);
}

}  // namespace

std::string lower_case(std::string_view text) { return map_case(text, &icu::CaseMap::utf8ToLower); }

std::string upper_case(std::string_view text) { return map_case(text, &icu::CaseMap::utf8ToUpper); }

std::string upper_case_first(std::string_view text) {
    if (text.empty()) return {};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // A UTF-8 character has at most four bytes, so no more need be looked at, and the cast cannot
    // overflow.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 4));
    std::int32_t end = 0;
    UChar32 c = 0;
    U8_NEXT(bytes, end, length, c);
    // U8_NEXT sets a negative value for an ill-formed or truncated sequence.
    if (c < 0) return std::string(text);
    // Only the first character is mapped, and it may grow into several: sharp s followed by "ig"
    // gives "SSig".
    return map_case(text.substr(0, static_cast<std::size_t>(end)), &icu::CaseMap::utf8ToUpper) +
           std::string(text.substr(static_cast<std::size_t>(end)));
}

bool is_alphanumeric(char32_t c) {
    // Setting bit 0x20 folds ASCII capitals onto small letters: 'A' 0x41 becomes 0x61. The
    // neighbours '@' and '[' become 0x60 and 0x7B, just outside the range.
    if (c < 0x80) return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    const auto code = static_cast<UChar32>(c);
    // The numeric type also admits characters such as the fraction one half, which are not
    // alphabetic.
    return u_hasBinaryProperty(code, UCHAR_ALPHABETIC) || u_getIntPropertyValue(code, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool is_alphabetic(char32_t c) {
    if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    // The range is tested before the cast, since values from 0x80000000 up would turn negative.
    return c <= 0x10FFFF && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool is_lower_case(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z';
    return c <= 0x10FFFF && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE);
}

bool is_upper_case(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z';
    return c <= 0x10FFFF && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE);
}

char32_t simple_upper_case(char32_t c) {
    // Values beyond the last code point have no mapping and come back unchanged.
    if (c > 0x10FFFF) return c;
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

char32_t simple_lower_case(char32_t c) {
    if (c > 0x10FFFF) return c;
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

}  // namespace docx
