/*
 * Checks how keys move the caret, extend the selection and walk through table cells. Most tests
 * put the caret at a known place in one shared document, press keys through KeyboardRig and
 * compare the resulting selection. Two of them hand key events straight to apply_keyboard_events,
 * to set the macOS modifiers or to leave out the layout. Places on wrapped lines are read from the
 * layout, while the other offsets are counted from the document's texts.
 */
#include "voru/view/keyboard/caret_keys.hpp"

#include "docx/body/table.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/view/tests/keyboard_test_support.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::cell_place;
using test::editor_of;
using test::KeyboardRig;
using test::Modifiers;
using test::para;
using test::row;
using test::table;

// Each round adds five characters, so words(80) is 400 characters long and ends in a space.
std::string words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "word ";
    return text;
}

// Short lines, a table of two rows, a paragraph of several lines and a last one.
Editor caret_document() {
    // The offsets in the tests rest on these texts. "Hello world again" has 17 characters with
    // words starting at 0, 6 and 12; "Hi" ends at 2, a cell's text at 2 and "end" at 3.
    return editor_of(para("Hello world again") + para("Hi") + para("") + para("Hello world again") +
                     table(row(cell(para("c1")) + cell(para("c2"))) + row(cell(para("c3")) + cell(para("c4")))) +
                     para(words(80)) + para("end"));
}

// Block indices in caret_document: four paragraphs take 0 to 3, so the table is 4. A block added
// before it shifts these three and the literal indices in the tests.
constexpr std::size_t kTable = 4;
constexpr std::size_t kLong = 5;
constexpr std::size_t kLast = 6;

std::size_t table_rows(const Editor& editor) {
    return editor.document().body.blocks[kTable]->element()->table->rows.size();
}

TEST(CaretKeys, MoveAlongCharactersWordsLinesAndTheDocument) {
    KeyboardRig rig(caret_document());
    const ParagraphLines& wrapped = rig.layout()[kLong].lines;
    // Three lines are needed so that the second is neither the first nor the last of its
    // paragraph.
    ASSERT_GE(wrapped.lines.size(), 3u);
    const LineLayout& second = wrapped.lines[1];
    // A place well inside the line, so that Home and End both have some way to go.
    const std::size_t mid = (second.start + second.end) / 2;
    ASSERT_EQ(second.end, second.next());  // wrapped after its last space

    struct Case {
        const char* what;
        Place from;
        ImGuiKey key;
        Modifiers held;
        Place to;
        bool any_offset = false;  // where the column lands in another paragraph
    };
    // End on a wrapped line stops at `end - 1`, because offset `end` is already the start of the
    // next line; on the last line it goes to `end` itself. Left and Right pass by the table from
    // outside but go from cell to cell inside it, while Up and Down do enter it. Page Up and Page
    // Down are expected to leave the caret alone.
    const std::vector<Case> cases = {
        {"right", body_place(0, 0), ImGuiKey_RightArrow, {}, body_place(0, 1)},
        {"left at the start", body_place(0, 0), ImGuiKey_LeftArrow, {}, body_place(0, 0)},
        {"ctrl right", body_place(0, 0), ImGuiKey_RightArrow, {.ctrl = true}, body_place(0, 5)},
        {"ctrl left", body_place(0, 11), ImGuiKey_LeftArrow, {.ctrl = true}, body_place(0, 6)},
        {"right into the next paragraph", body_place(0, 17), ImGuiKey_RightArrow, {}, body_place(1, 0)},
        {"right past the table", body_place(3, 17), ImGuiKey_RightArrow, {}, body_place(kLong, 0)},
        {"left past the table", body_place(kLong, 0), ImGuiKey_LeftArrow, {}, body_place(3, 17)},
        {"right to the next cell",
         cell_place(kTable, 0, 0, 0, 2),
         ImGuiKey_RightArrow,
         {},
         cell_place(kTable, 0, 1, 0, 0)},
        {"left to the previous row",
         cell_place(kTable, 1, 0, 0, 0),
         ImGuiKey_LeftArrow,
         {},
         cell_place(kTable, 0, 1, 0, 2)},
        {"left out of the first cell", cell_place(kTable, 0, 0, 0, 0), ImGuiKey_LeftArrow, {}, body_place(3, 17)},
        {"right out of the last cell", cell_place(kTable, 1, 1, 0, 2), ImGuiKey_RightArrow, {}, body_place(kLong, 0)},
        {"home on a wrapped line", body_place(kLong, mid), ImGuiKey_Home, {}, body_place(kLong, second.start)},
        {"end on a wrapped line", body_place(kLong, mid), ImGuiKey_End, {}, body_place(kLong, second.end - 1)},
        {"end on the last line",
         body_place(kLong, wrapped.lines.back().start),
         ImGuiKey_End,
         {},
         body_place(kLong, wrapped.lines.back().end)},
        {"ctrl home", body_place(kLong, mid), ImGuiKey_Home, {.ctrl = true}, body_place(0, 0)},
        {"ctrl end", body_place(1, 1), ImGuiKey_End, {.ctrl = true}, body_place(kLast, 3)},
        {"ctrl up", cell_place(kTable, 1, 1, 0, 1), ImGuiKey_UpArrow, {.ctrl = true}, body_place(0, 0)},
        {"ctrl down", body_place(1, 1), ImGuiKey_DownArrow, {.ctrl = true}, body_place(kLast, 3)},
        {"page up", body_place(kLong, mid), ImGuiKey_PageUp, {}, body_place(kLong, mid)},
        {"page down", body_place(kLong, mid), ImGuiKey_PageDown, {}, body_place(kLong, mid)},
        {"up from the first line", body_place(0, 5), ImGuiKey_UpArrow, {}, body_place(0, 0)},
        {"down from the last line", body_place(kLast, 1), ImGuiKey_DownArrow, {}, body_place(kLast, 3)},
        {"down into the table", body_place(3, 1), ImGuiKey_DownArrow, {}, cell_place(kTable, 0, 0, 0, 0), true},
        {"down to the next row",
         cell_place(kTable, 0, 1, 0, 1),
         ImGuiKey_DownArrow,
         {},
         cell_place(kTable, 1, 1, 0, 1)},
        {"up out of the table", cell_place(kTable, 0, 0, 0, 0), ImGuiKey_UpArrow, {}, body_place(3, 0), true},
        {"up into the table", body_place(kLong, 0), ImGuiKey_UpArrow, {}, cell_place(kTable, 1, 0, 0, 0), true},
    };
    for (const Case& c : cases) {
        rig.editor.set_caret(c.from, false);
        // The cases share one editor, so a column remembered from an Up or Down case must not
        // steer the next one.
        rig.editor.forget_caret_x();
        rig.press(c.key, c.held);
        // Stops the test here if there is no selection, since the lines below dereference it.
        ASSERT_TRUE(rig.editor.selection()) << c.what;
        const Place& focus = rig.editor.selection()->focus;
        // The offset reached in another paragraph depends on measured widths, so just the cell and
        // the block are compared.
        if (c.any_offset) {
            EXPECT_EQ(focus.cell, c.to.cell) << c.what;
            EXPECT_EQ(focus.pos.block, c.to.pos.block) << c.what;
        } else {
            EXPECT_EQ(focus, c.to) << c.what << " got " << focus.pos.block << "," << focus.pos.at;
        }
        EXPECT_TRUE(rig.editor.selection()->collapsed()) << c.what;
    }
}

