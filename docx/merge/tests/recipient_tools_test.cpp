/*
 * Pins down how a recipient list is sorted, ticked and searched by column, and which merge fields
 * of a document it leaves unfilled. The sorting and ticking tests build a one-column list, let the
 * tool change it in place, then compare cells and ticks separately, so a tick that parts from its
 * row shows up. The searching and field tests leave their list alone and compare the returned
 * index or names.
 */
#include "docx/merge/recipient_tools.hpp"

#include "docx/merge/merge_check.hpp"
#include "docx/merge/merge_markup.hpp"
#include "docx/tests/body_test_support.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace docx {
namespace {

// A list of one column, every row ticked unless `ticks` says otherwise.
Recipients column_list(std::vector<std::string> cells, std::vector<bool> ticks = {}) {
    Recipients list{{"Value"}, {}, std::move(ticks)};
    for (std::string& cell : cells) list.rows.push_back({std::move(cell)});
    // This has to wait until the rows are in, because the list needs one tick per row.
    if (list.ticks.empty()) list.ticks.assign(list.rows.size(), true);
    return list;
}

std::vector<std::string> column(const Recipients& list) {
    std::vector<std::string> cells;
    for (const auto& row : list.rows) cells.push_back(row.at(0));
    return cells;
}

TEST(RecipientTools, SortsByCellValueStablyWithTheTicks) {
    struct Case {
        std::vector<std::string> cells;
        std::vector<std::string> sorted;
    };
    // "$1,000" counts as 1000 and so follows "10"; compared as text, both would come before "2.5".
    const Case cases[] = {
        {{"10", "9", "$1,000", "2.5"}, {"2.5", "9", "10", "$1,000"}},  // numbers by value
        {{"beta", "Alpha", "alpha"}, {"Alpha", "alpha", "beta"}},  // case ignored, equal keys keep their order
        {{"b", "", "a"}, {"", "a", "b"}},
        // A column that mixes numbers and words still sorts: numbers first.
        {{"1a", "10", "9", "x", "2"}, {"2", "9", "10", "1a", "x"}},
    };
    for (const Case& c : cases) {
        Recipients list = column_list(c.cells);
        sort_recipients_by_column(list, 0);
        EXPECT_EQ(column(list), c.sorted);
    }

    Recipients names = column_list({"Zoe", "Adam", "Mia"}, {true, false, false});
    sort_recipients_by_column(names, 0);
    EXPECT_EQ(column(names), (std::vector<std::string>{"Adam", "Mia", "Zoe"}));
    EXPECT_EQ(names.ticks, (std::vector<bool>{false, false, true})) << "Zoe's tick moves with her";

    sort_recipients_by_column(names, 0, true);
    EXPECT_EQ(column(names), (std::vector<std::string>{"Zoe", "Mia", "Adam"}));
}

TEST(RecipientTools, TicksExactlyTheRowsThatMatch) {
    struct Case {
        std::vector<std::string> cells;
        std::string value;
        std::vector<bool> ticks;
    };
    // Outer spaces and case are ignored, and numbers match by value: "$1,000" and "1000.0" both
    // equal "1000". "1,0000" is not grouped in threes and does not match. An empty value ticks the
    // empty cell.
    const Case cases[] = {
        {{"NSW", "VIC", "nsw", " NSW "}, " nsw ", {true, false, true, true}},
        {{"$1,000", "1000.0", "100", "1,0000"}, "1000", {true, true, false, false}},
        {{"NSW", "VIC"}, "QLD", {false, false}},
        {{"", "x"}, "", {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Recipients list = column_list(c.cells, std::vector<bool>(c.cells.size(), false));
        tick_rows_where(list, 0, c.value);
        EXPECT_EQ(list.ticks, c.ticks);
        EXPECT_EQ(column(list), c.cells) << "no row moves or goes";
    }
}

TEST(RecipientTools, FindsTheFirstRowHoldingTheText) {
    Recipients list{{"First", "Last"}, {{"Jane", "SMITHERS"}, {"Bob", "Jones"}, {"Ann", "Smith"}}, {}};
    struct Case {
        std::string text;
        std::size_t start;
        std::optional<std::size_t> found;
    };
    // The text may sit inside a longer cell of either column: "smith" finds SMITHERS in row 0, and
    // from row 1 on the next hit is row 2. A start of 3 lies past the last row, and blank text
    // matches nothing.
    const Case cases[] = {
        {"smith", 0, 0},          {"smith", 1, 2},       {"  JONES ", 0, 1},       {"ann", 3, std::nullopt},
        {"   ", 0, std::nullopt}, {"", 0, std::nullopt}, {"zed", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(find_recipient(list, c.text, c.start), c.found);
    }
}

TEST(MergeCheck, ListsTheFieldsTheListCannotFill) {
    const Recipients list{{"Given", "Surname", "City"}, {{"Jane", "Smith", "Perth"}}, {true}};
    const std::string letter = test::document("<w:p>" + merge_field_xml("City") + merge_field_xml("First_Name") +
                                              merge_field_xml("Phone") + merge_field_xml("phone") + "</w:p>");
    struct Case {
        std::string name;
        FieldMatches matches;
        std::vector<std::string> missing;
    };
    // The number in a match is an address field, 1 being First_Name, and the text is the heading
    // meant to fill it. The match helps only if the list has that heading: "Given" takes
    // First_Name off the result, "Forename" does not. Phone, used in two spellings, is listed
    // once.
    const Case cases[] = {
        {"First Name matched to a heading", {{1, "Given"}}, {"Phone"}},
        {"no matches", {}, {"First_Name", "Phone"}},
        {"matched to a heading the list lacks", {{1, "Forename"}}, {"First_Name", "Phone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(missing_merge_fields(letter, list, c.matches), c.missing);
    }
    EXPECT_TRUE(missing_merge_fields(test::document("<w:p>" + merge_field_xml("city") + "</w:p>"), list, {}).empty());
}

}  // namespace
}  // namespace docx
