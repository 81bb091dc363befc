#include "voru/layout/paint/pictures/picture_decoding.hpp"

#include "voru/layout/tests/libjpeg_files.hpp"
#include "voru/layout/tests/picture_files.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace voru {
namespace {

std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// An uncompressed BMP with a 40-byte header, its colour table and rows (bottom row first
// when `height` is positive) as given; `colours` is the count the header declares.
std::string bmp_file(int width, int height, int bits, const std::string& palette, const std::string& rows,
                     std::uint32_t colours = 0) {
    const std::uint32_t pixels_at = 14 + 40 + static_cast<std::uint32_t>(palette.size());
    return "BM" + le(pixels_at + static_cast<std::uint32_t>(rows.size()), 4) + le(0, 4) + le(pixels_at, 4) + le(40, 4) +
           le(static_cast<std::uint32_t>(width), 4) + le(static_cast<std::uint32_t>(height), 4) + le(1, 2) +
           le(static_cast<std::uint32_t>(bits), 2) + le(0, 4) + le(static_cast<std::uint32_t>(rows.size()), 4) +
           le(2835, 4) + le(2835, 4) + le(colours, 4) + le(0, 4) + palette + rows;
}

std::vector<std::uint8_t> pixels_of(const std::string& file) {
    PictureBudget budget;
    const auto picture = decode_picture(bytes_of(file), budget);
    if (!picture) return {};
    return {picture->pixels().begin(), picture->pixels().end()};
}

// Blue, green, red and a spare byte: the table's order.
const std::string kBlackWhiteRed = std::string("\0\0\0\0\xFF\xFF\xFF\0\0\0\xFF\0", 12);

TEST(PictureDecoding, PngJpegGifAndBmpWithinTheLimits) {
    PictureBudget budget;
    std::vector<unsigned char> rgba(16, 90);
    rgba[0] = 255;
    rgba[1] = 0;
    rgba[2] = 0;
    rgba[3] = 128;
    std::string png;
    stbi_write_png_to_func(test::append_picture_bytes, &png, 2, 2, 4, rgba.data(), 8);
    const auto decoded = decode_picture(bytes_of(png), budget);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 2);
    EXPECT_EQ(decoded->height, 2);
    // Straight alpha, as stored.
    EXPECT_EQ((std::array{decoded->pixels()[0], decoded->pixels()[1], decoded->pixels()[2], decoded->pixels()[3]}),
              (std::array<std::uint8_t, 4>{255, 0, 0, 128}));
    const auto photo = decode_picture(bytes_of(test::jpeg_file(8, 4)), budget);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, 8);
    EXPECT_EQ(photo->height, 4);
    EXPECT_EQ(photo->pixels()[3], 255);
    const auto gif = decode_picture(bytes_of(test::gif_file), budget);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->width, 1);
    std::string bmp;
    stbi_write_bmp_to_func(test::append_picture_bytes, &bmp, 2, 2, 4, rgba.data());
    EXPECT_TRUE(decode_picture(bytes_of(bmp), budget));
    EXPECT_EQ(budget.used(), 16U + 128U + 4U + 16U);
}

TEST(PictureDecoding, DamagedFilesOtherFormatsAndHugeCanvasesGiveNone) {
    auto cases = test::broken_picture_files();
    cases.insert(cases.end(), {{"not a picture", "NOT A PICTURE"},
                               {"empty", ""},
                               {"PNM with its pixels", std::string("P6\n1 1\n255\n\1\2\3")},
                               {"PNG over the side limit", test::png_file(16385, 1, 1)},
                               {"JPEG of 501 scans", [] {
                                    const std::string jpeg = test::jpeg_file(16, 16);
                                    const std::size_t scan = jpeg.find("\xFF\xDA");
                                    const std::size_t end = jpeg.size() - 2;
                                    std::string many = jpeg.substr(0, scan);
                                    for (int i = 0; i < 501; ++i) many += jpeg.substr(scan, end - scan);
                                    return many + jpeg.substr(end);
                                }()}});
    PictureBudget budget;
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(decode_picture(bytes_of(bytes), budget)) << name;
        EXPECT_EQ(budget.used(), 0U) << name;
    }
}

