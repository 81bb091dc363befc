/*
 * Turns floats, text and stream data into the forms a PDF holds. Content numbers are rounded to
 * three decimals while dictionary reals keep their shortest exact form, and both UTF-16 functions
 * share one walk over the code units. The compressor carries a single zlib state from stream to
 * stream, so two threads must not use one at the same time.
 */
#include "voru/export/pdf/values.hpp"

#include "docx/xml/utf8.hpp"

#include <charconv>
#include <cmath>
#include <zlib.h>

namespace voru {

namespace {

constexpr char kValueHex[] = "0123456789ABCDEF";

void trim_fraction(std::string& s) {
    // Without a point the zeros are part of the whole number: 610 would shrink to 61.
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
            // U+1F600 leaves 0xF600: its upper bits 0x3D give D83D, its lower ten bits 0x200 give
            // DE00.
            const char32_t v = c - 0x10000;
            unit(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
            unit(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            unit(static_cast<std::uint16_t>(c));
        }
    }
}

}  // namespace

void append_pdf_number(std::string& out, float v) {
    if (!std::isfinite(v)) {
        out += '0';
        return;
    }
    // Thousandths of the float's own value, exactly: its 24-bit significand times 1000
    // fits a double's 53 bits. Rounding them to a whole number (ties to even) is rounding
    // the value to three decimals.
    const double thousandths = static_cast<double>(v) * 1000.0;
    // Below this bound the rounded value fits the 64-bit integer used further down. Floats past
    // it, from about 1e12, are whole numbers, so the three decimals are zeros and are trimmed
    // away.
    if (!(std::fabs(thousandths) < 1e15)) {
        char buf[64];
        const auto [end, ec] =
            std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::fixed, 3);
        std::string_view s(buf, ec == std::errc{} ? end : buf);
        while (s.ends_with('0')) s.remove_suffix(1);
        if (s.ends_with('.')) s.remove_suffix(1);
        out += s;
        return;
    }
    const auto rounded = static_cast<std::int64_t>(std::nearbyint(thousandths));
    // Tested before the sign is written, so -0.0001f comes out as 0 and not -0.
    if (rounded == 0) {
        out += '0';
        return;
    }
    if (rounded < 0) out += '-';
    const std::uint64_t magnitude = rounded < 0 ? 0 - static_cast<std::uint64_t>(rounded) : rounded;
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude / 1000);
    out.append(buf, end);
    unsigned fraction = static_cast<unsigned>(magnitude % 1000);
    if (fraction == 0) return;
    char digits[4] = {'.', static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                      static_cast<char>('0' + fraction % 10)};
    // The fraction is not zero here, so the loop stops at a digit before reaching the point: 62
    // gives .062 and 500 gives .5.
    std::size_t length = 4;
    while (digits[length - 1] == '0') --length;
    out.append(digits, length);
}

std::string pdf_number(float v) {
    std::string out;
    append_pdf_number(out, v);
    return out;
}

std::string pdf_real_text(float v) {
    if (!std::isfinite(v)) return "0";
    char buf[64];
    // The value stays a float: widened to double, 595.2756f would print the many further digits of
    // its binary value.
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
        for (int shift = 12; shift >= 0; shift -= 4) out += kValueHex[(u >> shift) & 15];
    });
    return out;
}

StreamCompressor::StreamCompressor() : stream_(std::make_unique<z_stream>()) {
    ready_ = deflateInit(stream_.get(), 6) == Z_OK;
}

StreamCompressor::~StreamCompressor() {
    if (ready_) deflateEnd(stream_.get());
}

std::string StreamCompressor::compress(std::string_view data) {
    // The reset drops the previous stream's state and totals but keeps zlib's memory and level, so
    // the output depends on the data alone.
    if (!ready_ || deflateReset(stream_.get()) != Z_OK) return {};
    z_stream& z = *stream_;
    // The lambda's return value becomes the length of room_, so a stream that does not finish
    // gives an empty string.
    room_.resize_and_overwrite(deflateBound(&z, static_cast<uLong>(data.size())), [&](char* buffer, std::size_t size) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        z.avail_in = static_cast<uInt>(data.size());
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = static_cast<uInt>(size);
        // With the whole input and room for its bound, one call finishes the stream.
        return deflate(&z, Z_FINISH) == Z_STREAM_END ? static_cast<std::size_t>(z.total_out) : 0;
    });
    return room_;
}

}  // namespace voru
