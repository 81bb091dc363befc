#include "docx/xml/unicode_case.hpp"

#include <gtest/gtest.h>
#include <utility>

namespace docx {
namespace {

TEST(UnicodeCase, LowerCaseUsesFullLanguageNeutralMappings) {
    const std::pair<std::string, std::string> cases[] = {
        {"Heading 1", "heading 1"},
        {"", ""},
        {"\xC3\x89MILE", "\xC3\xA9mile"},  // É
        {"\xC4\xB0X", "i\xCC\x87x"},  // dotted capital I: two characters
        {"\xCE\xA3\xCE\x91\xCE\xA3", "\xCF\x83\xCE\xB1\xCF\x82"},  // final sigma
        {"A\xFF"
         "B\xC3",
         "a\xFF"
         "b\xC3"},  // bytes that are not UTF-8 stay
    };
    for (const auto& [text, lower] : cases) EXPECT_EQ(lower_case(text), lower) << text;
}

TEST(UnicodeCase, UpperCaseFirstChangesOnlyTheFirstCharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"heading 1", "Heading 1"},
        {"\xC3\x9F"
         "ig",
         "SSig"},  // sharp s becomes two letters
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"},  // only the first é
        {"1st heading", "1st heading"},
        {"_x", "_x"},
        {"", ""},
        {"x", "X"},
        {"\xFFheading", "\xFFheading"},  // a bad first byte stays
        {"\xE2\x82", "\xE2\x82"},  // truncated sequence stays
    };
    for (const auto& [text, upper] : cases) EXPECT_EQ(upper_case_first(text), upper) << text;
}

}  // namespace
}  // namespace docx
