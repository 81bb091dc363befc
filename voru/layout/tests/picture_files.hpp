#pragma once
// Picture files for tests: small good ones written by stb_image_write, and damaged ones
// that decoders tend to take as good (cut files, headers without pixels, impossible
// sizes).

#include <stb/stb_image_write.h>

#include <string>
#include <utility>
#include <vector>

namespace voru::test {

inline void append_picture_bytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// An inline picture run of one inch square showing the picture of relationship `id`,
// with the blip fill's `crop` element when given.
inline std::string picture_run(const std::string& id, const std::string& crop = "") {
    return R"(<w:r><w:drawing><wp:inline><wp:extent cx="914400" cy="914400"/><a:graphic><a:graphicData><pic:pic>)"
           R"(<pic:blipFill><a:blip r:embed=")" +
           id + R"("/>)" + crop +
           R"(</pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>)";
}

// A `width` × `height` PNG of `channels` channels (1 grey, 3 RGB, 4 RGBA), every byte
// `value`.
inline std::string png_file(int width, int height, int channels = 4, unsigned char value = 90) {
    const std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * std::size_t(channels), value);
    std::string out;
    stbi_write_png_to_func(append_picture_bytes, &out, width, height, channels, pixels.data(), width * channels);
    return out;
}

// A `width` × `height` RGB JPEG, every byte `value`.
inline std::string jpeg_file(int width, int height, unsigned char value = 200) {
    const std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 3, value);
    std::string out;
    stbi_write_jpg_to_func(append_picture_bytes, &out, width, height, 3, pixels.data(), 90);
    return out;
}

// `jpeg` (baseline or progressive) with the size in its frame header replaced.
inline std::string with_jpeg_size(std::string jpeg, unsigned width, unsigned height) {
    const std::size_t baseline = jpeg.find("\xFF\xC0");
    const std::size_t frame = baseline != std::string::npos ? baseline : jpeg.find("\xFF\xC2");
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

// A 1 × 1 GIF.
inline const std::string gif_file(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00\x21\xF9\x04\x01\x00\x00\x00\x00\x2C\x00\x00\x00"
    "\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
    43);

// Files whose headers read but whose pixels are not all there or cannot be: each must
// come out as a placeholder, never as a picture.
inline std::vector<std::pair<std::string, std::string>> broken_picture_files() {
    const std::string png = png_file(16, 16, 3);
    const std::string jpeg = jpeg_file(16, 16);
    const std::string bmp_header(
        "BM\x46\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x04\x00\x00\x00\x04\x00\x00\x00"
        "\x01\x00\x18\x00\x00\x00\x00\x00\x10\x00\x00\x00\x13\x0B\x00\x00\x13\x0B\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00",
        54);
    return {
        {"PNM header without pixels", "P6\n64 64\n255\n"},
        {"PNG cut in its pixel data", png.substr(0, png.size() / 2)},
        {"PNG without its end chunk", png.substr(0, png.size() - 12)},
        {"JPEG cut in its scan", jpeg.substr(0, jpeg.size() / 2)},
        {"JPEG without its end marker", jpeg.substr(0, jpeg.size() - 2)},
        {"JPEG frame of 0 by 0", with_jpeg_size(jpeg, 0, 0)},
        {"JPEG frame of 65535 by 65535", with_jpeg_size(jpeg, 65535, 65535)},
        {"GIF cut in its image data", gif_file.substr(0, 36)},
        {"BMP header without pixels", bmp_header},
    };
}

}  // namespace voru::test
