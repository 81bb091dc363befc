// Deleting single cells with either shift on the fixture tables: the grid the reader
// finds afterwards, where the cell texts went, and the refusals.

#include "voru/editor/tables/table_editing.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using docx::CellPos;
using test::grid_shape;
using test::tc;

constexpr CellShift kLeft = CellShift::Left;
constexpr CellShift kUp = CellShift::Up;
constexpr std::string_view kMergedRefusal =
    "Some of these cells are merged with the cells above or below them. Split them first.";
constexpr std::string_view kNotInLine = "These cells do not line up as a rectangle, so they cannot be merged.";

// One column of single-column cells a, b, c, d; the last with a width of its own.
std::string column_of_four() {
    return test::grid_table(1, test::row(tc("", "a")) + test::row(tc("", "b")) + test::row(tc("", "c")) +
                                   test::row(tc(R"(<w:tcW w:w="1000" w:type="dxa"/>)", "d")));
}

// A vertical merge in column 1 of rows 0 and 1.
std::string merge_beside() {
    return test::grid_table(3, test::row(tc("", "a") + tc(R"(<w:vMerge w:val="restart"/>)", "b") + tc("", "c")) +
                                   test::row(tc("", "d") + tc("<w:vMerge/>", "") + tc("", "f")));
}

struct DeleteCase {
    std::string table;
    CellShift shift;
    CellPos anchor;
    std::optional<CellPos> focus;
    std::string expected;  // the grid after, or the refusal
    std::vector<std::string> texts{};  // every cell's text after, when it matters
};

TEST(CellDeletes, BothShiftsOverTheFixtureTables) {
    const std::string& regular = test::table_fixture("regular").table;
    const std::string& ragged = test::table_fixture("ragged").table;
    const std::string& merged = test::table_fixture("merged").table;
    const DeleteCase cases[] = {
        {regular, kLeft, {1, 1}, {}, "0 1 2|0 1 >1|0 1 2", {"a1", "a2", "a3", "b1", "b3", "c1", "c2", "c3"}},
        // A range over two rows covers them whole, so both rows go.
        {regular, kLeft, {0, 2}, CellPos{1, 0}, "0 1 2", {"c1", "c2", "c3"}},
        {regular, kLeft, {0, 0}, CellPos{2, 2}, "Deleting every cell deletes the table. Use Delete Table instead."},
        {regular, kUp, {1, 0}, {}, "0 1 2|0 1 2|0 1 2", {"a1", "a2", "a3", "c1", "b2", "b3", "", "c2", "c3"}},
        {column_of_four(), kUp, {1, 0}, {}, "0|0|0|0", {"a", "c", "d", ""}},
        {column_of_four(), kUp, {1, 0}, CellPos{2, 0}, "0|0|0|0", {"a", "d", "", ""}},
        // Ragged rows: the row's gridAfter grows by what it loses.
        {ragged, kLeft, {1, 0}, {}, "<1 1 2 3|0 1 >2|0 1 2 3"},
        {ragged, kLeft, {0, 1}, {}, "<1 1 2 >1|0 1 2 >1|0 1 2 3"},
        {ragged, kUp, {0, 0}, {}, "<1 1 2 3|0 1 2 >1|0 1 2 3",
         {"r1b", "r0b", "r0c", "r1a", "r2b", "r1c", "r2a", "", "r2c", "r2d"}},
        // Merged: row 0 spans columns 0 and 1; column 0 is merged down rows 1 to 3.
        {merged, kLeft, {0, 0}, {}, "0 >2|0R 1 2|0C 1 2|0C 1 2"},
        {merged, kLeft, {1, 1}, {}, "0x2 2|0R 1 >1|0C 1 2|0C 1 2"},
        {merged, kLeft, {2, 0}, {}, std::string(kMergedRefusal)},
        {merged, kUp, {1, 0}, {}, std::string(kMergedRefusal)},
        {merged, kUp, {0, 0}, {}, std::string(kNotInLine)},
        {merged, kUp, {1, 1}, {}, "0x2 2|0R 1 2|0C 1 2|0C 1 2",
         {"m0", "m0c", "v", "m2b", "m1c", "", "m3b", "m2c", "", "", "m3c"}},
        // A cell that would move out of its merge, and a merge in the column moved up.
        {merge_beside(), kLeft, {0, 0}, {}, std::string(kMergedRefusal)},
        {merge_beside(), kLeft, {0, 2}, {}, "0 1R >1|0 1C 2"},
        {merge_beside(), kUp, {0, 1}, {}, std::string(kMergedRefusal)},
        {regular, kUp, {3, 0}, {}, "There is no cell there."},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(std::string(c.shift == kLeft ? "left " : "up ") + std::to_string(c.anchor.row) + "," +
                     std::to_string(c.anchor.cell));
        Editor editor = test::table_editor(c.table);
        test::target_cells(editor, c.anchor, c.focus);
        delete_table_cells(editor, c.shift);
        const std::string after = test::table_xml(editor);
        if (editor.status_message()) {
            EXPECT_EQ(*editor.status_message(), c.expected);
            EXPECT_EQ(after, c.table);
            EXPECT_TRUE(editor.undo_stack().empty());
            continue;
        }
        EXPECT_EQ(grid_shape(after), c.expected) << after;
        if (!c.texts.empty()) EXPECT_EQ(test::cell_texts(after), c.texts);
        EXPECT_EQ(editor.undo_stack().size(), 1U);
        Editor reopened = test::saved_and_reopened(editor);
        EXPECT_EQ(grid_shape(test::table_xml(reopened)), c.expected);
    }
}

