/*
 * Checks how list text becomes headings, rows and ticks, which texts are refused with which
 * sentence, and how headings are matched to names and address fields. read_recipients gives back
 * either a list or an error sentence, so the tests assert which one came before reading it. The
 * later tests need no list text: name_key reduces different spellings to one key, and the lookups
 * of columns and address fields are tried with spellings that differ in the same ways.
 */
#include "docx/merge/recipients.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace docx {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct ListCase {
    std::string name;
    std::string text;
    std::vector<std::string> headings;
    Rows rows;
};

TEST(RecipientList, ReadsHeadingsAndRows) {
    // In the tie cases the headings hold two delimiters equally often: one semicolon and one
    // comma, or two TABs and two commas. In the "Email" case the heading has none, and the
    // semicolon in the row below does not become the delimiter.
    const std::vector<ListCase> cases = {
        {"comma", "Name,City\nJane,Perth\n", {"Name", "City"}, {{"Jane", "Perth"}}},
        {"semicolon wins a tie with the comma", "Name;Town,Zip\nJane;Perth,6000", {"Name", "Town,Zip"},
         {{"Jane", "Perth,6000"}}},
        {"TAB wins a tie", "A\tB,C\tD,E\n1\t2\t3", {"A", "B,C", "D,E"}, {{"1", "2", "3"}}},
        {"no delimiter reads one comma column", "Email\na;b@x.org\n", {"Email"}, {{"a;b@x.org"}}},
        {"quoted commas, line breaks and doubled quotes",
         "Name,Note\n\"Smith, Jane\",\"line one\nline two\"\n\"Say \"\"hi\"\"\",x\n", {"Name", "Note"},
         {{"Smith, Jane", "line one\nline two"}, {"Say \"hi\"", "x"}}},
        {"white space before a quote is dropped, after it kept", "Name,X\n  \"Smith, Jane\"  ,1",
         {"Name", "X"}, {{"Smith, Jane  ", "1"}}},
        {"a quote inside an unquoted value is text", "Name,X\nO\"Brien,1", {"Name", "X"}, {{"O\"Brien", "1"}}},
        {"byte order mark", "\xEF\xBB\xBFName,City\nJane,Perth", {"Name", "City"}, {{"Jane", "Perth"}}},
        {"CR LF, lone CR and a last line without an end", "Name\r\nA\rB\nC", {"Name"}, {{"A"}, {"B"}, {"C"}}},
        {"blank and delimiter-only lines anywhere", "\n , ,\nName,City\n\n , \nJane,Perth\n\n", {"Name", "City"},
         {{"Jane", "Perth"}}},
        {"empty headings are numbered", ",Name,\n1,2,3", {"Column 1", "Name", "Column 3"}, {{"1", "2", "3"}}},
        {"ragged rows are padded and cut", "A,B,C\n1\n1,2,3,4,5", {"A", "B", "C"}, {{"1", "", ""}, {"1", "2", "3"}}},
        {"headings trimmed, cells kept", " First Name , City \n Jane ,Perth", {"First Name", "City"},
         {{" Jane ", "Perth"}}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = read_recipients(c.text);
        // This must be a fatal assertion, since `list` is dereferenced next and holds no list
        // after an error.
        ASSERT_TRUE(list) << list.error();
        EXPECT_EQ(list->headings, c.headings);
        EXPECT_EQ(list->rows, c.rows);
        EXPECT_EQ(list->ticks, std::vector<bool>(c.rows.size(), true));
    }
}

TEST(RecipientList, RefusesListsItCannotUse) {
    // Lines of only delimiters and white space count as blank, so the third text has no heading
    // line at all, which is a different error from headings without rows.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Name\n\"Jane", "A quoted value in this file is never closed."},
        {"", "This file has no column headings."},
        {" , \n\n,", "This file has no column headings."},
        {"Name,City\n\n", "That list has headings and no recipients."},
    };
    for (const auto& [text, sentence] : cases) {
        SCOPED_TRACE(text);
        const auto list = read_recipients(text);
        ASSERT_FALSE(list);
        EXPECT_EQ(list.error(), sentence);
    }
}

