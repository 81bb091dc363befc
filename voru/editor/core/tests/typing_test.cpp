/*
 * Runs the text input commands (typing, Backspace, Delete, Enter) on small documents and checks
 * text, caret, undo depth and refusals together. A keystroke that continues typing in the same
 * paragraph shares the undo step before it, while a caret move, a join or a replaced selection
 * leads to a new one, so most tests count the undo stack as well as reading the text. Refused
 * commands must leave blocks, history and revision untouched. The last test counts block objects
 * to show that undo steps share what they did not change.
 */
#include "docx/body/block_text.hpp"
#include "docx/fields/field_update.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>
#include <set>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::cell_place;
using test::editor_of;
using test::para;
using test::row;
using test::select;
using test::table;

// Repeats the wording of the constant in typing.cpp, which is local to that file. The refusal test
// compares whole messages, so a change to one must be made to the other.
constexpr std::string_view kKeptNeighbour =
    "The paragraph next to it is kept exactly as written, so the two stay separate.";

std::string text_of(const Editor& editor, std::size_t block) {
    return docx::block_text(*editor.document().body.blocks.at(block));
}

// Anchor and focus at one place: the collapsed selection that a finished command leaves.
Selection typing_caret_at(Place place) { return {place, place}; }

TEST(Typing, KeystrokesInOneParagraphAreOneStepUntilTheCaretMoves) {
    Editor editor = editor_of(para("") + para("second"));
    Editor no_caret = editor_of(para("x"));
    // Without a selection insert_text returns success before it begins an edit, so the call passes
    // and the text stays.
    no_caret.clear_selection();
    ASSERT_TRUE(no_caret.insert_text("a"));
    EXPECT_EQ(text_of(no_caret, 0), "x");

    for (const char* letter : {"a", "b", "c"}) ASSERT_TRUE(editor.insert_text(letter));
    EXPECT_EQ(text_of(editor, 0), "abc");
    EXPECT_EQ(editor.selection(), typing_caret_at(body_place(0, 3)));
    EXPECT_EQ(editor.undo_stack().size(), 1u);
    // Backspace in the same paragraph continues the step.
    ASSERT_TRUE(editor.delete_at_caret(false, false));
    EXPECT_EQ(editor.undo_stack().size(), 1u);
    editor.undo();
    EXPECT_EQ(text_of(editor, 0), "");

    ASSERT_TRUE(editor.insert_text("ab"));
    // The caret is already at offset 2, but setting it again still clears the typing marker, so
    // "c" opens a second step and one undo takes away only that letter.
    editor.set_caret(body_place(0, 2), false);
    ASSERT_TRUE(editor.insert_text("c"));
    EXPECT_EQ(editor.undo_stack().size(), 2u);
    editor.undo();
    EXPECT_EQ(text_of(editor, 0), "ab");
}

TEST(Typing, ReplacingASelectionJoinsItsParagraphs) {
    Editor editor = editor_of(para("one") + para("two") + para("three"));
    // The range runs from after "o" in block 0 to after "t" in block 1. Deleting it joins "o" and
    // "wo", and X goes in at offset 1, which leaves the caret at 2.
    select(editor, body_place(0, 1), body_place(1, 1));
    ASSERT_TRUE(editor.insert_text("X"));
    EXPECT_EQ(text_of(editor, 0), "oXwo");
    EXPECT_EQ(editor.document().body.blocks.size(), 2u);
    EXPECT_EQ(editor.selection(), typing_caret_at(body_place(0, 2)));
    // The step of the replacement is not continued: the marker names the old focus's
    // paragraph.
    ASSERT_TRUE(editor.insert_text("Y"));
    // The marker was set for block 1, where the focus was, but the text landed in block 0, so Y
    // finds no step to continue. Two undos are then needed to get block 1 back.
    EXPECT_EQ(editor.undo_stack().size(), 2u);
    editor.undo();
    editor.undo();
    EXPECT_EQ(text_of(editor, 1), "two");
}

