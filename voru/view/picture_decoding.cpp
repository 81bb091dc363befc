/*
 * Decodes a picture in steps that go from cheap to costly: signature, byte count, header, then
 * pixels. A failure at any step gives nullopt, and the result owns its own copy of the pixels.
 */
#include "voru/view/picture_decoding.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <stb/stb_image.h>

namespace voru {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 3> kJpegSignature{0xFF, 0xD8, 0xFF};

template <std::size_t N>
bool starts_with(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& signature) {
    return bytes.size() >= N && std::equal(signature.begin(), signature.end(), bytes.begin());
}

struct StbiFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

std::optional<platform::RgbaImage> decode_picture(std::span<const std::uint8_t> bytes) {
    if (!starts_with(bytes, kPngSignature) && !starts_with(bytes, kJpegSignature)) return std::nullopt;
    // stb_image takes the length as an int, so a longer input is refused before the cast could
    // change its value.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header first: the size is checked before any pixel memory is taken.
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels)) return std::nullopt;
    // Both limits are needed: 16,384 by 16,384 passes the side limit but makes 268,435,456 pixels,
    // over the total.
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        static_cast<long long>(width) * height > kMaxPicturePixels)
        return std::nullopt;
    // The final 4 asks for four bytes a pixel whatever the file holds; `channels` still reports
    // the file's own count, so the copy below does not use it.
    const std::unique_ptr<stbi_uc, StbiFree> pixels(
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4));
    if (!pixels) return std::nullopt;
    platform::RgbaImage image{width, height, {}};
    image.pixels.assign(pixels.get(), pixels.get() + std::size_t(width) * std::size_t(height) * 4);
    return image;
}

}  // namespace voru