TEST(RecipientList, ReadsTenThousandRows) {
    std::string text = "First Name,Last Name,Note\r\n";
    // Each record spans two lines of text, because its last value holds an LF inside quotes. A
    // reader that split at line breaks first would see 20,000 rows here.
    for (int i = 0; i < 10'000; ++i)
        text.append("F").append(std::to_string(i)).append(",L,\"a, \"\"b\"\"\nc\"\r\n");
    const auto list = read_recipients(text);
    ASSERT_TRUE(list) << list.error();
    ASSERT_EQ(list->rows.size(), 10'000u);
    EXPECT_EQ(list->rows[9'999], (std::vector<std::string>{"F9999", "L", "a, \"b\"\nc"}));
}

TEST(RecipientList, NameKeysKeepLettersAndDigitsInLowerCase) {
    EXPECT_EQ(name_key("First Name"), "firstname");
    EXPECT_EQ(name_key("first_name"), "firstname");
    EXPECT_EQ(name_key("FIRST-NAME"), "firstname");
    // The sign U+00BA stays while the space goes, and U+00DF below is kept rather than turned into
    // "ss".
    EXPECT_EQ(name_key("N\u00BA 1"), "n\u00BA1");
    EXPECT_EQ(name_key("STRA\u00DFE"), "stra\u00DFe");

    const std::vector<std::string> headings = {"E-mail", "First Name", "City"};
    EXPECT_EQ(Recipients::column_for_name(headings, "first name"), 1u);
    EXPECT_EQ(Recipients::column_for_name(headings, "FIRST_NAME"), 1u);
    EXPECT_EQ(Recipients::column_for_name(headings, "email"), 0u);
    // Nothing of "-- " is a letter or digit, so its key is empty, and an empty key must not match
    // a heading.
    EXPECT_EQ(Recipients::column_for_name(headings, "-- "), std::nullopt);
    EXPECT_EQ(Recipients::column_for_name({}, "City"), std::nullopt);
}

TEST(RecipientList, MatchesAddressFieldsToHeadings) {
    struct MatchCase {
        std::vector<std::string> headings;
        FieldMatches expected;
    };
    // The numbers are address fields, and a field without a heading is absent. The single "Street"
    // fills field 4 and leaves 5 out, so "Suburb" lands on 6.
    const std::vector<MatchCase> cases = {
        {{"E-mail", "Mobile"}, {}},
        {{"Title", "Given Name", "Surname", "Organisation", "Street", "Suburb", "Province", "Zip", "Country"},
         {{0, "Title"},
          {1, "Given Name"},
          {2, "Surname"},
          {3, "Organisation"},
          {4, "Street"},
          {6, "Suburb"},
          {7, "Province"},
          {8, "Zip"},
          {9, "Country"}}},
        // The second pass: a heading containing a long synonym.
        {{"Home Address Line 1", "Home Address Line 2"}, {{4, "Home Address Line 1"}, {5, "Home Address Line 2"}}},
        // A heading is taken once: "Address" goes to Address 1 exactly, not again.
        {{"Address", "Address Line 2", "Last"}, {{2, "Last"}, {4, "Address"}, {5, "Address Line 2"}}},
        // Short synonyms are never looked for inside a heading.
        {{"Citybound", "Stateside"}, {}},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.headings.front());
        EXPECT_EQ(auto_match_fields(c.headings), c.expected);
    }
}

TEST(RecipientList, AddressFieldsByTheirOwnNames) {
    EXPECT_EQ(address_field_for_name("First_Name"), 1);
    EXPECT_EQ(address_field_for_name("FIRSTNAME"), 1);
    EXPECT_EQ(address_field_for_name("Country or Region"), 9);
    // auto_match_fields accepts "Surname" for field 2, but it is not that field's own name, so
    // this stricter lookup refuses it.
    EXPECT_EQ(address_field_for_name("Surname"), std::nullopt);
    EXPECT_EQ(count_char("a,b,,c", ','), 3u);
}

}  // namespace
}  // namespace docx