TEST(CaretKeys, DownThroughShortLinesKeepsTheColumn) {
    KeyboardRig rig(caret_document());
    rig.editor.set_caret(body_place(0, 11), false);
    // From offset 11 the column is past the end of "Hi" and of the empty paragraph, so the caret
    // stops at 2 and 0. The fourth paragraph has the first one's text, which brings it back to 11.
    const std::vector<Place> stops = {body_place(1, 2), body_place(2, 0), body_place(3, 11)};
    for (const Place& stop : stops) {
        rig.press(ImGuiKey_DownArrow);
        EXPECT_EQ(rig.editor.selection(), (Selection{stop, stop}));
    }
    ASSERT_TRUE(rig.editor.preferred_caret_x());
    // Up comes back the same way; a move along the line forgets the column.
    rig.press(ImGuiKey_UpArrow);
    rig.press(ImGuiKey_UpArrow);
    rig.press(ImGuiKey_UpArrow);
    // Three steps up, through the empty paragraph and "Hi", end at the offset the test began with.
    // Had the short lines replaced the column, it would be smaller.
    EXPECT_EQ(rig.editor.selection()->focus, body_place(0, 11));
    rig.press(ImGuiKey_LeftArrow);
    EXPECT_FALSE(rig.editor.preferred_caret_x());
}

TEST(CaretKeys, ShiftExtendsAndAPlainArrowCollapsesToTheSelectionsEdge) {
    KeyboardRig rig(caret_document());
    rig.editor.set_caret(body_place(0, 6), false);
    // Goes from the start of "world" at 6 to its end at 11, as Ctrl+Right does without Shift.
    rig.press(ImGuiKey_RightArrow, {.ctrl = true, .shift = true});
    EXPECT_EQ(rig.editor.selection(), (Selection{body_place(0, 6), body_place(0, 11)}));
    rig.press(ImGuiKey_DownArrow, {.shift = true});
    EXPECT_EQ(rig.editor.selection()->anchor, body_place(0, 6));
    // The focus drops to the end of "Hi", the nearest place to its column, while the anchor stays
    // in the first paragraph.
    EXPECT_EQ(rig.editor.selection()->focus, body_place(1, 2));

    rig.press(ImGuiKey_LeftArrow);
    // Left goes to the earlier end of the selection and not one character back from the focus.
    EXPECT_EQ(rig.editor.selection(), (Selection{body_place(0, 6), body_place(0, 6)}));
    rig.editor.set_caret(body_place(0, 2), false);
    rig.editor.set_caret(body_place(0, 8), true);
    rig.press(ImGuiKey_RightArrow);
    // Right stops at 8, the later end, and does not step on to 9.
    EXPECT_EQ(rig.editor.selection(), (Selection{body_place(0, 8), body_place(0, 8)}));

    // Set beforehand, so that finding it false afterwards shows that the key press cleared it.
    rig.settings.scroll_to_caret = true;
    rig.press(ImGuiKey_A, {.ctrl = true});
    EXPECT_EQ(rig.editor.selection(), (Selection{body_place(0, 0), body_place(kLast, 3)}));
    // Selecting everything leaves the view where it is.
    EXPECT_FALSE(rig.settings.scroll_to_caret);
}

