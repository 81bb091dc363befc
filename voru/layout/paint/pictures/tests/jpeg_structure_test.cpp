#include "voru/layout/paint/pictures/jpeg_structure.hpp"

#include "voru/layout/paint/pictures/picture_decoding.hpp"
#include "voru/layout/tests/libjpeg_files.hpp"
#include "voru/layout/tests/picture_files.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

std::optional<JpegFrame> frame_of(const std::string& bytes) {
    return jpeg_frame({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// The walk that refuses a cut or damaged JPEG before the decoder spends its time on it.
TEST(JpegStructure, AWholeFileGivesItsFrameAndABrokenOneNone) {
    const std::optional<JpegFrame> whole = frame_of(test::jpeg_file(40, 30));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->marker, 0xC0U);
    EXPECT_EQ(whole->precision, 8);
    EXPECT_EQ(whole->width, 40);
    EXPECT_EQ(whole->height, 30);
    EXPECT_EQ(whole->components, 3);
    // Declaring the largest allowed side keeps a whole file whole.
    EXPECT_TRUE(frame_of(test::with_jpeg_size(test::jpeg_file(8, 8), kMaxPictureSide, 1)));
    for (const auto& [name, bytes] : test::broken_picture_files())
        if (name.starts_with("JPEG")) EXPECT_FALSE(frame_of(bytes)) << name;
    const std::string big = test::jpeg_file(64, 64);
    for (const std::size_t cut : {std::size_t{3}, big.size() / 4, big.size() - 1})
        EXPECT_FALSE(frame_of(big.substr(0, cut))) << cut;
}

// The coefficients the decoder keeps between passes, as it lays them out: each
// component's blocks rounded up to its sampling factors. 50 × 30 pixels of halved chroma
// are 8 × 4 luma blocks and 4 × 2 of each chroma; without halving, 7 × 4 of each.
TEST(JpegStructure, FilesDecodedInSeveralPassesKeepTheirCoefficients) {
    const std::vector<std::uint8_t> grey{128, 128, 128};
    struct Case {
        const char* name;
        test::JpegScans scans;
        bool subsampled;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"one pass", test::JpegScans::one, true, 0},
        {"progressive", test::JpegScans::progressive, true, (32 + 8 + 8) * 128},
        {"progressive, full chroma", test::JpegScans::progressive, false, 3 * 28 * 128},
        {"one component a scan", test::JpegScans::one_component_a_scan, false, 3 * 28 * 128},
    };
    for (const Case& c : cases) {
        const std::optional<JpegFrame> frame = frame_of(test::libjpeg_file(50, 30, grey, c.scans, c.subsampled));
        ASSERT_TRUE(frame) << c.name;
        EXPECT_EQ(frame->kept_coefficient_bytes, c.bytes) << c.name;
    }
    // A sampling factor the decoder refuses is refused here.
    std::string zero_factor = test::jpeg_file(16, 16);
    zero_factor[zero_factor.find("\xFF\xC0") + 11] = '\x00';
    EXPECT_FALSE(frame_of(zero_factor));
}

// A Huffman table that counts more than 256 codes would overrun the decoder's tables; a
// table cut short by its segment is damaged too.
TEST(JpegStructure, HuffmanTablesMustCountAtMost256CodesWithinTheirSegment) {
    const auto with_table = [](std::size_t codes, std::size_t symbols_present) {
        std::string table(1, '\x10');  // AC table 0
        std::size_t left = codes;
        for (int i = 0; i < 16; ++i) {
            const std::size_t count = std::min<std::size_t>(left, 255);
            table += static_cast<char>(count);
            left -= count;
        }
        table += std::string(symbols_present, '\x01');
        const std::size_t length = table.size() + 2;
        const std::string segment = std::string("\xFF\xC4") + static_cast<char>(length >> 8) +
                                    static_cast<char>(length & 0xFF) + table;
        const std::string jpeg = test::jpeg_file(8, 8);
        return jpeg.substr(0, 2) + segment + jpeg.substr(2);
    };
    EXPECT_TRUE(frame_of(with_table(12, 12)));
    EXPECT_TRUE(frame_of(with_table(256, 256)));
    EXPECT_FALSE(frame_of(with_table(300, 300)));
    EXPECT_FALSE(frame_of(with_table(20, 10)));
}

}  // namespace
}  // namespace voru
