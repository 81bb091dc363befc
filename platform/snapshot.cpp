#include "platform/snapshot.hpp"

#include <algorithm>
#include <array>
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
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") return ImageFormat::Png;
    return std::nullopt;
}

// The encoder's output, gathered in 8 KiB pieces before each write.
struct BufferedFile {
    std::FILE* file = nullptr;
    std::array<unsigned char, 8192> buffer{};
    std::size_t used = 0;
    bool failed = false;

    void flush() {
        if (used > 0 && !failed && std::fwrite(buffer.data(), 1, used, file) != used) failed = true;
        used = 0;
    }
    void write(const unsigned char* data, std::size_t size) {
        while (size > 0) {
            const std::size_t take = std::min(size, buffer.size() - used);
            std::copy_n(data, take, buffer.data() + used);
            used += take;
            data += take;
            size -= take;
            if (used == buffer.size()) flush();
        }
    }
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool write_snapshot(const std::filesystem::path& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    if (image.pixels.size() < std::size_t(image.width) * std::size_t(image.height) * 4) return false;
    if (!format_of(path)) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    BufferedFile out{.file = file.get()};
    const int encoded = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<BufferedFile*>(context)->write(static_cast<const unsigned char*>(data), std::size_t(size));
        },
        &out, image.width, image.height, 4, image.pixels.data(), image.width * 4);
    out.flush();
    const bool closed = std::fclose(file.release()) == 0;
    return encoded != 0 && !out.failed && closed;
}

}  // namespace platform
