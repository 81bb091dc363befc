/*
 * Recognises a picture by its leading bytes, without decoding it, and stores it in a package.
 * sniff_image picks the format by signature and reads the pixel size from that format's header;
 * add_image refuses what is too large or unknown, then adds the relationship, the part and the
 * content type.
 */
#include "docx/drawings/pictures.hpp"

#include "docx/package/content_types.hpp"
#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/relationships.hpp"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace docx {

namespace {

using Bytes = std::span<const std::uint8_t>;

// None of these readers checks bounds: the caller must have made sure that the last byte read lies
// within `b`.
std::uint32_t big_endian16(Bytes b, std::size_t at) { return std::uint32_t{b[at]} << 8 | b[at + 1]; }

std::uint32_t big_endian32(Bytes b, std::size_t at) { return big_endian16(b, at) << 16 | big_endian16(b, at + 2); }

std::uint32_t little_endian16(Bytes b, std::size_t at) { return std::uint32_t{b[at + 1]} << 8 | b[at]; }

// A signed 32-bit little-endian value taken as its magnitude.
std::uint32_t little_endian_magnitude32(Bytes b, std::size_t at) {
    // BMP stores a negative height for rows running top to bottom, so -600 must read as 600.
    // Widening to long long lets even the smallest 32-bit value be negated without overflow.
    const auto raw = static_cast<std::int32_t>(little_endian16(b, at + 2) << 16 | little_endian16(b, at));
    return static_cast<std::uint32_t>(std::llabs(raw));
}

bool starts_with(Bytes b, std::initializer_list<std::uint8_t> prefix) {
    return b.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), b.begin());
}

// The pixel size from the first start-of-frame marker; none when the markers end first.
std::optional<ImageInfo> sniff_jpeg(Bytes b) {
    // Starts after the two signature bytes. The loop bound keeps the furthest read, the width's
    // second byte at `at` + 8, inside the data.
    std::size_t at = 2;
    while (at + 9 < b.size()) {
        if (b[at] != 0xFF) {
            ++at;
            continue;
        }
        const std::uint8_t marker = b[at + 1];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;  // markers without a length
        } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // A frame segment holds marker, length and a precision byte before the height at 5 and
            // the width at 7. C4, C8 and CC lie in the same range but start no frame.
            return ImageInfo{"jpeg", "image/jpeg", big_endian16(b, at + 7), big_endian16(b, at + 5)};
        } else {
            // The length counts its own two bytes but not the marker: with length 16 at offset 2,
            // the next marker is at 20.
            at += 2 + big_endian16(b, at + 2);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageInfo> sniff_image(Bytes b) {
    if (b.size() < 4) return std::nullopt;
    // Each size check covers the last header field read: the PNG height ends at byte 24, the GIF
    // height at 10, the BMP height at 26.
    if (b.size() >= 24 && starts_with(b, {0x89, 'P', 'N', 'G'}))
        return ImageInfo{"png", "image/png", big_endian32(b, 16), big_endian32(b, 20)};
    if (b.size() >= 10 && starts_with(b, {'G', 'I', 'F'}))
        return ImageInfo{"gif", "image/gif", little_endian16(b, 6), little_endian16(b, 8)};
    if (b.size() >= 26 && starts_with(b, {'B', 'M'}))
        return ImageInfo{"bmp", "image/bmp", little_endian_magnitude32(b, 18), little_endian_magnitude32(b, 22)};
    if (b.size() >= 12 && starts_with(b, {0xFF, 0xD8})) return sniff_jpeg(b);
    return std::nullopt;
}

std::expected<AddedImage, std::string> add_image(Package& package, std::string_view source_part, Bytes bytes) {
    if (bytes.size() > max_picture_bytes) return std::unexpected("This picture is too large to add here.");
    const auto info = sniff_image(bytes);
    if (!info || info->width == 0 || info->height == 0)
        return std::unexpected("Choose a PNG, JPEG, GIF or BMP picture.");
    if (info->width > max_picture_side || info->height > max_picture_side)
        return std::unexpected("This picture is more than 16,384 pixels wide or high, too large to add here.");

    std::string folder(part_folder(package.main_part()));
    folder.append("media/");
    std::string file_name;
    // Names are tested with their extension, so image1.png does not stop a JPEG from becoming
    // image1.jpeg.
    for (std::size_t n = 1;; ++n) {
        file_name = "image";
        file_name.append(std::to_string(n)).append(".").append(info->extension);
        if (!package.has_part(folder + file_name)) break;
    }
    const std::string part_name = folder + file_name;
    // The relationship comes first because it can fail; returning then leaves no stored part that
    // nothing refers to.
    auto id =
        add_relationship(package, source_part, relationship_type_uri("image"), target_for_part(source_part, part_name));
    if (!id) return std::unexpected(id.error());
    package.set_part(part_name, {bytes.begin(), bytes.end()});
    ensure_default_content_type(package, info->extension, info->content_type);
    return AddedImage{std::move(*id), std::move(file_name)};
}

}  // namespace docx
