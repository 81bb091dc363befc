/*
 * Tests the orders for cell values, sort numbers and index entries, and the splitting of author
 * lists. Fixed examples pin single results; a random test then checks that the three comparisons
 * obey the rules of a strict weak order, without which the standard sorting algorithms have
 * undefined behaviour.
 */
#include "docx/xml/sort_orders.hpp"

#include "docx/xml/unicode_case.hpp"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace docx {
namespace {

TEST(SortOrders, CellValuesCompareAsNumbersOrAsTextsWithoutCase) {
    EXPECT_EQ(parse_cell_number(" 1,200 "), 1200);
    EXPECT_EQ(parse_cell_number("$300"), 300);
    // The two number parsers disagree on purpose-made inputs like this one: an exponent is read
    // here, while parse_sort_number refuses "1e3".
    EXPECT_EQ(parse_cell_number("1e3"), 1000);
    for (const std::string_view text : {"$", ",", "inf", "nan", "abc", "$$3", ""}) {
        EXPECT_EQ(parse_cell_number(text), std::nullopt) << text;
    }
    // As texts "10" would come before "9", so this pair shows that numbers are compared by value.
    EXPECT_EQ(compare_cell_values("9", "10"), std::weak_ordering::less);
    EXPECT_EQ(compare_cell_values("$300", "1,200"), std::weak_ordering::less);
    EXPECT_EQ(compare_cell_values("25", "$300"), std::weak_ordering::less);
    EXPECT_EQ(compare_cell_values("abc", "Abc"), std::weak_ordering::equivalent);
    EXPECT_EQ(compare_cell_values("10", "abc"), std::weak_ordering::less);
    // Numbers go before texts even where the texts' bytes say otherwise.
    EXPECT_EQ(compare_cell_values("2", "1a"), std::weak_ordering::less);
    EXPECT_EQ(compare_cell_values("#1", "9"), std::weak_ordering::greater);
}

// Values mixing numbers, words, and texts that are numbers to one reading and words
// to another ("1a", "$", "1e3", "inf"), where an order by kind of pair cycles.
std::vector<std::string> random_values(std::mt19937& random, std::size_t count) {
    static const std::array<std::string_view, 28> pieces = {
        "1", "2", "9", "10",  "1a",  "2a", "a", "B",      "$",      ",",      "(", ")", "-", "+",
        ".", "e", "3", "inf", "nan", " ",  "%", "\u20AC", "\u00C9", "\u00E9", "0", "x", "Z", "\u0130"};
    // Both bounds of the distribution are inclusive, hence size() - 1. A value joins zero to four
    // pieces, so empty texts occur, as do joined ones such as "(9)".
    std::uniform_int_distribution<std::size_t> length(0, 4);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::vector<std::string> values(count);
    for (std::string& value : values) {
        for (std::size_t n = length(random); n > 0; --n) value += pieces[pick(random)];
    }
    return values;
}

TEST(SortOrders, CellValuesAndSortNumbersAreStrictWeakOrdersOverRandomMixes) {
    // The fixed seed lets a failure be repeated with the same standard library.
    std::mt19937 random(20261214);
    const auto cell_less = [](std::string_view a, std::string_view b) { return compare_cell_values(a, b) < 0; };
    // Builds an order on top of parse_sort_number: numbers by value, then texts by their
    // lower-case form. When just one side is a number, that side is less, so "5" precedes "abc"
    // and never the reverse.
    const auto sort_number_less = [](std::string_view a, std::string_view b) {
        const auto x = parse_sort_number(a);
        const auto y = parse_sort_number(b);
        if (x && y) return *x < *y;
        if (x || y) return x.has_value();
        return lower_case(a) < lower_case(b);
    };
    const auto check = [&](const auto& less, std::string_view order) {
        for (int round = 0; round < 200; ++round) {
            std::vector<std::string> values = random_values(random, 40);
            std::ranges::stable_sort(values, less);
            // For a valid order, neighbours in the right sequence mean the whole list is sorted.
            for (std::size_t i = 1; i < values.size(); ++i) {
                ASSERT_FALSE(less(values[i], values[i - 1])) << order << ": " << values[i - 1] << " | " << values[i];
            }
            std::uniform_int_distribution<std::size_t> index(0, values.size() - 1);
            // Indices are drawn independently, so a, b and c may be the same element; the rules
            // have to hold then as well.
            for (int triple = 0; triple < 100; ++triple) {
                const std::string& a = values[index(random)];
                const std::string& b = values[index(random)];
                const std::string& c = values[index(random)];
                // Three rules in turn: two values cannot each precede the other, none precedes
                // itself, and less carries over from a to b to c.
                ASSERT_FALSE(less(a, b) && less(b, a)) << order << ": " << a << " | " << b;
                ASSERT_FALSE(less(a, a)) << order << ": " << a;
                if (less(a, b) && less(b, c)) ASSERT_TRUE(less(a, c)) << order << ": " << a << " | " << b << " | " << c;
                // Incomparability is transitive too: ties form classes.
                const bool ab = !less(a, b) && !less(b, a);
                const bool bc = !less(b, c) && !less(c, b);
                if (ab && bc) ASSERT_TRUE(!less(a, c) && !less(c, a)) << order << ": " << a << " | " << c;
            }
        }
    };
    // The calls draw from one generator, so changing their order or the number of rounds changes
    // the values that later calls see.
    check(cell_less, "cell values");
    check(sort_number_less, "sort numbers");
    check([](std::string_view a, std::string_view b) { return compare_index_entries(a, b); }, "index entries");
}

TEST(SortOrders, ParseSortNumber) {
    // Parentheses negate, so "(1,234.50)" is -1234.5 and "(-3)" turns back into 3. Currency signs,
    // grouping commas, plain blanks and "%" are dropped without scaling: "45%" is 45, not 0.45.
    // The yen sign in the last row is not among the accepted signs.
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
    // Case only breaks ties: the three spellings of "apple" stand together, capitals first, and
    // "apples" follows them all, although by bytes "Apple" and "apple" would lie far apart.
    std::ranges::stable_sort(entries, compare_index_entries);
    const std::vector<std::string> expected = {"APPLE", "Apple", "apple", "apples", "banana", "eclair", "\u00C9clair"};
    EXPECT_EQ(entries, expected);
    // An entry must not precede its equal, or the order would not be strict.
    EXPECT_FALSE(compare_index_entries("same", "same"));
}

TEST(SortOrders, BibliographyAuthors) {
    // A person is {last, first, middle}, and the second member takes a text kept whole. Four words
    // without comma or semicolon are kept whole, but the same words beside a second author are
    // split: last word "Lovelace", first word "Ada", the rest "Augusta King". Blank entries
    // vanish, and inner white space shrinks to one blank, so "Q  R" becomes "Q R".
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
