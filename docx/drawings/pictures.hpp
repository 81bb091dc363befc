#pragma once
// Pictures stored in the package: recognising picture bytes and adding a picture
// with its media part, relationship and content type.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace docx {

class Package;

// Larger pictures are refused: their files or their decoded pixels would not fit
// comfortably in memory.
inline constexpr std::size_t max_picture_bytes = 20 * 1024 * 1024;
inline constexpr std::uint32_t max_picture_side = 16384;

// What the first bytes of a picture file tell.
struct ImageInfo {
    std::string extension;  // "png", "gif", "bmp" or "jpeg"
    std::string content_type;
    std::uint32_t width = 0;  // pixels
    std::uint32_t height = 0;

    bool operator==(const ImageInfo&) const = default;
};

// The format and pixel size of a PNG, GIF, BMP or JPEG picture; none for anything else.
std::optional<ImageInfo> sniff_image(std::span<const std::uint8_t> bytes);

struct AddedImage {
    std::string relationship_id;  // of `source_part`
    std::string file_name;  // "image3.png"
};

// Stores a picture as "media/image{N}.{ext}" beside the main part (N the smallest
// free number for that extension), relates it to `source_part` and makes sure the
// content types know its extension. Refusals are a sentence for the user and leave
// the package unchanged.
std::expected<AddedImage, std::string> add_image(Package& package, std::string_view source_part,
                                                 std::span<const std::uint8_t> bytes);

}  // namespace docx