TEST(PictureDecoding, PicturesPastTheBudgetGiveNone) {
    PictureBudget budget;
    ASSERT_TRUE(budget.take(PictureBudget::kBytes - 20));
    const std::string two_by_two = test::png_file(2, 2);  // 16 bytes
    EXPECT_TRUE(decode_picture(bytes_of(two_by_two), budget));
    EXPECT_FALSE(decode_picture(bytes_of(two_by_two), budget));
    EXPECT_TRUE(decode_picture(bytes_of(test::png_file(1, 1)), budget));
    EXPECT_EQ(budget.used(), PictureBudget::kBytes);
    EXPECT_FALSE(budget.take(1));
}

// A JPEG decoded in several passes keeps every coefficient of the picture while it
// decodes: the budget must have room for them beside the pixels, or the picture is a
// placeholder before the decoder allocates anything. A 48 × 32 picture of halved chroma
// has 36 blocks of 128 bytes of coefficients.
TEST(PictureDecoding, JpegsDecodedInSeveralPassesNeedRoomForTheirCoefficients) {
    constexpr std::size_t kPixels = 48 * 32 * 4;
    constexpr std::size_t kCoefficients = 36 * 128;
    const std::vector<std::uint8_t> orange{240, 120, 40};
    struct Case {
        const char* name;
        test::JpegScans scans;
        std::size_t room;
        bool decoded;
    };
    const Case cases[] = {
        {"progressive, room for both", test::JpegScans::progressive, kPixels + kCoefficients, true},
        {"progressive, a byte short", test::JpegScans::progressive, kPixels + kCoefficients - 1, false},
        {"one component a scan, room for both", test::JpegScans::one_component_a_scan, kPixels + kCoefficients, true},
        {"one component a scan, a byte short", test::JpegScans::one_component_a_scan, kPixels + kCoefficients - 1,
         false},
        {"one pass, room for the pixels", test::JpegScans::one, kPixels, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureBudget budget;
        ASSERT_TRUE(budget.take(PictureBudget::kBytes - c.room));
        const auto picture = decode_picture(bytes_of(test::libjpeg_file(48, 32, orange, c.scans)), budget);
        ASSERT_EQ(picture.has_value(), c.decoded);
        // Only the pixels stay taken; the coefficients go with the decoder.
        EXPECT_EQ(budget.used(), PictureBudget::kBytes - c.room + (c.decoded ? kPixels : 0));
        if (!picture) continue;
        const std::uint8_t* last = picture->pixels().data() + kPixels - 4;
        for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(last[channel], orange[channel], 3) << channel;
    }
    // 100 megapixels: 400 MB of pixels fit in the budget, but not with the 300 MB of
    // coefficients a progressive file keeps.
    for (const auto& [scans, admitted] :
         {std::pair{test::JpegScans::one, true}, {test::JpegScans::progressive, false}}) {
        const std::string file = test::with_jpeg_size(test::libjpeg_file(16, 16, orange, scans), 10'000, 10'000);
        PictureBudget budget;
        EXPECT_EQ(admit_picture(bytes_of(file), budget).has_value(), admitted);
        EXPECT_EQ(budget.used(), admitted ? std::size_t{400'000'000} : 0U);
    }
}

TEST(PictureDecoding, AdobeCmykJpegsShowTheirInks) {
    struct Case {
        std::array<std::uint8_t, 4> ink;
        std::array<int, 3> rgb;
    };
    const Case cases[] = {{{255, 255, 255, 255}, {255, 255, 255}},
                          {{255, 255, 255, 0}, {0, 0, 0}},
                          {{255, 0, 0, 255}, {255, 0, 0}}};
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> pixels = pixels_of(test::libjpeg_file(2, 1, {c.ink.begin(), c.ink.end()}));
        ASSERT_EQ(pixels.size(), 8U);
        for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(pixels[channel], c.rgb[channel], 3) << channel;
        EXPECT_EQ(pixels[3], 255);
    }
}

