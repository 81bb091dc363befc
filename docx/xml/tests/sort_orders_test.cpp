#include "docx/xml/sort_orders.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace docx {
namespace {

TEST(SortOrders, CellValuesCompareAsNumbersOrAsTextsWithoutCase) {
    EXPECT_EQ(parse_cell_number(" 1,200 "), 1200);
    EXPECT_EQ(parse_cell_number("$300"), 300);
    EXPECT_EQ(parse_cell_number("1e3"), 1000);
    for (const std::string_view text : {"$", ",", "inf", "nan", "abc", "$$3", ""}) {
        EXPECT_EQ(parse_cell_number(text), std::nullopt) << text;
    }
    EXPECT_EQ(compare_cell_values("9", "10"), std::weak_ordering::less);
    EXPECT_EQ(compare_cell_values("$300", "1,200"), std::weak_ordering::less);
    EXPECT_EQ(compare_cell_values("25", "$300"), std::weak_ordering::less);
    EXPECT_EQ(compare_cell_values("abc", "Abc"), std::weak_ordering::equivalent);
    EXPECT_EQ(compare_cell_values("10", "abc"), std::weak_ordering::less);
}

TEST(SortOrders, ParseSortNumber) {
    const std::pair<std::string_view, std::optional<double>> cases[] = {
        {"(1,234.50)", -1234.5},
        {"\u20AC 12", 12},
        {"45%", 45},
        {"\u00A37", 7},
        {"$-5", -5},
        {"(-3)", 3},
        {"( 8 )", -8},
        {"1 000", 1000},
        {"+5", 5},
        {"-.5", -0.5},
        {"5.", 5},
        {"007", 7},
        // Unicode white space is trimmed at the ends but not dropped inside.
        {"\u00A0\t12\u3000", 12},
        {"1\u00A0000", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"()", std::nullopt},
        {"( )", std::nullopt},
        {"(", std::nullopt},
        {"(5", std::nullopt},
        {"$", std::nullopt},
        {",", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e3", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1.2.3", std::nullopt},
        {"--3", std::nullopt},
        {"+-3", std::nullopt},
        {"5-", std::nullopt},
        {"-(3)", std::nullopt},
        {"12abc", std::nullopt},
        {"\u00A55", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parse_sort_number(text), expected) << text;

    // Digits past what a double holds are no number rather than infinity.
    EXPECT_EQ(parse_sort_number("1" + std::string(400, '0')), std::nullopt);
    // Read in double precision: these differ only past a float's precision.
    EXPECT_LT(*parse_sort_number("16777216"), *parse_sort_number("16777217"));
}

TEST(SortOrders, IndexEntriesIgnoreCaseThenPutCapitalsFirst) {
    std::vector<std::string> entries = {"apple", "banana", "Apple", "APPLE", "\u00C9clair", "eclair", "apples"};
    std::ranges::stable_sort(entries, compare_index_entries);
    const std::vector<std::string> expected = {"APPLE", "Apple", "apple", "apples", "banana", "eclair", "\u00C9clair"};
    EXPECT_EQ(entries, expected);
    EXPECT_FALSE(compare_index_entries("same", "same"));
}

TEST(SortOrders, BibliographyAuthors) {
    const std::pair<std::string_view, AuthorList> cases[] = {
        {"Smith, John Paul; Jane Doe", {{{"Smith", "John", "Paul"}, {"Doe", "Jane", ""}}, ""}},
        {"Smith, John", {{{"Smith", "John", ""}}, ""}},
        {"World Health Organization", {{}, "World Health Organization"}},
        {"  ;  ; ", {{}, ""}},
        {"", {{}, ""}},
        {"Ada Augusta King Lovelace", {{}, "Ada Augusta King Lovelace"}},
        {"Ada Augusta King Lovelace; Plato", {{{"Lovelace", "Ada", "Augusta King"}, {"Plato", "", ""}}, ""}},
        {"Curie,;\u00A0Doe ,  Jane\tQ  R ", {{{"Curie", "", ""}, {"Doe", "Jane", "Q R"}}, ""}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parse_bibliography_authors(text), expected) << text;
}

}  // namespace
}  // namespace docx
