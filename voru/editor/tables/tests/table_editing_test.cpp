// The table commands over the shared fixture tables: the grid the reader finds in
// what they write, the cell texts they keep, their refusals, and the undo step and
// caret of the edit frame.

#include "voru/editor/tables/table_editing.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"
#include "voru/editor/tables/tests/table_operations.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using docx::CellPos;
using test::grid_shape;
using test::table_fixture;

constexpr std::string_view kSkipColumns =
    "Some rows in this table skip columns, so its columns cannot change here. Its text can still be edited.";

struct CommandCase {
    std::string_view fixture;
    test::TableOperation command;
    CellPos anchor;
    std::optional<CellPos> focus;  // a cell range from anchor to focus
    // The grid after the command, or the sentence refusing it.
    std::string expected;
    std::vector<std::string> deleted{};  // texts of the cells the command removes (or parts of them)
};

TEST(TableCommands, EachCommandOverTheFixtureTables) {
    const std::string regular = "0 1 2|0 1 2|0 1 2";
    const CommandCase cases[] = {
        // Regular 3 by 3.
        {"regular", test::kInsertRowAbove, {1, 1}, {}, "0 1 2|0 1 2|0 1 2|0 1 2"},
        {"regular", test::kInsertRowBelow, {2, 0}, {}, "0 1 2|0 1 2|0 1 2|0 1 2"},
        {"regular", test::kInsertColumnLeft, {0, 1}, {}, "0 1 2 3|0 1 2 3|0 1 2 3"},
        {"regular", test::kInsertColumnRight, {2, 2}, {}, "0 1 2 3|0 1 2 3|0 1 2 3"},
        {"regular", test::kDeleteRow, {0, 0}, CellPos{1, 2}, "0 1 2", {"a1", "a2", "a3", "b1", "b2", "b3"}},
        {"regular", test::kDeleteRow, {2, 0}, CellPos{0, 1}, "Deleting every row deletes the table. Use Delete Table instead."},
        {"regular", test::kDeleteColumn, {1, 1}, {}, "0 1|0 1|0 1", {"a2", "b2", "c2"}},
        // A range over several rows deletes only the start cell's columns.
        {"regular", test::kDeleteColumn, {0, 2}, CellPos{1, 0}, "0 1|0 1|0 1", {"a3", "b3", "c3"}},
        {"regular", test::kDeleteColumn, {0, 0}, CellPos{0, 2}, "Deleting every column deletes the table. Use Delete Table instead."},
        {"regular", test::kMerge, {1, 1}, CellPos{0, 0}, "0x2R 2|0x2C 2|0 1 2"},
        {"regular", test::kMerge, {1, 1}, {}, "Select more than one cell to merge."},
        {"regular", test::kSplit, {1, 1}, {}, "0 1x2 3|0 1 2 3|0 1x2 3"},
        {"regular", test::kDistributeColumns, {0, 0}, {}, regular},
        // Ragged rows: gridBefore on row 0, gridAfter on row 1.
        {"ragged", test::kDeleteColumn, {2, 0}, {}, std::string(kSkipColumns)},
        {"ragged", test::kInsertColumnLeft, {2, 0}, {}, std::string(kSkipColumns)},
        {"ragged", test::kSplit, {0, 0}, {}, std::string(kSkipColumns)},
        {"ragged", test::kInsertRowBelow, {0, 0}, {}, "<1 1 2 3|<1 1 2 3|0 1 2 >1|0 1 2 3"},
        {"ragged", test::kDeleteRow, {1, 0}, {}, "<1 1 2 3|0 1 2 3", {"r1a", "r1b", "r1c"}},
        {"ragged", test::kMerge, {2, 0}, CellPos{2, 1}, "<1 1 2 3|0 1 2 >1|0x2 2 3"},
        {"ragged", test::kDistributeColumns, {0, 0}, {}, "<1 1 2 3|0 1 2 >1|0 1 2 3"},
        // Merged: row 0 spans two columns, column 0 is merged down rows 1 to 3.
        {"merged", test::kDeleteRow, {1, 1}, {}, "0x2 2|0R 1 2|0C 1 2", {"m1b", "m1c"}},
        {"merged", test::kDeleteRow, {2, 1}, {}, "0x2 2|0R 1 2|0C 1 2", {"m2b", "m2c"}},
        {"merged", test::kDeleteRow, {1, 0}, CellPos{2, 2}, "0x2 2|0 1 2", {"m1b", "m1c", "m2b", "m2c"}},
        {"merged", test::kSplit, {0, 0}, {}, "0 1 2|0R 1 2|0C 1 2|0C 1 2"},
        {"merged", test::kSplit, {2, 0}, {}, "0x2 2|0 1 2|0 1 2|0 1 2"},
        {"merged", test::kDeleteColumn, {0, 1}, {}, "0x2|0R 1|0C 1|0C 1", {"m0c", "m1c", "m2c", "m3c"}},
        {"merged", test::kDeleteColumn, {1, 1}, {}, "0 1|0R 1|0C 1|0C 1", {"m1b", "m2b", "m3b"}},
        {"merged", test::kInsertRowBelow, {1, 0}, {}, "0x2 2|0R 1 2|0C 1 2|0C 1 2|0C 1 2"},
        {"merged", test::kMerge, {0, 0}, CellPos{1, 2}, "These cells do not line up as a rectangle, so they cannot be merged."},
        // Revision marks in rows, runs and cells.
        {"tracked", test::kDeleteRow, {0, 0}, {}, "0 1|0 1", {"t0a", "t0b"}},
        {"tracked", test::kInsertRowBelow, {0, 1}, {}, "0 1|0 1|0 1|0 1"},
        {"tracked", test::kDeleteColumn, {0, 1}, {}, "0|0|0", {"t0b", "t1b", "t2b"}},
        {"tracked", test::kMerge, {1, 0}, CellPos{1, 1}, "0 1|0x2|0 1"},
        {"tracked", test::kSplit, {1, 1}, {}, "0 1x2|0 1 2|0 1x2"},
        // A table in a cell.
        {"nested", test::kDeleteRow, {0, 1}, {}, "0 1|0 1", {"n0a", "outer"}},
        {"nested", test::kMerge, {0, 0}, CellPos{0, 1}, "0x2|0 1|0 1"},
        {"nested", test::kDeleteColumn, {2, 0}, {}, "0|0|0", {"n0a", "n1a", "n2a"}},
        {"nested", test::kInsertColumnRight, {0, 1}, {}, "0 1 2|0 1 2|0 1 2"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + std::string(c.command.name));
        const std::string& before = table_fixture(c.fixture).table;
        Editor editor = test::table_editor(before);
        test::target_cells(editor, c.anchor, c.focus);
        c.command.run(editor);
        const std::string after = test::table_xml(editor);
        if (editor.status_message()) {
            EXPECT_EQ(*editor.status_message(), c.expected);
            EXPECT_EQ(after, before);
            EXPECT_TRUE(editor.undo_stack().empty());
            continue;
        }
        EXPECT_EQ(grid_shape(after), c.expected) << after;
        EXPECT_TRUE(test::texts_kept(test::cell_texts(before), test::cell_texts(after), c.deleted)) << after;
        for (const std::string& gone : c.deleted)
            for (const std::string& text : test::cell_texts(after)) EXPECT_FALSE(text.contains(gone)) << gone;
        EXPECT_EQ(editor.undo_stack().size(), after == before ? 0U : 1U);
        // The document reads back what the table block holds.
        Editor reopened = test::saved_and_reopened(editor);
        EXPECT_EQ(grid_shape(test::table_xml(reopened)), c.expected);
    }
}

