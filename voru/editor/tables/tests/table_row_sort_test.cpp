// Sorting a table's rows by one grid column: the order numbers, dates and words take,
// header rows, equal keys, spans and short rows, and what refuses a sort.

#include "docx/tables/table_convert.hpp"
#include "voru/editor/tables/table_editing.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using test::tc;

// Rows of a key in grid column 0 and the row's number in column 1.
std::string keyed_table(const std::vector<std::string_view>& keys) {
    std::string rows;
    for (std::size_t i = 0; i < keys.size(); ++i) rows += test::row(tc("", keys[i]) + tc("", std::to_string(i)));
    return test::grid_table(2, rows);
}

// The text of each row's cell `column`, in table order.
std::vector<std::string> column_texts(const Editor& editor, std::size_t column) {
    std::vector<std::string> texts;
    const docx::CellTexts cells = *docx::table_cell_texts(test::table_xml(editor));
    for (const auto& row : cells)
        texts.push_back(column < row.size() ? row[column] : "-");
    return texts;
}

TEST(TableRowSort, OrdersRowsByTheColumnsKeys) {
    struct Case {
        std::string name;
        std::string table;
        std::uint64_t column;
        bool descending;
        bool header;
        std::vector<std::string> rows;  // the row numbers in column 1 afterwards, in order
    };
    const std::string mixed = keyed_table({"10", "9", "apple", "Banana", "1,000"});
    const std::string signs = keyed_table({"x", "()", "-3", "(5)", ""});
    const std::string ties = keyed_table({"b", "a", "b", "a"});
    const std::string dates = keyed_table({"Day", "2024-03-01", "2023-12-31", "2024-01-15"});
    // Row 1 spans both columns, row 2 skips column 0 with gridBefore.
    const std::string spans = test::grid_table(
        2, test::row(tc("", "m") + tc("", "0")) + test::row(tc(R"(<w:gridSpan w:val="2"/>)", "a")) +
               R"(<w:tr><w:trPr><w:gridBefore w:val="1"/></w:trPr>)" + tc("", "z") + "</w:tr>" +
               test::row(tc("", "3") + tc("", "b")));
    const Case cases[] = {
        {"numbers first by value", mixed, 0, false, false, {"1", "0", "4", "2", "3"}},
        {"descending reverses all", mixed, 0, true, false, {"3", "2", "4", "0", "1"}},
        {"header row stays", mixed, 0, false, true, {"0", "1", "4", "2", "3"}},
        {"brackets negate, empty is first text", signs, 0, false, false, {"3", "2", "4", "1", "0"}},
        {"equal keys keep their order", ties, 0, false, false, {"1", "3", "0", "2"}},
        {"equal keys keep their order descending", ties, 0, true, false, {"0", "2", "1", "3"}},
        {"dates written year first", dates, 0, false, true, {"0", "2", "3", "1"}},
    };
    for (const Case& c : cases) {
        Editor editor = test::table_editor(c.table);
        test::target_cells(editor, {0, 0});
        sort_table_rows(editor, c.column, c.descending, c.header);
        EXPECT_EQ(column_texts(editor, 1), c.rows) << c.name;
        EXPECT_EQ(editor.undo_stack().size(), 1u) << c.name;
        editor.undo();
        EXPECT_EQ(test::table_xml(editor), c.table) << c.name;
    }

    // A spanning cell's text is the key of every column it covers; a row without a
    // cell in the column sorts as empty text.
    Editor editor = test::table_editor(spans);
    test::target_cells(editor, {0, 0});
    sort_table_rows(editor, 1, false, false);
    EXPECT_EQ(column_texts(editor, 0), (std::vector<std::string>{"m", "a", "3", "z"}));
    sort_table_rows(editor, 0, false, false);
    EXPECT_EQ(column_texts(editor, 0), (std::vector<std::string>{"3", "z", "a", "m"}));
}

TEST(TableRowSort, RefusalsAndTablesInOrderLeaveTheTableAlone) {
    const std::string merged = test::grid_table(
        2, test::row(tc("", "b") + tc(R"(<w:vMerge w:val="restart"/>)", "x")) + test::row(tc("", "a") + tc("<w:vMerge/>", "")));
    struct Case {
        std::string table;
        std::uint64_t column;
        bool header;
        std::optional<std::string> status;
    };
    const Case cases[] = {
        {merged, 0, false, "This table has cells merged down, so its rows cannot be sorted. Split them first."},
        {keyed_table({"b", "a"}), 2, false, "There is no column there."},
        {keyed_table({"a", "b", "c"}), 0, false, std::nullopt},
        {keyed_table({"z", "a"}), 0, true, std::nullopt},
    };
    for (const Case& c : cases) {
        Editor editor = test::table_editor(c.table);
        test::target_cells(editor, {1, 0});
        sort_table_rows(editor, c.column, false, c.header);
        EXPECT_EQ(editor.status_message(), c.status);
        EXPECT_EQ(test::table_xml(editor), c.table);
        EXPECT_TRUE(editor.undo_stack().empty());
    }
}

}  // namespace
}  // namespace voru
