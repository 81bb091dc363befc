#pragma once
// Writing the window's pixels to an image file for whole-window checks.

#include "platform/window.hpp"

#include <filesystem>

namespace platform {

// Writes the image to `path` in the format its extension names (".png" in any ASCII
// case), creating or truncating the file and writing through an 8 KiB buffer. An
// extension that names no format, pixel data shorter than the image, a file that cannot
// be created and a failed write leave no error behind (the file may stay partial); the
// result says whether the whole image was written.
bool write_snapshot(const std::filesystem::path& path, const RgbaImage& image);

}  // namespace platform