TEST(Typing, BackspaceAndDeleteByCharacterAndWord) {
    struct Case {
        const char* text;
        std::size_t at;
        bool forward;
        bool by_word;
        const char* left;
        std::size_t caret;
    };
    // By word, Backspace from 5 in "ab cd" goes back to 3, and Delete from 2 in "ab  cd" takes
    // both spaces and the word. The last two cases stand at the document's outer edges, where
    // there is no neighbour to join: the command succeeds and changes nothing.
    const Case cases[] = {
        {"ab cd", 5, false, true, "ab ", 3}, {"ab  cd", 2, true, true, "ab", 2}, {"abc", 2, false, false, "ac", 1},
        {"abc", 1, true, false, "ac", 1},    {"abc", 3, true, false, "abc", 3},  {"abc", 0, false, false, "abc", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.at));
        Editor editor = editor_of(para(c.text));
        editor.set_caret(body_place(0, c.at), false);
        ASSERT_TRUE(editor.delete_at_caret(c.forward, c.by_word));
        EXPECT_EQ(text_of(editor, 0), c.left);
        EXPECT_EQ(editor.selection(), typing_caret_at(body_place(0, c.caret)));
    }
}

TEST(Typing, ParagraphsJoinAtTheirEdges) {
    // After an empty paragraph the caret stays at the start; after text it lands at the
    // join point. Each join is its own step.
    Editor editor = editor_of(para("") + para("ab") + para("cd") + para("ef"));
    // Backspace after an empty paragraph takes the untracked merge branch, which puts the caret at
    // offset 0 of the block before. The document is then "ab", "cd", "ef", so block 1 in the next
    // move is "cd".
    editor.set_caret(body_place(1, 0), false);
    ASSERT_TRUE(editor.delete_at_caret(false, false));
    EXPECT_EQ(editor.selection(), typing_caret_at(body_place(0, 0)));
    editor.set_caret(body_place(1, 0), false);
    ASSERT_TRUE(editor.delete_at_caret(false, false));
    EXPECT_EQ(text_of(editor, 0), "abcd");
    EXPECT_EQ(editor.selection(), typing_caret_at(body_place(0, 2)));
    // Delete at the end of "abcd" pulls "ef" up and leaves the caret at the join, offset 4.
    editor.set_caret(body_place(0, 4), false);
    ASSERT_TRUE(editor.delete_at_caret(true, false));
    EXPECT_EQ(text_of(editor, 0), "abcdef");
    EXPECT_EQ(editor.selection(), typing_caret_at(body_place(0, 4)));
    EXPECT_EQ(editor.undo_stack().size(), 3u);
    // Joins begin their step without naming a paragraph, so no later keystroke can continue one.
    EXPECT_FALSE(editor.typing_marker());

    // Backspace at the start of a cell's first paragraph does nothing and says nothing.
    Editor in_cell = editor_of(para("x") + table(row(cell(para("c")))));
    // Blocks are counted within the cell, so its first paragraph is block 0 and the command
    // returns before it begins an edit. The paragraph "x" above the table is never considered as a
    // neighbour.
    in_cell.set_caret(cell_place(1, 0, 0, 0, 0), false);
    ASSERT_TRUE(in_cell.delete_at_caret(false, false));
    EXPECT_TRUE(in_cell.undo_stack().empty());
}

