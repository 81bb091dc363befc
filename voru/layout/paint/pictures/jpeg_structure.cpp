#include "voru/layout/paint/pictures/jpeg_structure.hpp"

#include "voru/layout/paint/pictures/picture_decoding.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace voru {

namespace {

unsigned be16(const std::uint8_t* p) { return (unsigned{p[0]} << 8) | p[1]; }

bool is_frame_marker(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Moves `at` past the entropy-coded data of a scan, to the marker that ends it (stuffed
// zeros and restart markers are part of the data). False when the file ends first.
bool skip_scan_data(const std::uint8_t* b, std::size_t n, std::size_t& at) {
    while (at < n) {
        const void* mark = std::memchr(b + at, 0xFF, n - at);
        if (!mark || static_cast<const std::uint8_t*>(mark) + 1 >= b + n) return false;
        at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(mark) - b);
        const unsigned next = b[at + 1];
        if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) return true;
        at += 2;
    }
    return false;
}

// A Huffman table segment holds whole tables only: each a class and number byte, sixteen
// code counts and as many symbols as the counts add up to, never more than 256. The decoder
// fills fixed arrays from these counts without checking them.
bool huffman_tables_whole(const std::uint8_t* segment, std::size_t size) {
    std::size_t at = 0;
    while (at < size) {
        if (size - at < 17) return false;
        std::size_t symbols = 0;
        for (std::size_t i = 1; i <= 16; ++i) symbols += segment[at + i];
        if (symbols > 256 || symbols > size - at - 17) return false;
        at += 17 + symbols;
    }
    return true;
}

bool is_progressive(unsigned marker) { return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE; }

// The bytes of every DCT coefficient of the picture: each component's blocks, its
// samples scaled by its sampling factors and rounded up to whole blocks of its MCU, as
// the decoder lays them out. None for a sampling factor outside 1 to 4, which the decoder
// refuses.
std::optional<std::size_t> coefficient_bytes(const std::uint8_t* components, int count, int width, int height) {
    int max_h = 1;
    int max_v = 1;
    const auto h_factor = [&](int c) { return components[3 * c + 1] >> 4; };
    const auto v_factor = [&](int c) { return components[3 * c + 1] & 0x0F; };
    for (int c = 0; c < count; ++c) {
        if (h_factor(c) < 1 || h_factor(c) > 4 || v_factor(c) < 1 || v_factor(c) > 4) return std::nullopt;
        max_h = std::max(max_h, h_factor(c));
        max_v = std::max(max_v, v_factor(c));
    }
    const auto blocks = [](std::size_t samples, int factor, int max_factor) {
        const std::size_t divisor = 8 * std::size_t(max_factor);
        const std::size_t wanted = (samples * std::size_t(factor) + divisor - 1) / divisor;
        return (wanted + std::size_t(factor) - 1) / std::size_t(factor) * std::size_t(factor);
    };
    std::size_t bytes = 0;
    for (int c = 0; c < count; ++c)
        bytes +=
            blocks(std::size_t(width), h_factor(c), max_h) * blocks(std::size_t(height), v_factor(c), max_v) * 64 * 2;
    return bytes;
}

}  // namespace

std::optional<JpegFrame> jpeg_frame(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* b = bytes.data();
    const std::size_t n = bytes.size();
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::optional<JpegFrame> frame;
    std::size_t coefficients = 0;
    bool multiple_passes = false;
    bool adobe = false;
    int scans = 0;
    std::size_t p = 2;
    while (true) {
        if (p >= n || b[p] != 0xFF) return std::nullopt;
        while (p < n && b[p] == 0xFF) ++p;  // fill bytes
        if (p >= n) return std::nullopt;
        const unsigned marker = b[p++];
        if (marker == 0xD9) {
            if (!frame || scans == 0) return std::nullopt;
            frame->adobe = adobe;
            frame->scans = scans;
            if (multiple_passes) frame->kept_coefficient_bytes = coefficients;
            return frame;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0x00 || marker == 0xD8 || p + 2 > n) return std::nullopt;
        const std::size_t length = be16(b + p);
        if (length < 2 || length > n - p) return std::nullopt;
        const std::uint8_t* segment = b + p + 2;
        const std::size_t size = length - 2;
        p += length;
        if (marker == 0xC4 && !huffman_tables_whole(segment, size)) return std::nullopt;
        if (marker == 0xEE && !frame && size >= 5 && std::memcmp(segment, "Adobe", 5) == 0) adobe = true;
        if (is_frame_marker(marker)) {
            if (frame || size < 6) return std::nullopt;
            const JpegFrame found{marker, segment[0], static_cast<int>(be16(segment + 3)),
                                  static_cast<int>(be16(segment + 1)), segment[5]};
            if (found.components < 1 || found.components > 4 || size != 6 + 3 * std::size_t(found.components) ||
                !picture_size_allowed(found.width, found.height))
                return std::nullopt;
            const std::optional<std::size_t> all =
                coefficient_bytes(segment + 6, found.components, found.width, found.height);
            if (!all) return std::nullopt;
            coefficients = *all;
            multiple_passes = is_progressive(marker);
            frame = found;
        }
        if (marker == 0xDA) {
            if (!frame || size < 1 || segment[0] < 1 || segment[0] > 4 || size != 4 + 2 * std::size_t(segment[0]) ||
                !skip_scan_data(b, n, p))
                return std::nullopt;
            if (scans == 0 && segment[0] < frame->components) multiple_passes = true;
            ++scans;
        }
    }
}

}  // namespace voru