// A merge whose first cell lies in deleted rows goes on from the row below, which
// takes the merged text.
TEST(TableCommands, DeletedFirstRowOfAMergeHandsItsTextDown) {
    const auto table = [](int rows) {
        std::string xml = test::row(test::tc("<w:vMerge w:val=\"restart\"/>", "merged") + test::tc("", "x0"));
        for (int r = 1; r < rows; ++r) xml += test::row(test::tc("<w:vMerge/>", "") + test::tc("", "x" + std::to_string(r)));
        return test::grid_table(2, xml);
    };
    struct Case {
        int rows;
        CellPos anchor;
        std::optional<CellPos> focus;
        std::string shape;
    };
    const Case cases[] = {
        {3, {0, 0}, {}, "0R 1|0C 1"},
        {2, {0, 1}, {}, "0 1"},
        {4, {0, 0}, CellPos{1, 1}, "0R 1|0C 1"},
        {3, {1, 1}, {}, "0R 1|0C 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        Editor editor = test::table_editor(table(c.rows));
        test::target_cells(editor, c.anchor, c.focus);
        delete_table_row(editor);
        const std::string after = test::table_xml(editor);
        EXPECT_EQ(grid_shape(after), c.shape) << after;
        EXPECT_EQ(test::cell_texts(after).front(), "merged");
    }
}

}  // namespace
}  // namespace voru