TEST(Typing, RefusedCommandsChangeNeitherTheDocumentNorTheHistory) {
    // A paragraph with no text whose properties hold a section break. It counts as empty for
    // Backspace, yet merging it away would lose the break.
    const std::string section_end = R"(<w:p><w:pPr><w:sectPr/></w:pPr></w:p>)";
    Editor editor = editor_of(para("before") + table(row(cell(section_end + para("c")))) + para("after") + section_end +
                              para("last"));
    // The letter goes in at the start of block 0 and makes it "xbefore", seven characters long.
    // That is why the Delete check below stands at offset 7.
    ASSERT_TRUE(editor.insert_text("x"));  // a step for the history to keep
    // Places the selection first and takes the readings afterwards, so that only the command
    // itself can alter them. An ASSERT that fails in here leaves just this lambda, and the checks
    // after it still run.
    const auto check = [&](Selection selection, auto command, std::string_view expected) {
        editor.place_selection(selection);
        const std::string before = editor.document().body.to_xml();
        // Holds the block pointers themselves, so the later comparison is by identity and not by
        // content. Keeping them also stops a new block from being given an old one's address.
        const std::vector<docx::BlockPtr> blocks = editor.document().body.blocks;
        const std::size_t depth = editor.undo_stack().size();
        const std::uint64_t revision = editor.revision();
        const auto result = command();
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), expected);
        EXPECT_EQ(editor.document().body.to_xml(), before);
        EXPECT_EQ(editor.document().body.blocks, blocks);  // not even a table copied
        // Some of these commands begin an edit before the refusal comes. An equal depth shows that
        // rolling back took the pushed step away again.
        EXPECT_EQ(editor.undo_stack().size(), depth);
        EXPECT_EQ(editor.revision(), revision);
    };
    const auto backspace = [&] { return editor.delete_at_caret(false, false); };
    const auto del = [&] { return editor.delete_at_caret(true, false); };
    const auto enter = [&] { return editor.split_paragraph(); };
    const auto type = [&] { return editor.insert_text("y"); };

    // The neighbour is the table at block 1, which is no paragraph, so both directions stop before
    // an edit is begun.
    check(typing_caret_at(body_place(2, 0)), backspace, kKeptNeighbour);
    check(typing_caret_at(body_place(0, 7)), del, kKeptNeighbour);
    // In the cell and in the body alike, the block before the caret is the empty section end. The
    // merge is tried and refused, and the edit is rolled back.
    check(typing_caret_at(cell_place(1, 0, 0, 1, 0)), backspace, "This paragraph ends a section, so it stays separate.");
    check(typing_caret_at(body_place(4, 0)), backspace, "This paragraph ends a section, so it stays separate.");
    const std::string_view section =
        "That would remove a section break, so nothing was deleted. Delete up to it instead.";
    // Blocks 2 to 4 take in the section end at block 3. Delete, Enter and typing all remove the
    // selection through the same helper, so they give the same message.
    check({body_place(2, 1), body_place(4, 1)}, del, section);
    check({body_place(2, 1), body_place(4, 1)}, enter, section);
    check({body_place(2, 1), body_place(4, 1)}, type, section);
}

TEST(Fields, BackspaceAfterAFieldSelectsIt) {
    // "ab", a field showing "old", "cd".
    const std::string content =
        "<w:p><w:r><w:t>ab</w:t></w:r>" + docx::complex_field_xml("PAGE", "old", "", false) + "<w:r><w:t>cd</w:t></w:r></w:p>";
    struct Case {
        Place caret;
        bool forward;
        Selection selected;
    };
    // Backspace from 5 would cover 4 to 5. Offset 4 cuts into the field, so the range widens to 2
    // to 5 and is anchored at 5. Delete is the mirror image, anchored at 2. From inside, at 4,
    // both ends of 3 to 4 are cut, so the anchor moves as well.
    const std::vector<Case> cases = {
        {body_place(0, 5), false, {body_place(0, 5), body_place(0, 2)}},  // Backspace after it
        {body_place(0, 2), true, {body_place(0, 2), body_place(0, 5)}},  // Delete before it
        {body_place(0, 4), false, {body_place(0, 5), body_place(0, 2)}},  // inside it
    };
    for (const Case& c : cases) {
        Editor editor = editor_of(content);
        const std::string before = editor.document().body.to_xml();
        editor.set_caret(c.caret, false);
        ASSERT_TRUE(editor.delete_at_caret(c.forward, false));
        EXPECT_EQ(editor.selection(), c.selected);
        EXPECT_EQ(editor.document().body.to_xml(), before);
        EXPECT_TRUE(editor.undo_stack().empty());
        // The second keystroke deletes the field whole, as one step.
        ASSERT_TRUE(editor.delete_at_caret(c.forward, false));
        EXPECT_EQ(text_of(editor, 0), "abcd");
        // The field's own marks must go with its shown text. If they stayed, an empty field would
        // be left in the paragraph.
        EXPECT_EQ(editor.document().body.to_xml().find("fldChar"), std::string::npos);
        EXPECT_EQ(editor.selection(), typing_caret_at(body_place(0, 2)));
        EXPECT_EQ(editor.undo_stack().size(), 1u);
        editor.undo();
        EXPECT_EQ(editor.document().body.to_xml(), before);
    }

    // While changes are tracked, a link of one character cannot be deleted: the refusal
    // speaks of the caret, since nothing is selected.
    Editor tracked = editor_of(R"(<w:p><w:r><w:t>ab</w:t></w:r><w:hyperlink w:anchor="x"><w:r><w:t>c</w:t></w:r></w:hyperlink></w:p>)");
    // Setting the body's revision is what turns tracking on for the edits that follow.
    test::EditorInternals::document(tracked).body.revision = docx::RevisionInfo{"Me", "2025-02-02T00:00:00Z"};
    // Backspace covers 2 to 3, exactly the link. Neither end cuts into it, so nothing is selected
    // first and the deletion itself is tried, refused and rolled back.
    tracked.set_caret(body_place(0, 3), false);
    const auto refused = tracked.delete_at_caret(false, false);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().find("selection"), std::string::npos) << refused.error();
    EXPECT_TRUE(tracked.undo_stack().empty());
}

