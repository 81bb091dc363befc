#pragma once
// The readers of the picture formats decode_picture takes, each over a whole file in
// memory: the size its header declares, then its pixels. Each checks what it reads against
// the file's length, and none keeps state between calls, so pictures decode on any thread.

#include "voru/layout/paint/pictures/picture_decoding.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace voru {

// The size a file's header declares; none for a header the reader refuses.
std::optional<PictureSize> png_size(std::span<const std::uint8_t> bytes);
std::optional<PictureSize> jpeg_size(std::span<const std::uint8_t> bytes);
std::optional<PictureSize> gif_size(std::span<const std::uint8_t> bytes);
std::optional<PictureSize> bmp_size(std::span<const std::uint8_t> bytes);

// The file's pixels as 8-bit RGBA, alpha not premultiplied, rows top to bottom, into
// `rgba` (size.byte_size() zeroed bytes). False when the file cannot be read whole or its
// header no longer declares `size`.
bool decode_png(std::span<const std::uint8_t> bytes, PictureSize size, std::uint8_t* rgba);
bool decode_jpeg(std::span<const std::uint8_t> bytes, PictureSize size, std::uint8_t* rgba);
bool decode_gif(std::span<const std::uint8_t> bytes, PictureSize size, std::uint8_t* rgba);
bool decode_bmp(std::span<const std::uint8_t> bytes, PictureSize size, std::uint8_t* rgba);

}  // namespace voru
