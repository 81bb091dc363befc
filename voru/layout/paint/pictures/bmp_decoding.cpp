// BMP files, read by us: uncompressed pictures of 1, 4, 8, 16, 24 or 32 bits a pixel
// (colour masks for 16 and 32). The header, the colour table and the rows are checked
// against the file's length before a pixel is written, and a pixel naming a colour the
// table does not hold refuses the file.

#include "voru/layout/paint/pictures/picture_formats.hpp"

#include <bit>
#include <climits>
#include <cstdlib>

namespace voru {

namespace {

std::uint32_t le16(const std::uint8_t* p) { return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8); }
std::uint32_t le32(const std::uint8_t* p) { return le16(p) | (le16(p + 2) << 16); }

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kColourMasks = 3;

// One colour channel of a pixel value: its mask's bits, scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    // None for a mask whose bits are not side by side.
    static std::optional<Channel> of(std::uint32_t mask) {
        if (mask == 0) return Channel{};
        const int shift = std::countr_zero(mask);
        const std::uint32_t bits = mask >> shift;
        if ((bits & (bits + 1)) != 0) return std::nullopt;
        return Channel{mask, shift, bits};
    }
    std::uint8_t value(std::uint32_t pixel, std::uint8_t absent) const {
        if (max == 0) return absent;
        return static_cast<std::uint8_t>((std::uint64_t{(pixel & mask) >> shift} * 255 + max / 2) / max);
    }
};

struct BmpLayout {
    PictureSize size;
    bool top_down = false;
    int bits = 0;
    std::span<const std::uint8_t> palette;  // whole entries only
    std::size_t palette_entry = 4;
    Channel channels[4];  // red, green, blue, alpha (16 and 32 bits a pixel)
    std::span<const std::uint8_t> pixels;  // every row, padded to four bytes
    std::size_t stride = 0;
};

std::optional<BmpLayout> bmp_layout(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* b = bytes.data();
    const std::size_t n = bytes.size();
    if (n < kFileHeader + 16 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const std::size_t pixels_at = le32(b + 10);
    const std::size_t header = le32(b + 14);
    BmpLayout layout;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t compression = kUncompressed;
    std::size_t colours = 0;
    std::size_t header_end = kFileHeader + header;
    if (header == 12) {
        width = le16(b + 18);
        height = le16(b + 20);
        if (le16(b + 22) != 1) return std::nullopt;
        layout.bits = static_cast<int>(le16(b + 24));
        layout.palette_entry = 3;
    } else if (header == 40 || header == 52 || header == 56 || header == 108 || header == 124) {
        if (n < header_end) return std::nullopt;
        width = static_cast<std::int32_t>(le32(b + 18));
        height = static_cast<std::int32_t>(le32(b + 22));
        if (le16(b + 26) != 1) return std::nullopt;
        layout.bits = static_cast<int>(le16(b + 28));
        compression = le32(b + 30);
        colours = le32(b + 46);
    } else {
        return std::nullopt;
    }
    layout.top_down = height < 0;
    height = std::abs(height);
    if (!picture_size_allowed(width, height)) return std::nullopt;
    layout.size = {static_cast<int>(width), static_cast<int>(height)};

    const int bits = layout.bits;
    std::uint32_t masks[4] = {};
    if (compression == kColourMasks && (bits == 16 || bits == 32) && header != 12) {
        // A 40-byte header is followed by three masks; the longer ones hold them.
        if (header == 40) header_end += 12;
        if (n < header_end) return std::nullopt;
        for (int i = 0; i < (header >= 56 ? 4 : 3); ++i) masks[i] = le32(b + kFileHeader + 40 + 4 * i);
    } else if (compression != kUncompressed) {
        return std::nullopt;
    } else if (bits == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (bits == 32) {
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF, masks[3] = 0xFF000000;
    } else if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
        return std::nullopt;
    }
    for (int i = 0; i < 4; ++i) {
        const auto channel = Channel::of(masks[i]);
        if (!channel) return std::nullopt;
        layout.channels[i] = *channel;
    }
    if (pixels_at < header_end || pixels_at > n) return std::nullopt;
    if (bits <= 8) {
        // The table holds the colours it declares, at most 2^bits, and only those that
        // lie whole before the pixels.
        const std::size_t most = std::size_t{1} << bits;
        if (colours == 0 || colours > most) colours = most;
        colours = std::min(colours, (pixels_at - header_end) / layout.palette_entry);
        if (colours == 0) return std::nullopt;
        layout.palette = bytes.subspan(header_end, colours * layout.palette_entry);
    }
    layout.stride = (std::size_t(layout.size.width) * std::size_t(bits) + 31) / 32 * 4;
    const std::size_t pixel_bytes = layout.stride * std::size_t(layout.size.height);
    if (pixel_bytes > n - pixels_at) return std::nullopt;
    layout.pixels = bytes.subspan(pixels_at, pixel_bytes);
    return layout;
}

// The pixel's colour-table index in a row of 1, 4 or 8 bits a pixel.
std::size_t palette_index(const std::uint8_t* row, int x, int bits) {
    const std::size_t bit = std::size_t(x) * std::size_t(bits);
    const int shift = 8 - bits - static_cast<int>(bit % 8);
    return (row[bit / 8] >> shift) & ((1U << bits) - 1);
}

}  // namespace

std::optional<PictureSize> bmp_size(std::span<const std::uint8_t> bytes) {
    const auto layout = bmp_layout(bytes);
    if (!layout) return std::nullopt;
    return layout->size;
}

bool decode_bmp(std::span<const std::uint8_t> bytes, PictureSize size, std::uint8_t* rgba) {
    const auto layout = bmp_layout(bytes);
    if (!layout || layout->size.width != size.width || layout->size.height != size.height) return false;
    const int bits = layout->bits;
    const std::size_t colours = layout->palette.size() / layout->palette_entry;
    bool any_alpha = false;
    for (int y = 0; y < size.height; ++y) {
        const std::uint8_t* row = layout->pixels.data() + layout->stride * std::size_t(y);
        const int out_y = layout->top_down ? y : size.height - 1 - y;
        std::uint8_t* out = rgba + std::size_t(out_y) * std::size_t(size.width) * 4;
        for (int x = 0; x < size.width; ++x, out += 4) {
            if (bits <= 8) {
                const std::size_t index = palette_index(row, x, bits);
                if (index >= colours) return false;
                const std::uint8_t* entry = layout->palette.data() + index * layout->palette_entry;
                out[0] = entry[2], out[1] = entry[1], out[2] = entry[0], out[3] = 255;
            } else if (bits == 24) {
                const std::uint8_t* p = row + std::size_t(x) * 3;
                out[0] = p[2], out[1] = p[1], out[2] = p[0], out[3] = 255;
            } else {
                const std::uint8_t* p = row + std::size_t(x) * std::size_t(bits / 8);
                const std::uint32_t pixel = bits == 16 ? le16(p) : le32(p);
                for (int c = 0; c < 4; ++c) out[c] = layout->channels[c].value(pixel, c == 3 ? 255 : 0);
                any_alpha = any_alpha || out[3] != 0;
            }
        }
    }
    // Many writers leave the fourth byte of 32-bit pixels zero: such a picture is opaque,
    // not invisible.
    if (bits >= 16 && !any_alpha)
        for (std::size_t i = 3; i < size.byte_size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace voru
