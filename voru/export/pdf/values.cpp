#include "voru/export/pdf/values.hpp"

#include "docx/xml/utf8.hpp"

#include <charconv>
#include <cmath>
#include <zlib.h>

namespace voru {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void trim_fraction(std::string& s) {
    if (s.find('.') == std::string::npos) return;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
}

std::string zero_if_negative_zero(std::string s) {
    if (s.empty() || s == "-0") return "0";
    return s;
}

void for_each_utf16_unit(std::string_view text, auto&& unit) {
    std::size_t at = 0;
    while (at < text.size()) {
        const char32_t c = docx::next_char_or_replacement(text, at);
        if (c > 0xFFFF) {
            const char32_t v = c - 0x10000;
            unit(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
            unit(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            unit(static_cast<std::uint16_t>(c));
        }
    }
}

}  // namespace

std::string pdf_number(float v) {
    if (!std::isfinite(v)) return "0";
    char buf[64];
    // The float widens exactly, so this rounds the float's own value (ties to even).
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::fixed, 3);
    std::string s(buf, ec == std::errc{} ? end : buf);
    trim_fraction(s);
    return zero_if_negative_zero(std::move(s));
}

std::string pdf_real_text(float v) {
    if (!std::isfinite(v)) return "0";
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string s(buf, ec == std::errc{} ? end : buf);
    trim_fraction(s);
    return zero_if_negative_zero(std::move(s));
}

PdfString pdf_text_string(std::string_view text) {
    std::string bytes = "\xFE\xFF";
    for_each_utf16_unit(text, [&](std::uint16_t u) {
        bytes += static_cast<char>(u >> 8);
        bytes += static_cast<char>(u & 0xFF);
    });
    return PdfString{std::move(bytes), true};
}

std::string utf16_hex(std::string_view text) {
    std::string out;
    for_each_utf16_unit(text, [&](std::uint16_t u) {
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 15];
    });
    return out;
}

std::string compress_stream(std::string_view data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                             static_cast<uLong>(data.size()), 6);
    // compress2 fails only when memory runs out or the bound is wrong; neither happens here.
    if (rc != Z_OK) return {};
    out.resize(size);
    return out;
}

}  // namespace voru
