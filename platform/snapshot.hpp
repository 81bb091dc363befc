#pragma once
// Writing pixels to image files: the window's pixels for whole-window checks, and
// pictures the program exports.

#include "platform/window.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

// The image encoded in the format the path's extension names (".png" in any ASCII case);
// none for an extension that names no format or pixel data shorter than the image.
std::optional<std::vector<std::uint8_t>> encode_image(const std::filesystem::path& path, const RgbaImage& image);

// Writes the image to `path` as encode_image gives it, creating or truncating the file.
// A failure leaves no error behind (the file may stay partial); the result says whether
// the whole image was written.
bool write_snapshot(const std::filesystem::path& path, const RgbaImage& image);

}  // namespace platform
