#include "voru/export/pdf/shaping_cache.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

TEST(ShapingCache, SharesListsPerFaceAndEmptiesWholeAtTheLimit) {
    const ShapedGlyphs first = shaped_text(0, "cache probe");
    EXPECT_EQ(first->size(), 11u);
    EXPECT_EQ(shaped_text(0, "cache probe"), first);  // the very same list
    const ShapedGlyphs bold = shaped_text(1, "cache probe");
    EXPECT_NE(bold, first);
    EXPECT_NE(bold->at(0).x_advance, first->at(0).x_advance);

    // Fill to the limit; these entries are never shaped (no shaper), so they stay empty.
    int calls = 0;
    const auto none = [&](std::uint8_t) -> const pdfedit::TextShaper* {
        ++calls;
        return nullptr;
    };
    for (std::size_t i = shaping_cache_size(); i < kShapingCacheLimit; ++i)
        shaped_text(0, "filler " + std::to_string(i), none);
    EXPECT_EQ(shaping_cache_size(), kShapingCacheLimit);
    EXPECT_EQ(shaped_text(0, "cache probe"), first);  // still there: no shaping on a hit
    shaped_text(0, "one more", none);
    EXPECT_EQ(shaping_cache_size(), 1u);
    // The list the writer holds outlives its entry.
    EXPECT_EQ(first->size(), 11u);
    EXPECT_NE(shaped_text(0, "cache probe"), first);
    EXPECT_GT(calls, 0);
}

}  // namespace
}  // namespace voru
