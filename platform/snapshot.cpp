/*
 * Turns RGBA pixels into PNG bytes in memory, then writes them to disk. The path's extension alone
 * picks the format. write_snapshot encodes before it opens the file, so an image or extension that
 * encode_image refuses leaves an existing file untouched.
 */
#include "platform/snapshot.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {

namespace {

enum class ImageFormat { Png };

std::optional<ImageFormat> format_of(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // tolower is undefined for most negative values, which a plain char can hold, hence the
    // unsigned parameter.
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") return ImageFormat::Png;
    return std::nullopt;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> encode_image(const std::filesystem::path& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) return std::nullopt;
    // Widened before multiplying: 40000 by 40000 pixels need 6.4 billion bytes, past a 32-bit int.
    // Surplus bytes are accepted and ignored.
    if (image.pixels.size() < std::size_t(image.width) * std::size_t(image.height) * 4) return std::nullopt;
    if (!format_of(path)) return std::nullopt;
    std::vector<std::uint8_t> encoded;
    // The encoder passes its output to the callback, which appends it to the vector given as
    // context; rows lie width * 4 bytes apart, without padding.
    const int done = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            static_cast<std::vector<std::uint8_t>*>(context)->insert(
                static_cast<std::vector<std::uint8_t>*>(context)->end(), bytes, bytes + size);
        },
        &encoded, image.width, image.height, 4, image.pixels.data(), image.width * 4);
    if (done == 0) return std::nullopt;
    return encoded;
}

bool write_snapshot(const std::filesystem::path& path, const RgbaImage& image) {
    const std::optional<std::vector<std::uint8_t>> encoded = encode_image(path, image);
    if (!encoded) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    const bool written = std::fwrite(encoded->data(), 1, encoded->size(), file.get()) == encoded->size();
    // Closing flushes buffered bytes, so a full disk may show only here. release keeps FileCloser
    // from closing the file again.
    const bool closed = std::fclose(file.release()) == 0;
    return written && closed;
}

}  // namespace platform
