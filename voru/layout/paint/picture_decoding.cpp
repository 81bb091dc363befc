#include "voru/layout/paint/picture_decoding.hpp"

#include "voru/layout/paint/jpeg_structure.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
// Zeroed memory: a progressive JPEG that never sends some coefficients leaves them as
// the decoder found them, and they must not carry whatever the heap held before.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC std::realloc
#define STBI_FREE std::free
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace voru {

namespace {

bool starts_with(std::span<const std::uint8_t> bytes, std::string_view signature) {
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin(),
                      [](char s, std::uint8_t b) { return static_cast<std::uint8_t>(s) == b; });
}

bool is_jpeg(std::span<const std::uint8_t> bytes) {
    using namespace std::string_view_literals;
    return starts_with(bytes, "\xFF\xD8\xFF"sv);
}

bool known_format(std::span<const std::uint8_t> bytes) {
    using namespace std::string_view_literals;
    return starts_with(bytes, "\x89PNG\r\n\x1A\n"sv) || is_jpeg(bytes) || starts_with(bytes, "GIF87a"sv) ||
           starts_with(bytes, "GIF89a"sv) || starts_with(bytes, "BM"sv);
}

// The file handed to the decoder through its reading callbacks, noting whether it ever
// wanted bytes past the end. The decoder does not notice that itself everywhere: it reads
// zeros there, or leaves the pixels it could not read unset. It refills its own buffer
// (the destination of its first read) whenever it needs at least one more byte, and
// reads exact counts into any other destination.
struct CheckedReader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    const char* refill_buffer = nullptr;
    bool wanted_past_end = false;

    std::size_t left() const { return bytes.size() - at; }

    static int read(void* user, char* data, int size) {
        auto& reader = *static_cast<CheckedReader*>(user);
        if (!reader.refill_buffer) reader.refill_buffer = data;
        const std::size_t wanted = static_cast<std::size_t>(std::max(size, 0));
        if (data == reader.refill_buffer ? reader.left() == 0 : wanted > reader.left()) reader.wanted_past_end = true;
        const std::size_t count = std::min(wanted, reader.left());
        std::memcpy(data, reader.bytes.data() + reader.at, count);
        reader.at += count;
        return static_cast<int>(count);
    }

    static void skip(void* user, int count) {
        auto& reader = *static_cast<CheckedReader*>(user);
        const std::size_t wanted = static_cast<std::size_t>(std::max(count, 0));
        if (wanted > reader.left()) reader.wanted_past_end = true;
        reader.at += std::min(wanted, reader.left());
    }

    static int eof(void* user) { return static_cast<CheckedReader*>(user)->left() == 0; }
};

}  // namespace

bool picture_size_allowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

bool PictureBudget::take(std::size_t bytes) {
    if (bytes > kBytes - used_) return false;
    used_ += bytes;
    return true;
}

void PictureBudget::give_back(std::size_t bytes) { used_ -= std::min(bytes, used_); }

std::optional<PictureSize> admit_picture(std::span<const std::uint8_t> bytes, PictureBudget& budget) {
    if (!known_format(bytes) || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    // A cut JPEG would be decoded whole before the decoder noticed; its structure tells at once.
    if (is_jpeg(bytes) && !jpeg_frame(bytes)) return std::nullopt;
    PictureSize size;
    int channels = 0;
    // The header first: the size is checked before any pixel memory is taken.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &size.width, &size.height, &channels) ||
        !picture_size_allowed(size.width, size.height) || !budget.take(size.byte_size()))
        return std::nullopt;
    return size;
}

std::optional<DecodedPicture> decode_admitted_picture(std::span<const std::uint8_t> bytes, PictureSize size) {
    CheckedReader reader{bytes};
    const stbi_io_callbacks callbacks{&CheckedReader::read, &CheckedReader::skip, &CheckedReader::eof};
    DecodedPicture picture;
    int channels = 0;
    picture.rgba.reset(stbi_load_from_callbacks(&callbacks, &reader, &picture.width, &picture.height, &channels, 4));
    if (!picture.rgba || reader.wanted_past_end || picture.width != size.width || picture.height != size.height)
        return std::nullopt;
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