TEST(CaretKeys, OnMacOSCmdReachesTheLineEndAndAltMovesByWord) {
    KeyboardRig rig(caret_document());
    const ParagraphLines& wrapped = rig.layout()[kLong].lines;
    const LineLayout& second = wrapped.lines.at(1);
    // The modifiers are built by hand because `mac` is a field of the event, which lets the macOS
    // rules be tested on any platform.
    const KeyModifiers cmd{.super = true, .mac = true};
    const KeyModifiers alt{.alt = true, .mac = true};
    // Two characters into the line, so that neither line end is where the caret already stands.
    rig.editor.set_caret(body_place(kLong, second.start + 2), false);
    apply_keyboard_events(rig.editor, rig.layout(), std::vector<KeyboardEvent>{KeyPress{PageKey::Right, cmd}});
    // Cmd+Right stops before the wrapping space, at the same place as End on a wrapped line.
    EXPECT_EQ(rig.editor.selection()->focus, body_place(kLong, second.end - 1));
    apply_keyboard_events(rig.editor, rig.layout(), std::vector<KeyboardEvent>{KeyPress{PageKey::Left, cmd}});
    EXPECT_EQ(rig.editor.selection()->focus, body_place(kLong, second.start));

    rig.editor.set_caret(body_place(0, 0), false);
    apply_keyboard_events(rig.editor, rig.layout(), std::vector<KeyboardEvent>{KeyPress{PageKey::Right, alt}});
    // The end of "Hello", where Ctrl+Right lands in the table of cases above.
    EXPECT_EQ(rig.editor.selection()->focus, body_place(0, 5));
}

TEST(CaretKeys, WithoutLinesOnlyMovesAlongTheTextHappen) {
    Editor editor = caret_document();
    editor.set_caret(body_place(3, 4), false);
    // These four keys need laid-out lines to find their target. With an empty layout they must
    // leave the caret at 4.
    for (PageKey key : {PageKey::Up, PageKey::Down, PageKey::Home, PageKey::End}) {
        apply_keyboard_events(editor, {}, std::vector<KeyboardEvent>{KeyPress{key, {}}});
        EXPECT_EQ(editor.selection()->focus, body_place(3, 4));
    }
    // A step along the text needs no lines, so it still moves from 4 to 5.
    apply_keyboard_events(editor, {}, std::vector<KeyboardEvent>{KeyPress{PageKey::Right, {}}});
    EXPECT_EQ(editor.selection()->focus, body_place(3, 5));
}

TEST(CaretKeys, TabMovesThroughCellsAndAddsARowAfterTheLast) {
    KeyboardRig rig(caret_document());
    // Starts in the last cell: Shift+Tab goes back to row 1, column 0, and the next Tab returns
    // without adding a row.
    rig.editor.set_caret(cell_place(kTable, 1, 1, 0, 1), false);
    rig.press(ImGuiKey_Tab, {.shift = true});
    EXPECT_EQ(rig.editor.selection()->focus.cell, (CellRef{kTable, 1, 0}));
    rig.press(ImGuiKey_Tab);
    EXPECT_EQ(rig.editor.selection()->focus.cell, (CellRef{kTable, 1, 1}));
    EXPECT_EQ(table_rows(rig.editor), 2u);
    // Pressed in the last cell, this grows the table from two rows to three and puts the caret at
    // the start of the new row's first cell.
    rig.press(ImGuiKey_Tab);
    EXPECT_EQ(table_rows(rig.editor), 3u);
    EXPECT_EQ(rig.editor.selection(), (Selection{cell_place(kTable, 2, 0, 0, 0), cell_place(kTable, 2, 0, 0, 0)}));

    // Alt+Tab types a tab in the cell.
    rig.press(ImGuiKey_Tab, {.alt = true});
    const docx::Body* new_cell = container_of(rig.editor.document().body, CellRef{kTable, 2, 0});
    // The new row must really hold this cell before its text is read.
    ASSERT_NE(new_cell, nullptr);
    EXPECT_EQ(paragraph_chars(rig.editor.document().body, CellRef{kTable, 2, 0}, 0), U"\t");
}

}  // namespace
}  // namespace voru
