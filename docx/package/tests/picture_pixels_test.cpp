#include "docx/package/picture_pixels.hpp"

#include "docx/package/package.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace docx {
namespace {

std::string be16(unsigned v) { return {char(v >> 8), char(v & 0xFF)}; }
std::string be32(std::uint32_t v) { return be16(v >> 16) + be16(v & 0xFFFF); }
std::string le16(unsigned v) { return {char(v & 0xFF), char(v >> 8)}; }
std::string le32(std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

// Headers only, claiming their size; no pixel data follows.
std::string png(std::uint32_t width, std::uint32_t height) {
    return std::string("\x89PNG\r\n\x1A\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height) +
           std::string("\x08\x06\0\0\0", 5);
}
std::string gif(unsigned width, unsigned height) { return "GIF89a" + le16(width) + le16(height) + std::string(3, '\0'); }
std::string bmp(std::int32_t width, std::int32_t height) {
    return "BM" + std::string(12, '\0') + le32(40) + le32(static_cast<std::uint32_t>(width)) +
           le32(static_cast<std::uint32_t>(height)) + std::string(28, '\0');
}
// A JPEG whose frame header follows a metadata segment of `metadata` bytes.
std::string jpeg(unsigned width, unsigned height, std::size_t metadata = 16) {
    return std::string("\xFF\xD8\xFF\xE1", 4) + be16(static_cast<unsigned>(metadata + 2)) + std::string(metadata, 'm') +
           std::string("\xFF\xC0", 2) + be16(17) + "\x08" + be16(height) + be16(width) + "\x03" + std::string(9, '\0');
}

std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(PictureHeaders, EachFormatGivesTheSizeItsHeaderDeclares) {
    struct Case {
        std::string file;
        std::uint64_t width, height;
    };
    const Case cases[] = {
        {png(50000, 3), 50000, 3},
        {gif(640, 480), 640, 480},
        {bmp(300, -200), 300, 200},  // rows top to bottom
        {"BM" + std::string(12, '\0') + le32(12) + le16(7) + le16(9) + std::string(8, '\0'), 7, 9},
        {jpeg(4000, 3000), 4000, 3000},
        {jpeg(65535, 2, 60000), 65535, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.substr(0, 4));
        const PictureHeader header = read_picture_header(bytes(c.file));
        ASSERT_TRUE(header.size);
        EXPECT_EQ(header.size->width, c.width);
        EXPECT_EQ(header.size->height, c.height);
    }
}

TEST(PictureHeaders, AJpegFrameHeaderPastTheBytesReadAsksForMoreAndOtherFilesForNone) {
    const std::string far = jpeg(10, 20, 70000);
    const PictureHeader cut = read_picture_header(bytes(far.substr(0, 32)));
    EXPECT_FALSE(cut.size);
    EXPECT_EQ(cut.more, 70007u);  // past the metadata segment: its length says where the next begins

    for (const std::string& other : {std::string("<?xml version=\"1.0\"?>"), std::string("\xFF\xD8\xFF\xDA", 4),
                                     std::string("\x89PNG\r\n\x1A\n", 8) + be32(13) + "IDAT" + be32(1) + be32(1),
                                     bmp(-4, 4), std::string()}) {
        const PictureHeader header = read_picture_header(bytes(other));
        EXPECT_FALSE(header.size);
        EXPECT_EQ(header.more, 0u);
    }
}

// Pictures that claim billions of pixels in a few bytes: past the limit together, the
// document is refused as it opens, with the largest picture's part named; within it, it
// opens. The parts are compressed, so their headers are inflated and no further.
TEST(PictureHeaders, PicturesPastThePixelLimitTogetherRefuseTheDocumentNamingTheLargest) {
    const std::vector<std::pair<std::string, std::string>> within = {
        {"voru/document.xml", "<w:document/>"},
        {"voru/media/a.gif", gif(30000, 30000)},
        {"voru/media/b.png", png(50000, 50000)},
        {"voru/media/notes.xml", png(60000, 60000)},  // XML parts are never pictures
    };
    EXPECT_TRUE(Package::from_bytes(test::make_archive(within)));

    std::vector<std::pair<std::string, std::string>> past = within;
    past.emplace_back("voru/media/c.jpeg", jpeg(40000, 30000, 100000));
    const auto refused = Package::from_bytes(test::make_archive(past));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().fmt(),
              "Part of this document could not be read: its pictures would take 17 GiB of memory decoded, more than "
              "the 16 GiB this program opens; the largest is voru/media/b.png (50000 by 50000 pixels).");
}

}  // namespace
}  // namespace docx
