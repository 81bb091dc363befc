/*
 * Builds tiny image headers byte by byte and checks how they are recognised and added to a
 * package. The builders fill in just the signature and the size fields at their fixed offsets, so
 * each test can choose any width and height without real picture data. The sniffing test uses the
 * bytes alone; the others add them to a fresh copy of a fixture package and follow the
 * relationship from the owning part to the stored picture. The refusal test checks the exact
 * message of each failure and that the package was not changed by it.
 */
#include "docx/drawings/pictures.hpp"

#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/relationships.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace docx {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::literals;

// The sv suffix keeps the embedded zero bytes; a plain C string would end at the first one.
const Bytes webp = test::bytes_of("RIFF\x10\0\0\0WEBPVP8 \0\0\0\0\0\0\0\0\0\0"sv);

// The highest byte goes first: 320 (0x0140) in two bytes is written as 01 40. The caller must make
// sure that at + size fits in the buffer, since nothing is resized here.
void put_big_endian(Bytes& b, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
}

// The lowest byte goes first, so 320 in two bytes is written as 40 01.
void put_little_endian(Bytes& b, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The default of 33 bytes is the 8-byte signature plus a 25-byte IHDR chunk, whose checksum stays
// zero. A larger size pads with zeros, which lets a test reach a byte limit; a size below 24 would
// not hold the height.
Bytes png(std::uint32_t width, std::uint32_t height, std::size_t size = 33) {
    Bytes b(size, 0);
    const std::uint8_t head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    std::ranges::copy(head, b.begin());
    put_big_endian(b, 16, width, 4);
    put_big_endian(b, 20, height, 4);
    return b;
}

Bytes gif(std::uint16_t width, std::uint16_t height) {
    // Six signature bytes and the seven-byte screen descriptor, whose first two fields are the
    // width and height.
    Bytes b = test::bytes_of("GIF89a\0\0\0\0\0\0\0"sv);
    put_little_endian(b, 6, width, 2);
    put_little_endian(b, 8, height, 2);
    return b;
}

Bytes bmp(std::int32_t width, std::int32_t height) {
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    // The 54 bytes are a 14-byte file header and a 40-byte info header, with the width at 18 and
    // the height at 22. The casts keep the two's complement bits, so negative sizes are stored as
    // a BMP stores them.
    put_little_endian(b, 18, static_cast<std::uint32_t>(width), 4);
    put_little_endian(b, 22, static_cast<std::uint32_t>(height), 4);
    return b;
}

// SOI, an APP0 segment, a restart marker, then a frame header of the given kind.
Bytes jpeg(std::uint8_t frame_marker, std::uint16_t width, std::uint16_t height) {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0xFF, 0xD0};
    const Bytes frame = {0xFF, frame_marker, 0x00, 0x11, 8, 0, 0, 0, 0, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
    b.insert(b.end(), frame.begin(), frame.end());
    // The part before the frame is 22 bytes long. In the frame, the marker, length and precision
    // take five bytes, then comes the height and after it the width.
    put_big_endian(b, 22 + 5, height, 2);
    put_big_endian(b, 22 + 7, width, 2);
    return b;
}

TEST(Pictures, SniffRecognisesTheFourFormats) {
    Bytes only_tables = jpeg(0xC4, 10, 10);  // a Huffman table is no frame, and nothing follows it
    Bytes short_png = png(5, 5);
    // The height fills bytes 20 to 23, so 23 bytes cut off its last one.
    short_png.resize(23);
    // Negative BMP sizes are reported as absolute values; a negative height only means that rows
    // run from the top down. Both baseline (C0) and progressive (C2) JPEG frames count. WebP, SVG,
    // a bare "GIF" and empty input give no result.
    const std::vector<std::pair<Bytes, std::optional<ImageInfo>>> cases = {
        {png(640, 480), ImageInfo{"png", "image/png", 640, 480}},
        {gif(300, 200), ImageInfo{"gif", "image/gif", 300, 200}},
        {bmp(800, -600), ImageInfo{"bmp", "image/bmp", 800, 600}},
        {bmp(-7, 9), ImageInfo{"bmp", "image/bmp", 7, 9}},
        {jpeg(0xC0, 1024, 768), ImageInfo{"jpeg", "image/jpeg", 1024, 768}},
        {jpeg(0xC2, 33, 44), ImageInfo{"jpeg", "image/jpeg", 33, 44}},
        {only_tables, std::nullopt},
        {short_png, std::nullopt},
        {webp, std::nullopt},
        {test::bytes_of("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>"), std::nullopt},
        {test::bytes_of("GIF"), std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& [bytes, info] : cases) {
        EXPECT_EQ(sniff_image(bytes), info) << test::text_of(bytes).substr(0, 4) << " of " << bytes.size() << " bytes";
    }
}

// Each call reads the file again, so a test may change its package without touching another's. A
// fixture that cannot be opened throws from value().
Package pictures_fixture() { return Package::from_bytes(test::read_test_file("pictures.docx")).value(); }

std::string picture_part_text(const Package& package, std::string_view name) {
    // A missing part reads as empty text, so it shows up as a failed comparison and not as a crash
    // here.
    return package.read_part_text(name).value_or("");
}

TEST(Pictures, AddedPicturesGoBesideTheMainPartAndSurviveASave) {
    Package package = pictures_fixture();  // holds word/media/image1.png and image2.jpeg
    ASSERT_EQ(package.main_part(), "word/document.xml");
    const std::string main_rels = relationships_part_name(package.main_part());
    const auto rels_before = parse_relationships(picture_part_text(package, main_rels));

    // Numbers are chosen per extension and the lowest free one wins: image1.png is taken, so the
    // first PNG gets 2, while only image2.jpeg exists, so the JPEG gets 1. The last PNG sits
    // exactly on the limit of 16384 pixels and is accepted.
    const std::vector<std::pair<Bytes, std::string>> added_cases = {
        {png(10, 20), "image2.png"},
        {jpeg(0xC0, 30, 40), "image1.jpeg"},
        {gif(1, 1), "image1.gif"},
        {png(16384, 16384), "image3.png"},
    };
    std::vector<std::string> ids;
    for (const auto& [bytes, file_name] : added_cases) {
        const auto added = add_image(package, package.main_part(), bytes);
        ASSERT_TRUE(added) << added.error();
        EXPECT_EQ(added->file_name, file_name);
        ids.push_back(added->relationship_id);
    }

    // Everything below reads the reopened copy, so it checks what was written to the zip and not
    // what the package held in memory.
    const Package reopened = Package::from_bytes(package.write_zip().value()).value();
    const auto rels = parse_relationships(picture_part_text(reopened, main_rels));
    EXPECT_EQ(rels.size(), rels_before.size() + added_cases.size());
    for (std::size_t i = 0; i < added_cases.size(); ++i) {
        const auto& [bytes, file_name] = added_cases[i];
        const auto relationship = find_relationship_by_id(picture_part_text(reopened, main_rels), ids[i]);
        ASSERT_TRUE(relationship);
        // The stored target is relative to the folder of the main part, and resolving it adds
        // "word/" again.
        EXPECT_EQ(relationship->target, "media/" + file_name);
        EXPECT_TRUE(is_relationship_type(relationship->type, "image"));
        EXPECT_EQ(relationship_target(reopened, reopened.main_part(), ids[i]), "word/media/" + file_name);
        EXPECT_EQ(related_part_bytes(reopened, reopened.main_part(), ids[i]), bytes);
    }

    // png and jpeg had Defaults already; gif gets one, first in Types.
    const std::string types = picture_part_text(reopened, "[Content_Types].xml");
    const auto count = [&](std::string_view needle) {
        std::size_t n = 0;
        // Moving on by one character after each match is enough, since only the number of matches
        // matters.
        for (std::size_t at = types.find(needle); at != std::string::npos; at = types.find(needle, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Extension=\"png\""), 1u);
    EXPECT_EQ(count("Extension=\"jpeg\""), 1u);
    EXPECT_NE(types.find(R"(content-types"><Default Extension="gif" ContentType="image/gif"/>)"), std::string::npos);
}

TEST(Pictures, PictureOfAnotherPartIsRelatedFromThatPart) {
    Package package = pictures_fixture();
    const auto in_header = add_image(package, "word/header1.xml", png(3, 3));
    ASSERT_TRUE(in_header);
    // The header gets an id from its own relationships, so numbering starts at rId1 whatever the
    // main part uses.
    EXPECT_EQ(in_header->relationship_id, "rId1");
    EXPECT_EQ(relationship_target(package, "word/header1.xml", "rId1"), "word/media/image2.png");

    const auto elsewhere = add_image(package, "custom/part.xml", png(3, 3));
    ASSERT_TRUE(elsewhere);
    // The picture still goes to word/media, which is not below the custom folder, so the target is
    // written as an absolute path with a leading slash.
    EXPECT_EQ(find_relationship_by_id(picture_part_text(package, "custom/_rels/part.xml.rels"), "rId1")->target,
              "/word/media/image3.png");
    EXPECT_EQ(relationship_target(package, "custom/part.xml", "rId1"), "word/media/image3.png");
}

TEST(Pictures, RefusalsLeaveThePackageAlone) {
    // The two buffers differ by one byte, which pins the limit as inclusive: the first is accepted
    // further down, the second refused.
    Bytes at_limit = png(100, 100, max_picture_bytes);
    Bytes over_limit = png(100, 100, max_picture_bytes + 1);
    const std::string choose = "Choose a PNG, JPEG, GIF or BMP picture.";
    // A zero width or height gets the same message as an unknown format. The pixel limit applies
    // to the absolute value, so a BMP height of -100000 is too large.
    const std::vector<std::pair<Bytes, std::string>> cases = {
        {over_limit, "This picture is too large to add here."},
        {gif(0, 10), choose},
        {bmp(10, 0), choose},
        {jpeg(0xC4, 1, 1), choose},
        {webp, choose},
        {png(16385, 10), "This picture is more than 16,384 pixels wide or high, too large to add here."},
        {bmp(10, -100000), "This picture is more than 16,384 pixels wide or high, too large to add here."},
    };
    for (const auto& [bytes, sentence] : cases) {
        Package package = pictures_fixture();
        const auto added = add_image(package, package.main_part(), bytes);
        ASSERT_FALSE(added) << sentence;
        EXPECT_EQ(added.error(), sentence);
        EXPECT_TRUE(package.overrides().empty());
    }
    Package package = pictures_fixture();
    EXPECT_TRUE(add_image(package, package.main_part(), at_limit));

    // A relationships part with no room for a relationship refuses before anything is stored.
    package.set_part_text(relationships_part_name(package.main_part()), "<Relationships xmlns=\"x\">");
    const auto names_before = package.names();
    const auto added = add_image(package, package.main_part(), png(1, 1));
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error(), "This document's list of linked parts is damaged, so nothing can be added to it.");
    // Equal name lists show that the picture part was not stored ahead of the failing relationship
    // step.
    EXPECT_EQ(package.names(), names_before);
}

}  // namespace
}  // namespace docx
