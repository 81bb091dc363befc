// Random sequences of table commands on the fixture tables: every table written reads
// back in the grid reader, no text is lost outside the cells a command deletes, and
// undoing the whole sequence gives back the original text.

#include "docx/xml/numbers.hpp"
#include "voru/editor/tables/table_editing.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"
#include "voru/editor/tables/tests/table_operations.hpp"

#include <gtest/gtest.h>
#include <random>

namespace voru {
namespace {

using docx::CellPos;

// The test draws from these with equal chance. A command added here that removes text must also be
// known to deleted_texts, or the text it removes is counted as lost.
constexpr test::TableOperation kCommands[] = {
    test::kInsertRowAbove, test::kInsertRowBelow,     test::kInsertColumnLeft, test::kInsertColumnRight,
    test::kDistributeRows, test::kDistributeColumns,  test::kDeleteRow,        test::kDeleteColumn,
    test::kMerge,          test::kSplit,              test::kSplitTable,
};

// The texts of the cells the command deletes from the table, as the grid before it
// shows them; a refusal deletes none, which the caller checks the same way.
std::vector<std::string> deleted_texts(const test::TableOperation& command, std::string_view table, const TableTarget& t) {
    std::vector<std::string> deleted;
    const auto grid = docx::TableGrid::parse(table);
    const std::vector<std::string> texts = test::cell_texts(table);
    if (!grid) return deleted;
    // Counts cells across all rows. It must advance once for each grid cell, deleted or not,
    // because the texts are a flat list matched to the grid by position alone.
    std::size_t index = 0;
    const bool rows = command.run == test::kDeleteRow.run;
    const bool columns = command.run == test::kDeleteColumn.run;
    // The grid columns being deleted, from c0 up to but not including c1. Both stay 0 when the
    // target lies outside the table, and then no cell of at least one column fits between them.
    std::uint64_t c0 = 0;
    std::uint64_t c1 = 0;
    if (columns && t.start_row < grid->rows.size()) {
        const auto& cells = grid->rows[t.start_row].cells;
        // Within one row the range's two ends set the columns, in either order. Over several rows
        // only the start cell counts, as in the command itself.
        const std::size_t low = t.start_row == t.end_row ? std::min(t.start_cell, t.end_cell) : t.start_cell;
        const std::size_t high = t.start_row == t.end_row ? std::max(t.start_cell, t.end_cell) : t.start_cell;
        if (high < cells.size()) {
            c0 = std::min(cells[low].grid_col, cells[high].grid_col);
            // The sum stops at the largest value and does not wrap, so a huge span cannot come out
            // as a small end column and pass for a cell inside the range.
            c1 = std::max(docx::add_saturating(cells[low].grid_col, cells[low].grid_span),
                          docx::add_saturating(cells[high].grid_col, cells[high].grid_span));
        }
    }
    for (std::size_t r = 0; r < grid->rows.size(); ++r)
        for (const docx::GridCell& cell : grid->rows[r].cells) {
            const std::string& text = texts.at(index++);
            if (rows && r >= std::min(t.start_row, t.end_row) && r <= std::max(t.start_row, t.end_row))
                deleted.push_back(text);
            // Only a cell lying wholly inside the deleted columns loses its text. In the "merged"
            // fixture, deleting column 1 from row 1 removes the cells of rows 1 to 3 there, but
            // the cell over columns 0 and 1 in row 0 only gets narrower and keeps its text.
            if (columns && cell.grid_col >= c0 && docx::add_saturating(cell.grid_col, cell.grid_span) <= c1)
                deleted.push_back(text);
        }
    return deleted;
}

// The cell texts of every table of the body.
std::vector<std::string> body_cell_texts(const Editor& editor) {
    std::vector<std::string> texts;
    // All blocks are read because a split moves rows into a second table, and their text must not
    // count as lost.
    for (std::size_t b = 0; b < editor.document().body.blocks.size(); ++b)
        for (std::string& text : test::cell_texts(test::table_xml(editor, b))) texts.push_back(std::move(text));
    return texts;
}

TEST(TableCommandsProperty, RandomSequencesKeepTablesReadableAndUndoWhole) {
    // The fixed seed makes a failure repeatable with the same standard library. The distribution's
    // results are left to the library, so another one may run other sequences.
    std::mt19937 random(20261214);
    // A number from 0 to n - 1. n must be at least 1, since n - 1 would wrap around at 0.
    const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const auto& fixtures = test::table_fixtures();
    for (int sequence = 0; sequence < 300; ++sequence) {
        const test::TableFixture& fixture = fixtures[below(fixtures.size())];
        Editor editor = test::table_editor(fixture.table);
        const std::string original = editor.document().body.to_xml();
        const std::size_t length = 1 + below(6);
        std::string trail = fixture.name;
        for (std::size_t step = 0; step < length; ++step) {
            const std::string table = test::table_xml(editor);
            const auto grid = docx::TableGrid::parse(table);
            ASSERT_TRUE(grid) << trail;
            // Targets now and then past the table's end, to meet the refusals too.
            const std::size_t row = below(grid->rows.size() + 1);
            // A row past the end has no cells to count, so 1 is used and the anchor's cell becomes
            // 0 or 1. In a real row the index can also be one past the last cell.
            const std::size_t cells = row < grid->rows.size() ? grid->rows[row].cells.size() : 1;
            const CellPos anchor{row, below(cells + 1)};
            std::optional<CellPos> focus;
            // About one target in three is a range. Its focus is in an existing row, unlike the
            // anchor's, but its cell may be one past the end.
            if (below(3) == 0) {
                const std::size_t other = below(grid->rows.size());
                focus = CellPos{other, below(grid->rows[other].cells.size() + 1)};
            }
            test::target_cells(editor, anchor, focus);
            const test::TableOperation& command = kCommands[below(std::size(kCommands))];
            // The trail names the fixture and then each command with its anchor and focus, as in
            // "name@2,1-0,3", so a failure message alone is enough to replay the sequence by hand.
            trail += " " + std::string(command.name) + "@" + std::to_string(anchor.row) + "," + std::to_string(anchor.cell);
            if (focus) trail += "-" + std::to_string(focus->row) + "," + std::to_string(focus->cell);
            SCOPED_TRACE(trail);

            const std::vector<std::string> before = body_cell_texts(editor);
            const std::optional<TableTarget> target = table_target(editor);
            ASSERT_TRUE(target);
            // Worked out before the command runs, from the table and target as they stand, because
            // afterwards the deleted cells can no longer be found.
            const std::vector<std::string> deleted = deleted_texts(command, table, *target);
            editor.clear_status();
            command.run(editor);
            for (std::size_t b = 0; b < editor.document().body.blocks.size(); ++b) {
                const std::string xml = test::table_xml(editor, b);
                if (!xml.empty()) EXPECT_TRUE(docx::TableGrid::parse(xml)) << xml;
            }
            EXPECT_TRUE(test::texts_kept(before, body_cell_texts(editor), deleted));
        }
        while (!editor.undo_stack().empty()) editor.undo();
        // With the undo stack emptied, the whole body must match the starting text exactly,
        // including paragraphs added by splits.
        EXPECT_EQ(editor.document().body.to_xml(), original) << trail;
    }
}

}  // namespace
}  // namespace voru
