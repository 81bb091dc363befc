#include "docx/sections/watermark.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

TEST(Watermark, DefaultIsGreySemiTransparentAndDiagonal) {
    const WatermarkSpec spec = WatermarkSpec::for_text("DRAFT");
    EXPECT_EQ(spec.text, "DRAFT");
    EXPECT_EQ(spec.font, "Calibri");
    EXPECT_EQ(spec.colour, "C0C0C0");
    EXPECT_TRUE(spec.semi_transparent);
    EXPECT_FALSE(spec.horizontal);
}

}  // namespace
}  // namespace docx