TEST(PictureDecoding, BmpRowsAndColourTables) {
    using Pixels = std::vector<std::uint8_t>;
    const Pixels white_red{255, 255, 255, 255, 255, 0, 0, 255};
    const Pixels black_white{0, 0, 0, 255, 255, 255, 255, 255};
    struct Case {
        const char* name;
        std::string file;
        Pixels rgba;
    };
    const Case cases[] = {
        {"8 bits, bottom row first", bmp_file(2, 2, 8, kBlackWhiteRed, std::string("\0\1\0\0\1\2\0\0", 8), 3),
         Pixels{255, 255, 255, 255, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"8 bits, top row first", bmp_file(2, -1, 8, kBlackWhiteRed, std::string("\1\2\0\0", 4), 3), white_red},
        {"4 bits", bmp_file(2, 1, 4, kBlackWhiteRed, std::string("\x12\0\0\0", 4), 3), white_red},
        {"1 bit", bmp_file(2, 1, 1, kBlackWhiteRed.substr(0, 8), std::string("\x40\0\0\0", 4)), black_white},
        {"24 bits", bmp_file(2, 1, 24, "", std::string("\xFF\xFF\xFF\0\0\xFF\0\0", 8)), white_red},
        {"32 bits without alpha", bmp_file(2, 1, 32, "", std::string("\xFF\xFF\xFF\0\0\0\xFF\0", 8)), white_red},
        {"16 bits, 5 a channel", bmp_file(2, 1, 16, "", std::string("\xFF\x7F\x00\x7C", 4)), white_red},
        // The table declares three colours and a pixel names the fourth.
        {"pixel past the colour table", bmp_file(2, 1, 8, kBlackWhiteRed, std::string("\0\3\0\0", 4), 3), {}},
        // The table cut by the pixels that start inside it.
        {"colour table cut by the pixels", bmp_file(2, 1, 8, kBlackWhiteRed.substr(0, 6), std::string("\0\1\0\0", 4)),
         {}},
        {"rows past the end", bmp_file(2, 2, 24, "", std::string(8, '\0')), {}},
        {"run-length coded", [] {
             std::string file = bmp_file(2, 1, 8, kBlackWhiteRed, std::string("\0\1\0\0", 4), 3);
             file[30] = 1;
             return file;
         }(), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(pixels_of(c.file), c.rgba) << c.name;
}

// Files that a lenient decoder read wrongly: an empty expansion, a colour table the pixels
// start inside of, a huge canvas whose data is not there. Each is refused, the same way
// every time.
TEST(PictureDecoding, FilesOnceReadWronglyAreRefused) {
    const char* const files[] = {"png-grey-expands-to-nothing", "bmp-palette-past-pixel-offset",
                                 "gif-huge-canvas-slow-data"};
    for (const char* name : files) {
        std::ifstream in(std::filesystem::path(VORU_TEST_DATA) / "../../../fuzz/corpus/picture_decoding" / name,
                         std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(file.empty()) << name;
        PictureBudget budget;
        EXPECT_FALSE(decode_picture(bytes_of(file), budget)) << name;
        EXPECT_EQ(budget.used(), 0U) << name;
    }
}

// A GIF of a hundred bytes can declare a canvas of tens of megapixels around a one-pixel
// image: it shows the image alone, so decoding and drawing it costs what the file holds.
TEST(PictureDecoding, AHugeGifCanvasAroundATinyImageShowsTheImageAlone) {
    for (const char* name : {"gif-huge-canvas-tiny-image", "gif-tall-canvas-tiny-image"}) {
        std::ifstream in(std::filesystem::path(VORU_TEST_DATA) / "../../../fuzz/corpus/picture_decoding" / name,
                         std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(file.empty()) << name;
        PictureBudget budget;
        const auto picture = decode_picture(bytes_of(file), budget);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->width, 1) << name;
        EXPECT_EQ(picture->height, 1) << name;
        EXPECT_EQ(budget.used(), 4U) << name;
    }
}

}  // namespace
}  // namespace voru
