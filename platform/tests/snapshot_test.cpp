/*
 * Writes a generated picture as a PNG, decodes it with stb_image and compares every byte, then
 * checks that writes which must fail return false and leave no file.
 */
#include "platform/snapshot.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(Snapshot, WritesAPngOfThePixelsOrNothing) {
    const fs::path folder = fs::temp_directory_path() / ("voru-snapshot-file-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // A picture larger than the write buffer, so that it goes out in several pieces.
    RgbaImage image{300, 200, {}};
    // The bytes wrap at 256, so x = 299 gives 43. The channels differ from one another, so swapped
    // channels or rows would show.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels.insert(image.pixels.end(), {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), 0xFF});

    // The mixed case shows that the extension is matched whatever its case.
    ASSERT_TRUE(write_snapshot(folder / "a.Png", image));
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 asks for RGBA whatever the file stores, to match the picture's layout.
    stbi_uc* decoded = stbi_load((folder / "a.Png").c_str(), &width, &height, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);
    EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), decoded));
    stbi_image_free(decoded);

    EXPECT_FALSE(write_snapshot(folder / "b.xyz", image));
    EXPECT_FALSE(write_snapshot(folder / "c", image));
    EXPECT_FALSE(write_snapshot(folder / "missing" / "d.png", image));
    // One byte short of 300 * 200 * 4.
    RgbaImage short_image = image;
    short_image.pixels.pop_back();
    EXPECT_FALSE(write_snapshot(folder / "e.png", short_image));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace platform
