#pragma once
// The pixels a package's pictures declare in their headers, added up as the package opens:
// a document whose pictures would take far more memory decoded than any real one is
// refused before a single picture is decoded, in time that grows with the pictures'
// headers, not their pixels. Below the limit, the pictures shown are decoded under the
// decoded-picture budget as before.

#include "docx/package/zip_archive.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>

namespace docx {

// The most pixels the pictures of one document may declare together: 2^32, 16 GiB as
// 8-bit RGBA. A package filled to its size limit with full-size camera photos declares
// about 3.5 Gi pixels, a photo-heavy report a few hundred million.
inline constexpr std::uint64_t max_document_picture_pixels = std::uint64_t{1} << 32;

// The most leading bytes read of one picture to find its size: JPEG metadata segments
// may come before the frame header.
inline constexpr std::size_t max_picture_header_bytes = std::size_t{4} << 20;

struct PictureDimensions {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};

// What the leading bytes of a file tell of its size as a PNG, JPEG, GIF or BMP picture:
// the size its header declares; or, when the size lies past `head`, how many leading
// bytes hold it (`more`); or neither, for a file that is no such picture or whose header
// is malformed.
struct PictureHeader {
    std::optional<PictureDimensions> size;
    std::size_t more = 0;
};
PictureHeader read_picture_header(ByteView head);

// Every entry of the archive but its XML parts, read as far as its header goes: none when
// their declared pixels together stay within max_document_picture_pixels, else the
// sentence that refuses the document, naming the largest picture's part.
std::optional<std::string> pictures_over_pixel_limit(ByteView archive, std::span<const ZipEntry> entries);

}  // namespace docx
