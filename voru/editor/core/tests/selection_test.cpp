/*
 * Checks how an Editor turns requested places into the selection it keeps, and what that selection
 * covers. Nearly every test starts from one sample document, moves the caret or selection through
 * the editor's commands and compares the resulting anchor and focus. State that a caret move must
 * drop is planted beforehand through test::EditorInternals. The order of calls within a test
 * matters, since each step starts from the selection and typing state the one before left.
 */
#include "voru/editor/core/editor.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::cell_place;
using test::editor_of;
using test::para;
using test::row;
using test::table;

// Block 0 "before", block 1 a 2x3 table (cell texts r0c0, r0c1, ...; cell (0, 0) has
// two paragraphs), block 2 "after".
std::string sample_content() {
    return para("before") +
           table(row(cell(para("r0c0") + para("second")) + cell(para("r0c1")) + cell(para("r0c2"))) +
                 row(cell(para("r1c0")) + cell(para("r1c1")) + cell(para("r1c2")))) +
           para("after");
}

TEST(Selection, NormalizeKeepsTextInOneContainer) {
    const Editor editor = editor_of(sample_content());
    struct Case {
        const char* name;
        Selection in;
        Selection out;
    };
    // Offsets past a paragraph's end are cut to its length: 9 in "after" becomes 5. Where the two
    // ends lie in different containers the anchor stays put and the focus moves to the nearest
    // place in the anchor's container, so "before" is left at 6 and the cell at the end of
    // "second", also 6.
    const Case cases[] = {
        {"within the body", {body_place(0, 2), body_place(2, 9)}, {body_place(0, 2), body_place(2, 5)}},
        {"from a cell forward into the body: to the cell's end",
         {cell_place(1, 0, 0, 0, 1), body_place(2, 1)},
         {cell_place(1, 0, 0, 0, 1), cell_place(1, 0, 0, 1, 6)}},
        {"from a cell backward into the body: from the cell's start",
         {cell_place(1, 0, 0, 1, 2), body_place(0, 1)},
         {cell_place(1, 0, 0, 1, 2), cell_place(1, 0, 0, 0, 0)}},
        {"from the body forward into a table: past it",
         {body_place(0, 1), cell_place(1, 1, 1, 0, 1)},
         {body_place(0, 1), body_place(2, 0)}},
        {"from the body backward into a table: before it",
         {body_place(2, 3), cell_place(1, 0, 0, 0, 1)},
         {body_place(2, 3), body_place(0, 6)}},
    };
    for (const Case& c : cases) EXPECT_EQ(editor.normalize_selection(c.in), c.out) << c.name;

    // A table at block 0 dragged into from below collapses to the anchor.
    const Editor table_first = editor_of(table(row(cell(para("x")))) + para("below"));
    // The backward case above moves the focus to the end of the block before the table. Here the
    // table is block 0, so no such block exists.
    const Selection up{body_place(1, 2), cell_place(0, 0, 0, 0, 0)};
    EXPECT_EQ(table_first.normalize_selection(up), (Selection{body_place(1, 2), body_place(1, 2)}));
}