TEST(CellDeletes, ShiftingUpKeepsEveryCellsOwnProperties) {
    Editor editor = test::table_editor(column_of_four());
    test::target_cells(editor, {1, 0});
    delete_table_cells(editor, CellShift::Up);
    const std::string after = test::table_xml(editor);
    EXPECT_NE(after.find(R"(<w:tcPr><w:tcW w:w="1000" w:type="dxa"/></w:tcPr><w:p/></w:tc>)"), std::string::npos) << after;
    // The caret goes to the start cell.
    ASSERT_TRUE(editor.selection());
    EXPECT_EQ(editor.selection()->focus, test::cell_place(0, 1, 0, 0, 0));
}

// The table the edit writes, checked by both readers: none when it was refused.
std::optional<std::string> deleted_and_read(std::string_view table, TableTarget target, CellShift shift) {
    auto edited = delete_cells_edit(table, target, shift);
    if (!edited) return std::nullopt;
    EXPECT_TRUE(docx::TableGrid::parse(edited->xml)) << edited->xml;
    EXPECT_TRUE(docx::Table::parse(edited->xml)) << edited->xml;
    return std::move(edited->xml);
}

// Every cell and every two-row range of every fixture table, with both shifts: what
// is written reads back, and each remaining row covers the grid columns it did.
TEST(CellDeletes, EveryTargetLeavesAGridTheReaderTakes) {
    for (const test::TableFixture& fixture : test::table_fixtures()) {
        const auto grid = docx::TableGrid::parse(fixture.table);
        ASSERT_TRUE(grid);
        const std::uint64_t width = grid->column_count();
        for (std::size_t r = 0; r < grid->rows.size(); ++r)
            for (std::size_t c = 0; c < grid->rows[r].cells.size(); ++c)
                for (const CellShift shift : {CellShift::Left, CellShift::Up})
                    for (const std::size_t end_row : {r, r + 1}) {
                        SCOPED_TRACE(fixture.name + " " + std::to_string(r) + "," + std::to_string(c));
                        const TableTarget target{0, r, c, end_row, end_row == r ? c : 0};
                        const std::optional<std::string> after = deleted_and_read(fixture.table, target, shift);
                        if (!after) continue;
                        const auto changed = docx::TableGrid::parse(*after);
                        for (const docx::GridRow& row : changed->rows) {
                            const std::uint64_t end = row.cells.empty() ? row.grid_before
                                                                        : row.cells.back().grid_col + row.cells.back().grid_span;
                            // The ragged fixture's rows are as wide as the grid too.
                            EXPECT_EQ(end + row.grid_after, width) << *after;
                        }
                    }
    }
}

// Every cell of the first rows of every table of a real document, with both shifts.
TEST(CellDeletes, EveryCellOfTheTablesDocument) {
    const Editor original = test::fixture_editor("tables.docx");
    std::size_t tables = 0;
    for (std::size_t b = 0; b < original.document().body.blocks.size(); ++b) {
        const std::string table = test::table_xml(original, b);
        const auto grid = docx::TableGrid::parse(table);
        if (!grid) continue;
        ++tables;
        for (std::size_t r = 0; r < std::min<std::size_t>(grid->rows.size(), 4); ++r)
            for (std::size_t c = 0; c < grid->rows[r].cells.size(); ++c)
                for (const CellShift shift : {CellShift::Left, CellShift::Up}) {
                    SCOPED_TRACE(std::to_string(b) + ": " + std::to_string(r) + "," + std::to_string(c));
                    if (auto edited = delete_cells_edit(table, {b, r, c, r, c}, shift))
                        EXPECT_TRUE(docx::TableGrid::parse(edited->xml)) << edited->xml;
                }
    }
    EXPECT_GT(tables, 1U);
}

}  // namespace
}  // namespace voru
