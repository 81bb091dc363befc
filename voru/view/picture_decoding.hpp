#pragma once
// Picture files decoded for the screen.

#include "platform/window.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace voru {

// The largest picture decoded: 16,384 pixels a side and 100 megapixels in all, so that a
// few bytes declaring a huge canvas cannot take the memory.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr long long kMaxPicturePixels = 100'000'000;

// A PNG or JPEG file (told by its first bytes) as 8-bit RGBA of its pixel size, alpha
// not premultiplied. None for any other format, a broken file or one over the limits.
std::optional<platform::RgbaImage> decode_picture(std::span<const std::uint8_t> bytes);

}  // namespace voru
