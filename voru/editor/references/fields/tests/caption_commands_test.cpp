/*
 * Runs insert_caption on small in-memory documents and compares the resulting paragraph texts,
 * XML, caret and undo stack. Each case builds an editor, puts the caret in a block and inserts a
 * caption above or below that block. The numbers expected depend on the captions already in the
 * document, so the order of the insertions matters.
 */
#include "voru/editor/references/fields/caption_commands.hpp"

#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;
using test::editor_of;
using test::para;

TEST(CaptionCommands, TheTextFollowsTheNumberByItsFirstCharacter) {
    // Blank text leaves the bare number, and trailing spaces are dropped. A letter first brings in
    // ": ", while a comma or a space first joins the number directly, so " x" gives "Figure 1 x".
    const std::pair<std::string, std::string> cases[] = {
        {"a cat", "Figure 1: a cat"}, {", seen", "Figure 1, seen"}, {" x", "Figure 1 x"},
        {"", "Figure 1"},             {"  ", "Figure 1"},          {"tail  ", "Figure 1: tail"},
    };
    for (const auto& [text, shown] : cases) {
        SCOPED_TRACE(text);
        Editor editor = editor_of(para("picture"));
        editor.set_caret(body_place(0, 0), false);
        insert_caption(editor, "Figure", text, false);
        EXPECT_EQ(test::texts(editor), (std::vector<std::string>{"picture", shown}));
    }
}

TEST(CaptionCommands, AboveKeepsWithTheBlockAndATableCaretCaptionsTheTable) {
    Editor editor = editor_of(para("before") + test::table(test::row(test::cell(para("cell")))));
    // The caret is inside the cell, yet the caption becomes a body paragraph before the whole
    // table. That moves the table from block 1 to block 2, and the selection has to follow it.
    editor.set_caret(test::cell_place(1, 0, 0, 0, 2), false);
    insert_caption(editor, "Table", "data", true);
    ASSERT_EQ(editor.document().body.blocks.size(), 3U);
    const std::string xml = editor.document().body.block_xml(1);
    EXPECT_NE(xml.find(R"(<w:pStyle w:val="Caption"/><w:keepNext/>)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(SEQ Table \* ARABIC)"), std::string::npos);
    EXPECT_EQ(test::texts(editor)[1], "Table 1: data");
    EXPECT_EQ(editor.selection()->focus.cell->table, 2U);  // the caret stays in the table
    EXPECT_EQ(editor.undo_stack().size(), 1U);

    insert_caption(editor, "Table", "below", false);  // after the last block, before w:sectPr
    EXPECT_EQ(test::texts(editor).back(), "Table 2: below");
    EXPECT_NE(editor.document().body.to_xml().find("</w:p><w:sectPr"), std::string::npos);
}

TEST(CaptionCommands, ACaptionBetweenOthersRenumbersOnlyItsLabel) {
    Editor editor = editor_of(para("a") + para("b") + para("c"));
    for (std::size_t block : {0, 2}) {  // "Table 1" after a, then "Table 2" after b
        editor.set_caret(body_place(block, 0), false);
        insert_caption(editor, "Table", "", false);
    }
    editor.set_caret(body_place(0, 0), false);
    insert_caption(editor, "Figure", "", false);
    ASSERT_EQ(test::texts(editor), (std::vector<std::string>{"a", "Figure 1", "Table 1", "b", "Table 2", "c"}));
    // The caret is in "b", between the two table captions. The new one takes 2 and the later one
    // moves to 3, while "Figure 1" keeps its own count. Lower-case "table" counts together with
    // "Table" but is shown as typed.
    editor.set_caret(body_place(3, 0), false);
    insert_caption(editor, "table", "", false);
    EXPECT_EQ(test::texts(editor),
              (std::vector<std::string>{"a", "Figure 1", "Table 1", "b", "table 2", "Table 3", "c"}));
}

TEST(CaptionCommands, ALabelThatIsNoNameIsRefusedAfterTheUndoStep) {
    for (const char* label : {"", "1st", "Two words", "a-b"}) {
        SCOPED_TRACE(label);
        Editor editor = editor_of(para("a"));
        editor.set_caret(body_place(0, 0), false);
        insert_caption(editor, label, "x", false);
        EXPECT_EQ(editor.status_message(), kCaptionNotHere);
        EXPECT_EQ(editor.document().body.blocks.size(), 1U);
        // The refusal adds no block but still leaves one undo step.
        EXPECT_EQ(editor.undo_stack().size(), 1U);
    }
}

}  // namespace
}  // namespace voru
