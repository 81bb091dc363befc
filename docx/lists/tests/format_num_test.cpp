/*
 * Checks the text format_num gives for a number in each numbering format, and the bound above
 * which roman and letter forms give way to plain decimal.
 */
#include "docx/lists/format_num.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace docx {
namespace {

constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();

TEST(FormatNum, EachFormat) {
    struct Case {
        std::int64_t value;
        const char* format;
        const char* text;
    };
    // Letters repeat after 26 rather than counting on in two places: 28 is 26 + 2, the second
    // letter twice, and 53 is 2 * 26 + 1, the first letter three times. Roman and letter forms
    // have nothing for zero or below. Formats without a form of their own here, such as ordinal,
    // give decimal.
    const Case cases[] = {
        {1994, "upperRoman", "MCMXCIV"}, {4, "lowerRoman", "iv"},  {4000, "lowerRoman", "mmmm"},
        {0, "lowerRoman", ""},           {-4, "lowerRoman", ""},   {-4, "upperRoman", ""},
        {28, "lowerLetter", "bb"},       {26, "upperLetter", "Z"}, {27, "lowerLetter", "aa"},
        {53, "lowerLetter", "aaa"},      {0, "upperLetter", ""},   {-4, "upperLetter", ""},
        {7, "decimalZero", "07"},        {0, "decimalZero", "00"}, {12, "decimalZero", "12"},
        {-3, "decimalZero", "-3"},       {5, "ordinal", "5"},      {3, "chicago", "3"},
        {-12, "decimal", "-12"},         {5, "none", ""},          {5, "bullet", ""},
        {5, "LowerRoman", "5"},  // names match exactly
    };
    for (const Case& c : cases) EXPECT_EQ(format_num(c.value, c.format), c.text) << c.value << " " << c.format;
}

// Spelled-out forms stop at a bound; beyond it a huge value from a file is plain
// decimal instead of a text of billions of characters.
TEST(FormatNum, SpelledFormsFallBackToDecimalAboveTheBound) {
    // The bound is 10000: ten times m for 1000.
    EXPECT_EQ(format_num(max_spelled_number, "lowerRoman"), std::string(10, 'm'));
    // 9999 / 26 is 384 with 15 left over, so the letter is the sixteenth, P, written 384 + 1
    // times.
    EXPECT_EQ(format_num(max_spelled_number, "upperLetter"), std::string(385, 'P'));
    for (const char* format : {"lowerRoman", "upperRoman", "lowerLetter", "upperLetter"}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(format_num(max_spelled_number + 1, format), "10001");
        EXPECT_EQ(format_num(9'000'000'000'000'000'000, format), "9000000000000000000");
        EXPECT_EQ(format_num(int64_max, format), "9223372036854775807");
        // The lowest value has no positive counterpart in 64 bits, so it must not be negated on
        // the way.
        EXPECT_EQ(format_num(int64_min, format), "");
    }
    EXPECT_EQ(format_num(int64_min, "decimal"), "-9223372036854775808");
    EXPECT_EQ(format_num(int64_min, "decimalZero"), "-9223372036854775808");
}

}  // namespace
}  // namespace docx
