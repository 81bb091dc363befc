#include "voru/export/pdf/shaping_cache.hpp"

#include "voru/export/pdf/fonts.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

TEST(ShapingCache, SharesListsPerFaceAndEmptiesWholeAtTheLimit) {
    ShapingCache cache(3);
    const ShapedGlyphs first = cache.shaped(0, "cache probe");
    EXPECT_EQ(first->size(), 11u);
    EXPECT_EQ(cache.shaped(0, "cache probe"), first);  // the very same list
    const ShapedGlyphs bold = cache.shaped(1, "cache probe");
    EXPECT_NE(bold, first);
    EXPECT_NE(bold->at(0).x_advance, first->at(0).x_advance);
    EXPECT_EQ(cache.shaped(7, "cache probe"), first);  // an unknown face is the regular one

    cache.shaped(2, "cache probe");
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.shaped(0, "cache probe"), first);  // still there at the limit
    cache.shaped(3, "one more");
    EXPECT_EQ(cache.size(), 1u);
    // The list the writer holds outlives its entry; the text is shaped again, the same.
    EXPECT_EQ(first->size(), 11u);
    const ShapedGlyphs again = cache.shaped(0, "cache probe");
    EXPECT_NE(again, first);
    ASSERT_EQ(again->size(), first->size());
    for (std::size_t i = 0; i < first->size(); ++i) EXPECT_EQ(again->at(i).glyph_id, first->at(i).glyph_id);
}

// Caches apart (as on threads apart) shape alike, down to the fallback fonts.
TEST(ShapingCache, CachesApartShapeAlike) {
    ShapingCache one, other;
    for (const char* text : {"Office \u2713 fjord", "\u05E9\u05DC\u05D5\u05DD world", ""}) {
        SCOPED_TRACE(text);
        const ShapedGlyphs a = one.shaped(0, text);
        const ShapedGlyphs b = other.shaped(0, text);
        ASSERT_EQ(a->size(), b->size());
        for (std::size_t i = 0; i < a->size(); ++i) {
            EXPECT_EQ(a->at(i).glyph_id, b->at(i).glyph_id);
            EXPECT_EQ(a->at(i).font, b->at(i).font);
            EXPECT_EQ(a->at(i).text, b->at(i).text);
            EXPECT_EQ(a->at(i).x_advance, b->at(i).x_advance);
        }
    }
    EXPECT_EQ(one.shaped(0, "\u2713")->front().font, kFallbackFont);
}

}  // namespace
}  // namespace voru
