/*
 * Adds up the pixels that a document's pictures declare and refuses it when the sum is too large.
 * pictures_over_pixel_limit walks the zip entries; for one that is not XML, declared_size reads a
 * short head and passes it to read_picture_header, which picks a format reader by signature. A
 * reader answers with a size, with the number of leading bytes it needs, or with neither; in the
 * second case a longer head is read and parsed again from its start. An entry that yields no size
 * adds nothing to the sum.
 */
#include "docx/package/picture_pixels.hpp"

#include "docx/xml/ascii_case.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace docx {

namespace {

// These four readers do not check the range: the caller first makes sure that the bytes from `at`
// on lie inside `b`.
std::uint32_t be16(ByteView b, std::size_t at) { return std::uint32_t(b[at]) << 8 | b[at + 1]; }
std::uint32_t be32(ByteView b, std::size_t at) { return be16(b, at) << 16 | be16(b, at + 2); }
std::uint32_t le16(ByteView b, std::size_t at) { return std::uint32_t(b[at + 1]) << 8 | b[at]; }
std::uint32_t le32(ByteView b, std::size_t at) { return le16(b, at + 2) << 16 | le16(b, at); }

bool starts_with(ByteView b, std::string_view signature) {
    return b.size() >= signature.size() && std::memcmp(b.data(), signature.data(), signature.size()) == 0;
}

// The leading bytes that tell every format apart and hold the size of all but JPEG.
constexpr std::size_t kFixedHeader = 32;

PictureHeader fixed(std::uint64_t width, std::uint64_t height) { return {PictureDimensions{width, height}, 0}; }
PictureHeader need(std::size_t bytes) { return {std::nullopt, bytes}; }

PictureHeader png_header(ByteView b) {
    if (b.size() < 24) return need(24);
    if (!starts_with(b.subspan(12), "IHDR")) return {};
    return fixed(be32(b, 16), be32(b, 20));
}

PictureHeader gif_header(ByteView b) {
    if (b.size() < 10) return need(10);
    return fixed(le16(b, 6), le16(b, 8));
}

PictureHeader bmp_header(ByteView b) {
    if (b.size() < 26) return need(26);
    // The size of the info header tells the layouts apart: 12 means 16-bit unsigned sides, 40 or
    // more means 32-bit signed ones, and anything else is taken as malformed.
    const std::uint32_t info_size = le32(b, 14);
    if (info_size == 12) return fixed(le16(b, 18), le16(b, 20));
    if (info_size < 40) return {};
    const auto width = static_cast<std::int32_t>(le32(b, 18));
    const auto height = static_cast<std::int32_t>(le32(b, 22));  // negative: rows top to bottom
    if (width < 0) return {};
    // Widened before the sign is turned, because -2147483648 has no positive counterpart in 32
    // bits; a stored height of -600 gives 600.
    return fixed(static_cast<std::uint64_t>(width), height < 0 ? -static_cast<std::int64_t>(height) : height);
}

bool is_frame_marker(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The segments from the start of the file up to the frame header, which holds the size.
PictureHeader jpeg_header(ByteView b) {
    std::size_t p = 2;
    while (true) {
        // A segment's length may have carried p past the head. A segment marked at offset 2 with
        // length 5000 has its length field at 4, so p becomes 5004 and a 32-byte head leads to
        // need(5005).
        if (p >= b.size()) return need(p + 1);
        if (b[p] != 0xFF) return {};
        while (p < b.size() && b[p] == 0xFF) ++p;  // fill bytes
        if (p >= b.size()) return need(p + 1);
        const unsigned marker = b[p++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return {};  // no frame first
        if (p + 2 > b.size()) return need(p + 2);
        const std::size_t length = be16(b, p);
        if (length < 2) return {};
        if (is_frame_marker(marker)) {
            // The length counts its own two bytes, then one of precision, two of height, two of
            // width and one for the component count: 8 at least. p stands on the length, which
            // puts height at p + 3 and width at p + 5.
            if (length < 8) return {};
            if (p + 7 > b.size()) return need(p + 7);
            return fixed(be16(b, p + 5), be16(b, p + 3));
        }
        p += length;
    }
}

std::uint64_t pixels_of(const PictureDimensions& size) {
    if (size.width != 0 && size.height > std::numeric_limits<std::uint64_t>::max() / size.width)
        return std::numeric_limits<std::uint64_t>::max();
    return size.width * size.height;
}

bool is_xml_part(std::string_view name) {
    const auto ends_with = [&](std::string_view suffix) {
        return name.size() >= suffix.size() && equal_ignoring_ascii_case(name.substr(name.size() - suffix.size()), suffix);
    };
    return ends_with(".xml") || ends_with(".rels");
}

// The size the entry's header declares, reading no more of it than the header takes.
std::optional<PictureDimensions> declared_size(ByteView archive, const ZipEntry& entry) {
    std::size_t wanted = kFixedHeader;
    while (true) {
        const std::vector<std::uint8_t> head = read_zip_entry_head(archive, entry, wanted);
        const PictureHeader header = read_picture_header(head);
        if (header.size || header.more == 0 || head.size() < wanted) return header.size;
        if (header.more > max_picture_header_bytes) return std::nullopt;
        // At least doubling keeps the rounds few when many small segments come before the frame: a
        // need of 5005 after 32 bytes reads 5005, and a further need of 5020 reads 10010.
        wanted = std::min(max_picture_header_bytes, std::max(header.more, 2 * wanted));
    }
}

// The memory the pixels take as 8-bit RGBA.
std::string gibibytes(std::uint64_t pixels) { return std::to_string(pixels >> 28) + " GiB"; }

}  // namespace

PictureHeader read_picture_header(ByteView head) {
    if (starts_with(head, "\x89PNG\r\n\x1A\n")) return png_header(head);
    if (starts_with(head, "GIF87a") || starts_with(head, "GIF89a")) return gif_header(head);
    if (starts_with(head, "BM")) return bmp_header(head);
    if (starts_with(head, "\xFF\xD8")) return jpeg_header(head);
    return {};
}

std::optional<std::string> pictures_over_pixel_limit(ByteView archive, std::span<const ZipEntry> entries) {
    std::uint64_t total = 0;
    std::uint64_t largest = 0;
    const ZipEntry* largest_entry = nullptr;
    PictureDimensions largest_size;
    for (const ZipEntry& entry : entries) {
        if (is_xml_part(entry.name)) continue;
        const std::optional<PictureDimensions> size = declared_size(archive, entry);
        if (!size) continue;
        const std::uint64_t pixels = pixels_of(*size);
        total = pixels > std::numeric_limits<std::uint64_t>::max() - total ? std::numeric_limits<std::uint64_t>::max()
                                                                           : total + pixels;
        if (!largest_entry || pixels > largest) {
            largest = pixels;
            largest_entry = &entry;
            largest_size = *size;
        }
    }
    // Past this line at least one entry had a size, as the limit is above zero, so largest_entry
    // is not null.
    if (total <= max_document_picture_pixels) return std::nullopt;
    return "its pictures would take " + gibibytes(total) + " of memory decoded, more than the " +
           gibibytes(max_document_picture_pixels) + " this program opens; the largest is " + largest_entry->name +
           " (" + std::to_string(largest_size.width) + " by " + std::to_string(largest_size.height) + " pixels).";
}

}  // namespace docx