TEST(Selection, SetCaretRecordsCellRangesAndClearsTypingState) {
    Editor editor = editor_of(sample_content());
    editor.set_caret(cell_place(1, 0, 0, 0, 1), false);
    // Both are planted by hand so that the next caret move has something to clear.
    test::EditorInternals::typing_marker(editor) = ParagraphAddress{CellRef{1, 0, 0}, 0};
    test::EditorInternals::pending_format(editor) = PendingFormat{cell_place(1, 0, 0, 0, 1)};
    const std::uint64_t revision = editor.revision();

    // Extending keeps the anchor in cell (0, 0) while the focus goes to cell (1, 2). The cell
    // range then spans rows 0 to 1 and columns 0 to 2, while the text selection stays inside the
    // anchor's cell.
    editor.set_caret(cell_place(1, 1, 2, 0, 3), true);
    EXPECT_EQ(editor.cell_range(), (CellRangeSelection{1, 0, 0, 1, 2}));
    EXPECT_EQ(editor.selection(), (Selection{cell_place(1, 0, 0, 0, 1), cell_place(1, 0, 0, 1, 6)}));
    EXPECT_FALSE(editor.typing_marker());
    EXPECT_FALSE(editor.pending_format());
    EXPECT_EQ(editor.revision(), revision);

    // Extending back into the anchor's own cell makes it a plain text selection again.
    editor.set_caret(cell_place(1, 0, 0, 0, 3), true);
    EXPECT_FALSE(editor.cell_range());

    // A pending format at the new caret stays.
    editor.set_caret(body_place(2, 1), false);
    test::EditorInternals::pending_format(editor) = PendingFormat{body_place(2, 1)};
    editor.set_caret(body_place(2, 1), false);
    EXPECT_TRUE(editor.pending_format());
    // Offset 40 is cut to 5, which is not the place the format waits at, so the format goes.
    editor.set_caret(body_place(2, 40), false);
    EXPECT_EQ(editor.selection(), (Selection{body_place(2, 5), body_place(2, 5)}));
    EXPECT_FALSE(editor.pending_format());
}

// A jump selects as select or select_exactly does and is counted, for the page view to
// bring the caret into sight.
TEST(Selection, AJumpSelectsAndIsCounted) {
    Editor editor = editor_of(sample_content());
    const Selection past_the_end{body_place(2, 40), body_place(2, 40)};
    editor.jump_to(past_the_end);
    EXPECT_EQ(editor.selection(), (Selection{body_place(2, 5), body_place(2, 5)}));
    EXPECT_EQ(editor.caret_jumps(), 1U);
    // Unlike jump_to, this keeps offset 40 as given.
    editor.jump_exactly_to(past_the_end);
    EXPECT_EQ(editor.selection(), past_the_end);
    EXPECT_EQ(editor.caret_jumps(), 2U);
}

TEST(Selection, SelectAllAndWhatASelectionTouches) {
    Editor editor = editor_of(sample_content());
    // From inside a cell, select_all stops at the cell's edges, and the paragraph indices count
    // within that cell, not the body.
    editor.set_caret(cell_place(1, 0, 0, 1, 2), false);
    editor.select_all();
    EXPECT_EQ(editor.selection(), (Selection{cell_place(1, 0, 0, 0, 0), cell_place(1, 0, 0, 1, 6)}));
    EXPECT_EQ(editor.caret_jumps(), 0U);
    EXPECT_EQ(editor.selected_paragraph_indices(), (std::vector<std::size_t>{0, 1}));

    editor.set_caret(body_place(2, 0), false);
    editor.select_all();
    EXPECT_EQ(editor.selection(), (Selection{body_place(0, 0), body_place(2, 5)}));
    // The table between is passed over.
    EXPECT_EQ(editor.selected_paragraph_indices(), (std::vector<std::size_t>{0, 2}));

    // The anchor lies after the focus, yet the ranges come in document order: 2 to 6 of "before",
    // then 0 to 3 of "after". The table between adds none.
    editor.select_exactly(Selection{body_place(2, 3), body_place(0, 2)});
    const auto ranges = editor.selection_ranges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].paragraph, (ParagraphAddress{std::nullopt, 0}));
    EXPECT_EQ(ranges[0].from, 2u);
    EXPECT_EQ(ranges[0].to, 6u);
    EXPECT_EQ(ranges[1].from, 0u);
    EXPECT_EQ(ranges[1].to, 3u);

    editor.select_exactly(Selection{body_place(0, 4), body_place(0, 1)});
    const auto single = editor.selection_ranges();
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].from, 1u);
    EXPECT_EQ(single[0].to, 4u);

    // With no selection to name a container, select_all takes the whole body.
    editor.clear_selection();
    EXPECT_TRUE(editor.selection_ranges().empty());
    editor.select_all();
    EXPECT_EQ(editor.selection(), (Selection{body_place(0, 0), body_place(2, 5)}));
}

}  // namespace
}  // namespace voru