TEST(Typing, TrackedDeleteStepsOverWhatItMarked) {
    Editor editor = editor_of(para("abc"));
    test::EditorInternals::document(editor).body.revision = docx::RevisionInfo{"Ada", "2024-05-01T09:30:00Z"};
    // Delete marks "b", offsets 1 to 2, and the paragraph keeps its three characters. The caret
    // must therefore move on to 2, or the next Delete would aim at the same letter again.
    editor.set_caret(body_place(0, 1), false);
    ASSERT_TRUE(editor.delete_at_caret(true, false));
    EXPECT_NE(editor.document().body.block_xml(0).find("<w:del "), std::string::npos);
    EXPECT_EQ(editor.selection(), typing_caret_at(body_place(0, 2)));
    EXPECT_EQ(text_of(editor, 0), "abc");
    // Backspace leaves the caret before what it marked.
    editor.set_caret(body_place(0, 3), false);
    ASSERT_TRUE(editor.delete_at_caret(false, false));
    EXPECT_EQ(editor.selection(), typing_caret_at(body_place(0, 2)));
    EXPECT_EQ(text_of(editor, 0), "abc");
}

TEST(Typing, EnterOverASelectionIsOneStep) {
    Editor editor = editor_of(para("one two"));
    editor.set_caret(body_place(0, 7), false);
    // With nothing selected, bold waits at the caret for text to come. Enter keeps only the cell
    // range when it commits, so the waiting format is dropped.
    editor.toggle_run_flag(docx::RunToggle::Bold);
    ASSERT_TRUE(editor.split_paragraph());
    EXPECT_FALSE(editor.pending_format());
    EXPECT_EQ(editor.selection(), typing_caret_at(body_place(1, 0)));
    editor.undo();

    // Selects just the space. Its removal and the split share one transaction, so a single undo
    // brings back the whole line.
    select(editor, body_place(0, 3), body_place(0, 4));
    ASSERT_TRUE(editor.split_paragraph());
    EXPECT_EQ(text_of(editor, 0), "one");
    EXPECT_EQ(text_of(editor, 1), "two");
    EXPECT_EQ(editor.selection(), typing_caret_at(body_place(1, 0)));
    editor.undo();
    EXPECT_EQ(editor.document().body.blocks.size(), 1u);
    EXPECT_EQ(text_of(editor, 0), "one two");
}

TEST(Typing, EditsShareEveryBlockTheyDoNotChange) {
    // About 300 pages of text; each edit is its own step.
    std::string content;
    for (int i = 0; i < 3000; ++i) content += para("paragraph " + std::to_string(i) + " of a long document");
    Editor editor = editor_of(content);
    for (std::size_t i = 0; i < 100; ++i) {
        // The blocks 0, 29, 58 up to 2871 are all different, and each caret move ends the step
        // before it. The two letters share one step, which gives 100 steps in all.
        editor.set_caret(body_place(i * 29, 3), false);
        for (const char* letter : {"x", "y"}) ASSERT_TRUE(editor.insert_text(letter));
    }
    EXPECT_EQ(editor.undo_stack().size(), 100u);
    // Counts distinct block objects by address, over the document and every undo step. Each edited
    // paragraph adds one, its old form beside the new. The form between "x" and "y" is held by no
    // step, so it is not counted.
    std::set<const docx::Block*> live;
    for (const auto& block : editor.document().body.blocks) live.insert(block.get());
    for (const Snapshot& step : editor.undo_stack())
        for (const auto& block : step.body.blocks) live.insert(block.get());
    EXPECT_EQ(live.size(), 3000u + 100u);
}

}  // namespace
}  // namespace voru
