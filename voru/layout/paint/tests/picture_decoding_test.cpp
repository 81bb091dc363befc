/*
 * Checks that picture bytes are decoded to RGBA pixels under a shared memory budget. Test pictures
 * are encoded in memory and decoded again; each success charges width x height x 4 bytes to the
 * budget, and a refused picture charges nothing.
 */
#include "voru/layout/paint/picture_decoding.hpp"

#include "voru/layout/tests/picture_files.hpp"

#include <array>
#include <gtest/gtest.h>

namespace voru {
namespace {

// The span borrows the string's bytes, so the string must live until the decoding call returns.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(PictureDecoding, PngJpegGifAndBmpWithinTheLimits) {
    PictureBudget budget;
    std::vector<unsigned char> rgba(16, 90);
    rgba[0] = 255;
    rgba[1] = 0;
    rgba[2] = 0;
    rgba[3] = 128;
    std::string png;
    // The last argument is the row stride: 2 pixels of 4 bytes.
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
    // JPEG stores no alpha, so the pixels come out opaque.
    EXPECT_EQ(photo->pixels()[3], 255);
    const auto gif = decode_picture(bytes_of(test::gif_file), budget);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->width, 1);
    std::string bmp;
    stbi_write_bmp_to_func(test::append_picture_bytes, &bmp, 2, 2, 4, rgba.data());
    EXPECT_TRUE(decode_picture(bytes_of(bmp), budget));
    // Four bytes a pixel for the 2x2 PNG, 8x4 JPEG, 1x1 GIF and 2x2 BMP, added up over one budget.
    EXPECT_EQ(budget.used(), 16U + 128U + 4U + 16U);
}

TEST(PictureDecoding, DamagedFilesOtherFormatsAndHugeCanvasesGiveNone) {
    auto cases = test::broken_picture_files();
    // The PNM is complete, so only its format can rule it out. The last picture is one pixel high
    // and is refused for its width.
    cases.insert(cases.end(), {{"not a picture", "NOT A PICTURE"},
                               {"empty", ""},
                               {"PNM with its pixels", std::string("P6\n1 1\n255\n\1\2\3")},
                               {"PNG over the side limit", test::png_file(16385, 1, 1)}});
    PictureBudget budget;
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(decode_picture(bytes_of(bytes), budget)) << name;
        EXPECT_EQ(budget.used(), 0U) << name;
    }
}

TEST(PictureDecoding, PicturesPastTheBudgetGiveNone) {
    PictureBudget budget;
    // Leaves 20 bytes. The first picture takes 16, the second no longer fits and takes none, and
    // the 1x1 picture fills the last 4 exactly.
    ASSERT_TRUE(budget.take(PictureBudget::kBytes - 20));
    const std::string two_by_two = test::png_file(2, 2);  // 16 bytes
    EXPECT_TRUE(decode_picture(bytes_of(two_by_two), budget));
    EXPECT_FALSE(decode_picture(bytes_of(two_by_two), budget));
    EXPECT_TRUE(decode_picture(bytes_of(test::png_file(1, 1)), budget));
    EXPECT_EQ(budget.used(), PictureBudget::kBytes);
    EXPECT_FALSE(budget.take(1));
}

}  // namespace
}  // namespace voru
