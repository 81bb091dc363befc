// PNG files through libpng's simplified reading interface, after a walk over the chunks
// that refuses a file cut short before any pixel is inflated.

#include "voru/layout/paint/pictures/picture_formats.hpp"

#include <cstring>
#include <png.h>

namespace voru {

namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Every chunk whole, up to the end chunk.
bool chunks_whole(std::span<const std::uint8_t> bytes) {
    std::size_t at = 8;
    while (bytes.size() - at >= 12) {
        const std::size_t length = be32(bytes.data() + at);
        if (length > bytes.size() - at - 12) return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;
}

// A png_image that is always freed.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    bool begin(std::span<const std::uint8_t> bytes) {
        return bytes.size() >= 8 && chunks_whole(bytes) &&
               png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
    }
};

}  // namespace

std::optional<PictureSize> png_size(std::span<const std::uint8_t> bytes) {
    PngImage png;
    if (!png.begin(bytes) || !picture_size_allowed(png.image.width, png.image.height)) return std::nullopt;
    return PictureSize{static_cast<int>(png.image.width), static_cast<int>(png.image.height)};
}

bool decode_png(std::span<const std::uint8_t> bytes, PictureSize size, std::uint8_t* rgba) {
    PngImage png;
    if (!png.begin(bytes) || png.image.width != static_cast<png_uint_32>(size.width) ||
        png.image.height != static_cast<png_uint_32>(size.height))
        return false;
    png.image.format = PNG_FORMAT_RGBA;
    return png_image_finish_read(&png.image, nullptr, rgba, 0, nullptr) != 0 &&
           (png.image.warning_or_error & PNG_IMAGE_ERROR) == 0;
}

}  // namespace voru
