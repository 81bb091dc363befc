/*
 * Pins down which texts the number readers accept and how doubles are rounded to integers. The
 * reader tables pair a text with its expected value, nullopt standing for a refusal, and one loop
 * per table prints the quoted text on failure so that stray blanks show. The tests share no state
 * and need no order.
 */
#include "docx/xml/numbers.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace docx {
namespace {

using std::nullopt;
using std::optional;

template <class Int>
using Limits = std::numeric_limits<Int>;

TEST(ReadFloat, AcceptsExactlyTheGrammar) {
    // The whole text has to match, so "12pt" is refused rather than read as 12. At the ends of the
    // range, 3.4028234e38 is the largest finite float and still passes, while 1e39 is refused
    // instead of becoming infinity. Likewise 1e-50, far below the smallest subnormal of about
    // 1.4e-45, is refused instead of becoming 0.
    const std::pair<std::string, optional<float>> cases[] = {
        {"0", 0.0F},
        {"12", 12.0F},
        {"+5", 5.0F},
        {"-5", -5.0F},
        {"007", 7.0F},
        {"1.5", 1.5F},
        {".5", 0.5F},
        {"-.5", -0.5F},
        {"+.5", 0.5F},
        {"5.", 5.0F},
        {"1e3", 1000.0F},
        {"1E+3", 1000.0F},
        {"2.5e-1", 0.25F},
        {"+1.5e2", 150.0F},
        {"5.e1", 50.0F},
        {"3.4028234e38", 3.4028234e38F},
        {"-3.4028234e38", -3.4028234e38F},
        // Not numbers by the grammar.
        {"", nullopt},
        {"+", nullopt},
        {"-", nullopt},
        {".", nullopt},
        {"-.", nullopt},
        {"e5", nullopt},
        {".e5", nullopt},
        {"1e", nullopt},
        {"1e+", nullopt},
        {"1e5.5", nullopt},
        {"1..2", nullopt},
        {"1.2.3", nullopt},
        {"1,5", nullopt},
        {"1_000", nullopt},
        {"inf", nullopt},
        {"-inf", nullopt},
        {"+inf", nullopt},
        {"infinity", nullopt},
        {"nan", nullopt},
        {"NaN", nullopt},
        {"-nan", nullopt},
        {"0x10", nullopt},
        {"0x1p3", nullopt},
        {" 1", nullopt},
        {"1 ", nullopt},
        {"\t1", nullopt},
        {"1\n", nullopt},
        {"++1", nullopt},
        {"+-1", nullopt},
        {"-+1", nullopt},
        {"--1", nullopt},
        {"1-", nullopt},
        {"12pt", nullopt},
        {"50%", nullopt},
        // Beyond a 32-bit float at either end.
        {"1e39", nullopt},
        {"-1e39", nullopt},
        {"1e-50", nullopt},
        {"1e999999999999999999999", nullopt},
    };
    // Comparing optionals demands the same presence and, for values, exact equality without
    // tolerance.
    for (const auto& [text, expected] : cases) EXPECT_EQ(read_float(text), expected) << '"' << text << '"';
}

TEST(ReadFloat, KeepsTheSignOfZero) {
    const auto zero = read_float("-0");
    ASSERT_TRUE(zero);
    // Negative zero compares equal to 0.0F, so a row in the table above could not tell them apart;
    // only the sign bit can.
    EXPECT_TRUE(std::signbit(*zero));
}

TEST(ReadInt64, AcceptsExactlyTheGrammar) {
    // The range is lopsided: 9223372036854775808 is refused as it stands but accepted behind a
    // minus, so the limit depends on the sign. The last row is a digit in Unicode, yet only ASCII
    // digits count.
    const std::pair<std::string, optional<std::int64_t>> cases[] = {
        {"0", 0},
        {"+7", 7},
        {"-7", -7},
        {"007", 7},
        {"-0", 0},
        {"9223372036854775807", Limits<std::int64_t>::max()},
        {"-9223372036854775808", Limits<std::int64_t>::min()},
        {"9223372036854775808", nullopt},
        {"-9223372036854775809", nullopt},
        {"", nullopt},
        {"+", nullopt},
        {"-", nullopt},
        {"+-1", nullopt},
        {"-+1", nullopt},
        {"++1", nullopt},
        {"1.0", nullopt},
        {"1e3", nullopt},
        {"0x1", nullopt},
        {" 1", nullopt},
        {"1 ", nullopt},
        {"\xD9\xA1", nullopt},  // ARABIC-INDIC DIGIT ONE
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(read_int64(text), expected) << '"' << text << '"';
}

TEST(ReadUint32, AcceptsExactlyTheGrammar) {
    // A minus is refused for itself, even in "-0" whose value would fit, while a plus is allowed.
    // 4294967296 is one past the maximum and must be refused, not wrap round to 0.
    const std::pair<std::string, optional<std::uint32_t>> cases[] = {
        {"0", 0u},
        {"+0", 0u},
        {"42", 42u},
        {"+42", 42u},
        {"0042", 42u},
        {"4294967295", 4294967295u},
        {"4294967296", nullopt},
        {"99999999999999999999", nullopt},
        {"-1", nullopt},
        {"-0", nullopt},
        {"", nullopt},
        {"+", nullopt},
        {"+-1", nullopt},
        {"1.0", nullopt},
        {" 1", nullopt},
        {"1a", nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(read_uint32(text), expected) << '"' << text << '"';
}

TEST(RoundToInteger, RoundsHalvesAwayFromZeroAndSaturates) {
    // One double goes through all three functions, so a row shows where a narrow type saturates
    // while a wider one still holds the value: 2147483647.5 rounds to 2147483648, which stops at
    // the maximum for int32 and fits the other two.
    struct Case {
        double value;
        std::int32_t as_int32;
        std::uint32_t as_uint32;
        std::int64_t as_int64;
    };
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // 0.49999999999999994 is the largest double below 0.5; adding 0.5 to it gives exactly 1.0 in
    // double arithmetic, so rounding by "add a half and floor" would return 1 here. NaN has no
    // nearest integer and gives 0. The literal 9223372036854775807.0 is stored as 2^63, one past
    // the int64 maximum, and therefore tests saturation.
    const Case cases[] = {
        {0.0, 0, 0u, 0},
        {2.5, 3, 3u, 3},
        {-2.5, -3, 0u, -3},
        {2.4999999999999996, 2, 2u, 2},
        {0.49999999999999994, 0, 0u, 0},
        {-0.4, 0, 0u, 0},
        {nan, 0, 0u, 0},
        {inf, Limits<std::int32_t>::max(), Limits<std::uint32_t>::max(), Limits<std::int64_t>::max()},
        {-inf, Limits<std::int32_t>::min(), 0u, Limits<std::int64_t>::min()},
        {2147483647.4, 2147483647, 2147483647u, 2147483647},
        {2147483647.5, 2147483647, 2147483648u, 2147483648},
        {-2147483648.4, -2147483647 - 1, 0u, -2147483648},
        {-2147483648.5, -2147483647 - 1, 0u, -2147483649},
        {4294967294.5, 2147483647, 4294967295u, 4294967295},
        {4294967295.5, 2147483647, 4294967295u, 4294967296},
        {9223372036854775807.0, 2147483647, 4294967295u, Limits<std::int64_t>::max()},
        {-9223372036854775808.0, -2147483647 - 1, 0u, Limits<std::int64_t>::min()},
        {-1e300, -2147483647 - 1, 0u, Limits<std::int64_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(round_to_int32(c.value), c.as_int32) << c.value;
        EXPECT_EQ(round_to_uint32(c.value), c.as_uint32) << c.value;
        EXPECT_EQ(round_to_int64(c.value), c.as_int64) << c.value;
    }
}

}  // namespace
}  // namespace docx
