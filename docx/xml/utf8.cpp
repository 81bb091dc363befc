/*
 * Validates, encodes, decodes and splits UTF-8 held as plain bytes. The checking functions share
 * two rules, sequence_length for the lead byte and second_byte_ok for the byte after it; later
 * bytes need only be 80..BF. next_char does the decoding without checking continuation bytes, and
 * next_char_or_replacement runs those checks before handing over to it. The functions that walk
 * backwards or count rely on continuation bytes having 10 as their top two bits.
 */
#include "docx/xml/utf8.hpp"

#include <cstdint>
#include <optional>

namespace docx {

namespace {

// Number of bytes a sequence with this lead byte has; 0 for a byte that cannot lead.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The range the second byte must fall in; it is narrower than 80..BF after the lead
// bytes that would otherwise allow overlong forms, surrogates or values past U+10FFFF.
bool second_byte_ok(unsigned char lead, unsigned char b) {
    switch (lead) {
        case 0xE0:
            return b >= 0xA0 && b <= 0xBF;
        case 0xED:
            return b >= 0x80 && b <= 0x9F;
        case 0xF0:
            return b >= 0x90 && b <= 0xBF;
        case 0xF4:
            return b >= 0x80 && b <= 0x8F;
        default:
            return b >= 0x80 && b <= 0xBF;
    }
}

}  // namespace

// Reports the first fault only. A text ending in E2 82 gives length 2 and incomplete, since a
// third byte could still complete it; E2 followed by 28 gives length 1 and not incomplete, because
// 28 can never continue the sequence.
std::optional<Utf8Error> find_invalid_utf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // Runs of ASCII are the common case: step over them eight bytes at a time.
        while (i + 8 <= size) {
            std::uint64_t word;
            __builtin_memcpy(&word, bytes + i, 8);
            // A set top bit in some byte of the word means non-ASCII, so the byte-wise code below
            // takes over from the start of this word.
            if (word & 0x8080808080808080ULL) break;
            i += 8;
        }
        // The word loop may have used up the text exactly, as with 16 ASCII bytes, and then there
        // is no lead byte to read.
        if (i >= size) break;
        const unsigned char lead = bytes[i];
        const std::size_t need = sequence_length(lead);
        if (need == 0) return Utf8Error{i, 1, false};
        std::size_t good = 1;
        while (good < need) {
            if (i + good >= size) return Utf8Error{i, good, true};
            const unsigned char b = bytes[i + good];
            const bool ok = good == 1 ? second_byte_ok(lead, b) : (b >= 0x80 && b <= 0xBF);
            if (!ok) return Utf8Error{i, good, false};
            ++good;
        }
        i += need;
    }
    return std::nullopt;
}

std::string describe_utf8_error(const Utf8Error& error) {
    if (error.incomplete) return "incomplete utf-8 byte sequence from index " + std::to_string(error.index);
    return "invalid utf-8 sequence of " + std::to_string(error.length) + " bytes from index " +
           std::to_string(error.index);
}

// The lead byte carries the length and the top bits, and the following bytes carry six bits each:
// U+20AC becomes E2 82 AC. Surrogates and values past U+10FFFF are not rejected, so the caller
// must pass a scalar value.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Needs `at` to be inside the text. A byte that cannot lead, or whose sequence would run past the
// end, is returned as its own value, so a stray A0 comes back as U+00A0.
char32_t next_char(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t need = sequence_length(lead);
    if (need == 0 || at + need > text.size()) need = 1;  // not valid UTF-8: take one byte
    // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    char32_t c = need == 1 ? lead : lead & (0x7F >> need);
    for (std::size_t k = 1; k < need; ++k) c = (c << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    at += need;
    return c;
}

char32_t next_char_or_replacement(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t need = sequence_length(lead);
    bool valid = need != 0 && text.size() - at >= need;
    for (std::size_t k = 1; valid && k < need; ++k) {
        const auto b = static_cast<unsigned char>(text[at + k]);
        valid = k == 1 ? second_byte_ok(lead, b) : (b >= 0x80 && b <= 0xBF);
    }
    if (!valid) {
        // Moving one byte rather than the whole expected length lets a valid character right after
        // a bad lead byte still be read.
        ++at;
        return 0xFFFD;
    }
    return next_char(text, at);
}

char32_t last_char(std::string_view text) {
    // An empty text would make this wrap around, hence the non-empty precondition.
    std::size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return next_char(text, at);
}

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view trim_white_space(std::string_view text) {
    std::size_t front = 0;
    while (front < text.size()) {
        // Decoding moves a copy of the offset, so `front` passes a character only once it is known
        // to be white space.
        std::size_t next = front;
        if (!is_white_space(next_char(text, next))) break;
        front = next;
    }
    text.remove_prefix(front);
    while (!text.empty()) {
        // Steps back over continuation bytes to the lead byte, so that the last character is
        // decoded and removed whole.
        std::size_t last = text.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
        std::size_t at = last;
        if (!is_white_space(next_char(text, at))) break;
        text.remove_suffix(text.size() - last);
    }
    return text;
}

std::size_t char_count(std::string_view text) {
    std::size_t n = 0;
    // Counts the bytes that are not continuation bytes, which is one for each character of valid
    // text.
    for (char ch : text) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return n;
}

std::size_t byte_offset_of_char(std::string_view text, std::size_t chars) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes are passed over, so the offset returned is a character's first byte:
        // in "é" followed by "a", character 1 is at byte 2.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen == chars) return i;
        ++seen;
    }
    return text.size();
}

std::vector<std::string_view> split_at_white_space(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    std::optional<std::size_t> word_start;
    while (at < text.size()) {
        const std::size_t here = at;
        // A stray A0 byte reads as U+FFFD here and stays in its word; next_char would give U+00A0
        // and split the word there.
        const bool blank = is_white_space(next_char_or_replacement(text, at));
        if (blank && word_start) {
            words.push_back(text.substr(*word_start, here - *word_start));
            word_start.reset();
        } else if (!blank && !word_start) {
            word_start = here;
        }
    }
    // The last word has no white space after it to close it.
    if (word_start) words.push_back(text.substr(*word_start));
    return words;
}

}  // namespace docx
