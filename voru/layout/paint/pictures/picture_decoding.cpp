/*
 * Chooses a reader by a file's first bytes and uses it in two steps: admission reads the declared
 * size and takes the pixel bytes from the budget, then decoding fills a zeroed buffer of that
 * size. decode_picture runs both and returns the bytes when the second step fails. A caller that
 * runs the steps itself has to give them back on failure, since decode_admitted_picture never sees
 * the budget.
 */
#include "voru/layout/paint/pictures/picture_decoding.hpp"

#include "voru/layout/paint/pictures/picture_formats.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace voru {

namespace {

bool starts_with(std::span<const std::uint8_t> bytes, std::string_view signature) {
    // The length test guards std::equal, which would otherwise read past a file shorter than the
    // signature. The cast matters for bytes such as 0x89, negative where char is signed.
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin(),
                      [](char s, std::uint8_t b) { return static_cast<std::uint8_t>(s) == b; });
}

struct PictureFormat {
    std::optional<PictureSize> (*size)(std::span<const std::uint8_t> bytes);
    bool (*decode)(std::span<const std::uint8_t> bytes, PictureSize size, std::uint8_t* rgba);
};

// The reader of a file's format, told by its first bytes.
std::optional<PictureFormat> format_of(std::span<const std::uint8_t> bytes) {
    using namespace std::string_view_literals;
    if (starts_with(bytes, "\x89PNG\r\n\x1A\n"sv)) return PictureFormat{png_size, decode_png};
    if (starts_with(bytes, "\xFF\xD8\xFF"sv)) return PictureFormat{jpeg_size, decode_jpeg};
    if (starts_with(bytes, "GIF87a"sv) || starts_with(bytes, "GIF89a"sv)) return PictureFormat{gif_size, decode_gif};
    if (starts_with(bytes, "BM"sv)) return PictureFormat{bmp_size, decode_bmp};
    return std::nullopt;
}

}  // namespace

bool picture_size_allowed(long long width, long long height) {
    // Both sides are bounded before they are multiplied, so the product cannot overflow. At the
    // full side of 16384, a height of 6103 passes (99,991,552 pixels) and 6104 does not
    // (100,007,936).
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

bool PictureBudget::take(std::size_t bytes) {
    if (!has_room(bytes)) return false;
    used_ += bytes;
    return true;
}

// Clamped so that returning more than was taken stops at zero instead of wrapping around.
void PictureBudget::give_back(std::size_t bytes) { used_ -= std::min(bytes, used_); }

std::optional<PictureSize> admit_picture(std::span<const std::uint8_t> bytes, PictureBudget& budget) {
    const std::optional<PictureFormat> format = format_of(bytes);
    if (!format) return std::nullopt;
    // The header first: the size is checked before any pixel memory is taken.
    const std::optional<PictureSize> size = format->size(bytes);
    // The size check precedes byte_size(), whose casts would turn a negative side into a huge
    // count.
    if (!size || !picture_size_allowed(size->width, size->height) ||
        !budget.has_room(size->byte_size() + size->decoder_bytes) || !budget.take(size->byte_size()))
        return std::nullopt;
    return size;
}

std::optional<DecodedPicture> decode_admitted_picture(std::span<const std::uint8_t> bytes, PictureSize size) {
    const std::optional<PictureFormat> format = format_of(bytes);
    if (!format || !picture_size_allowed(size.width, size.height)) return std::nullopt;
    // Zeroed memory is what the readers expect, and calloc pairs with the std::free in the
    // picture's deleter.
    DecodedPicture picture{size.width, size.height,
                           decltype(DecodedPicture::rgba)(static_cast<std::uint8_t*>(std::calloc(size.byte_size(), 1)))};
    if (!picture.rgba || !format->decode(bytes, size, picture.rgba.get())) return std::nullopt;
    return picture;
}

std::optional<DecodedPicture> decode_picture(std::span<const std::uint8_t> bytes, PictureBudget& budget) {
    const std::optional<PictureSize> size = admit_picture(bytes, budget);
    if (!size) return std::nullopt;
    auto picture = decode_admitted_picture(bytes, *size);
    if (!picture) budget.give_back(size->byte_size());
    return picture;
}

}  // namespace voru
