/*
 * Exercises the undo and redo stacks, the typing step and the tracked-change ids of cell bodies,
 * mostly through transactions opened directly and not through the typing commands. Beginning a
 * transaction pushes a snapshot, undo and redo swap the document with one, and a new command
 * empties the redo stack. The tests check which state a snapshot carries: the body, the selection
 * and, on request, the package parts. Saved bytes are reopened where the test must see what was
 * written and not just what is in memory.
 */
#include "docx/body/block_text.hpp"
#include "docx/package/revision_settings.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/core/writable_document.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>
#include <set>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::editor_of;
using test::para;
using test::row;
using test::table;

std::string undo_text_of(const docx::Body& body, std::size_t block) { return docx::block_text(*body.blocks.at(block)); }

// One command: an undo step, then text typed at the caret's paragraph start.
void type(Editor& editor, std::string_view text, std::size_t block = 0) {
    // The transaction is never committed by name: it ends with the function, and both its step and
    // its change stay. Each call thus adds one step and one revision.
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    ASSERT_TRUE(edit);
    ASSERT_TRUE(edit->body().insert_text(block, 0, text));
}

TEST(Undo, StepsRedoAndTheLimit) {
    Editor editor = editor_of(para("base"));
    // With both stacks empty, undo and redo do nothing and do not count as a revision.
    editor.undo();
    editor.redo();
    EXPECT_EQ(editor.revision(), 0u);
    EXPECT_TRUE(editor.undo_stack().empty() && editor.redo_stack().empty());

    // One command more than the stack holds. The step that led back to plain "base" falls out, so
    // a hundred undos end at "xbase" and a further one changes nothing.
    for (int i = 0; i < 101; ++i) type(editor, "x");
    EXPECT_EQ(editor.undo_stack().size(), 100u);
    EXPECT_EQ(editor.revision(), 101u);
    for (int i = 0; i < 100; ++i) editor.undo();
    // The first command's step was dropped.
    EXPECT_EQ(undo_text_of(editor.document().body, 0), "xbase");
    const std::uint64_t revision = editor.revision();
    editor.undo();
    EXPECT_EQ(editor.revision(), revision);
    EXPECT_EQ(editor.redo_stack().size(), 100u);

    editor.redo();
    EXPECT_EQ(undo_text_of(editor.document().body, 0), "xxbase");
    // A command after an undo discards what could be redone, so the redo that follows leaves the
    // text alone.
    type(editor, "y");
    EXPECT_TRUE(editor.redo_stack().empty());
    editor.redo();
    EXPECT_EQ(undo_text_of(editor.document().body, 0), "yxxbase");
}

TEST(Undo, PushAndRestoreClearTypingStateAndKeepASelectionThatFits) {
    Editor editor = editor_of(para("one") + para("two"));
    test::EditorInternals::typing_marker(editor) = ParagraphAddress{std::nullopt, 0};
    test::EditorInternals::pending_format(editor) = PendingFormat{body_place(0, 0)};
    // The transaction ends with this statement, but its step stays on the stack, with the caret at
    // the document's start. The last undo of this test restores that caret.
    ASSERT_TRUE(editor.begin_transaction(EditKind::Untracked));
    EXPECT_FALSE(editor.typing_marker());
    EXPECT_TRUE(editor.pending_format());

    // A step taken without a caret keeps the current one, clamped to the old text.
    editor.clear_selection();
    {
        std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
        ASSERT_TRUE(edit);
        // The snapshot is pushed as the transaction begins, so its selection can be emptied here
        // before the edit is made.
        test::EditorInternals::undo_stack(editor).back().selection.reset();
        ASSERT_TRUE(edit->body().split_paragraph(1, 1));
    }
    // The split made "t" and "wo", and the caret stands at the end of "wo" in block 2. Undo takes
    // that block away, so the caret is clamped to the end of "two", block 1 offset 3.
    editor.set_caret(body_place(2, 2), false);
    test::EditorInternals::typing_marker(editor) = ParagraphAddress{std::nullopt, 2};
    editor.undo();
    EXPECT_EQ(editor.selection(), (Selection{body_place(1, 3), body_place(1, 3)}));
    EXPECT_FALSE(editor.typing_marker());
    EXPECT_FALSE(editor.pending_format());

    editor.undo();
    EXPECT_EQ(editor.selection(), (Selection{body_place(0, 0), body_place(0, 0)}));
}

// One keystroke typed at the caret the way the typing command does it.
void key(Editor& editor, std::string_view text) {
    // Needs a selection to be set, and `text` to be a single character, since the caret is moved
    // on by one whatever was inserted.
    const Place caret = editor.selection()->focus;
    auto edit = editor.begin_typing(EditKind::Text, ParagraphAddress{caret.cell, caret.pos.block});
    ASSERT_TRUE(edit);
    ASSERT_TRUE(edit->body().insert_text(caret.pos.block, caret.pos.at, text));
    const Place after{caret.cell, {caret.pos.block, caret.pos.at + 1}};
    edit->commit(Selection{after, after}, kKeepCaretFormatAndCells);
}

// A keystroke in `paragraph` that changes nothing; none stands for a join.
void empty_key(Editor& editor, const std::optional<ParagraphAddress>& paragraph) {
    auto edit = editor.begin_typing(EditKind::Text, paragraph);
    ASSERT_TRUE(edit);
    // Committing keeps the step although nothing changed, so the depth of the undo stack alone
    // tells whether the keystroke continued a step or began one.
    edit->commit(kKeepCaretFormatAndCells);
}

TEST(Undo, TypingInOneParagraphIsOneStep) {
    Editor editor = editor_of(para("") + para("second"));
    for (const char* letter : {"a", "b", "c"}) key(editor, letter);
    EXPECT_EQ(editor.undo_stack().size(), 1u);
    // The revision counts every keystroke, while the undo stack counts steps.
    EXPECT_EQ(editor.revision(), 3u);
    editor.undo();
    EXPECT_EQ(undo_text_of(editor.document().body, 0), "");

    key(editor, "a");
    key(editor, "b");
    editor.set_caret(body_place(0, 2), false);
    key(editor, "c");
    editor.undo();
    EXPECT_EQ(undo_text_of(editor.document().body, 0), "ab");

    // Another paragraph, a selection or a join starts a step of its own.
    editor.set_caret(body_place(1, 0), false);
    key(editor, "x");
    const std::size_t depth = editor.undo_stack().size();
    // The marker names paragraph 1 after "x", so paragraph 0 begins a step, and the join begins
    // another.
    empty_key(editor, ParagraphAddress{std::nullopt, 0});
    empty_key(editor, std::nullopt);
    EXPECT_EQ(editor.undo_stack().size(), depth + 2);
    // The join left no paragraph to continue, so even a keystroke in paragraph 0 begins a step
    // here. The selection placed next forces the fourth.
    empty_key(editor, ParagraphAddress{std::nullopt, 0});
    editor.place_selection(Selection{body_place(0, 0), body_place(0, 1)});
    empty_key(editor, ParagraphAddress{std::nullopt, 0});
    EXPECT_EQ(editor.undo_stack().size(), depth + 4);
}

TEST(Undo, AStepBeforeASaveIsWrittenByTheNextSave) {
    Editor editor = editor_of(para("saved text"));
    type(editor, "new ");
    ASSERT_TRUE(editor.save_to_bytes());
    EXPECT_EQ(editor.undo_stack().size(), 1u);

    // The snapshot predates the save, so the bytes last written no longer match the document. The
    // next save must write the restored text, not reuse what it wrote before.
    editor.undo();
    EXPECT_EQ(undo_text_of(editor.document().body, 0), "saved text");
    auto undone = editor.save_to_bytes();
    ASSERT_TRUE(undone);
    auto reopened = Editor::open(**undone, std::nullopt, "reopened");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(undo_text_of(reopened->document().body, 0), "saved text");

    editor.redo();
    auto redone = editor.save_to_bytes();
    ASSERT_TRUE(redone);
    reopened = Editor::open(**redone, std::nullopt, "reopened");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(undo_text_of(reopened->document().body, 0), "new saved text");
}

TEST(Undo, AStepKeepsThePartsItsCommandChanged) {
    Editor editor = editor_of(para("text"), "");
    {
        // BodyAndParts makes the step keep the other package parts too. Without it, undo would
        // restore the text but leave track changes switched on.
        std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
        ASSERT_TRUE(edit);
        ASSERT_TRUE(edit->body().insert_text(0, 0, "a "));
        ASSERT_TRUE(docx::set_track_revisions(edit->document().package, true));
    }
    ASSERT_TRUE(editor.save_to_bytes());

    editor.undo();
    EXPECT_FALSE(docx::track_revisions(editor.document().package));
    EXPECT_EQ(undo_text_of(editor.document().body, 0), "text");
    // The save wrote the setting as on and undo turned it off again, so the parts differ from the
    // saved file and must be written once more.
    EXPECT_TRUE(editor.unsaved_parts());
    auto saved = editor.save_to_bytes();
    ASSERT_TRUE(saved);
    auto reopened = Editor::open(**saved, std::nullopt, "reopened");
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(reopened->tracking());
    EXPECT_EQ(undo_text_of(reopened->document().body, 0), "text");

    editor.redo();
    EXPECT_TRUE(docx::track_revisions(editor.document().package));
    EXPECT_EQ(undo_text_of(editor.document().body, 0), "a text");

    // A step of the main text only leaves the other parts as they are.
    {
        // The default scope covers the main text alone. Redo had left tracking on; had this step
        // held the parts, the undo below would turn it on again.
        std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
        ASSERT_TRUE(edit);
        ASSERT_TRUE(docx::set_track_revisions(edit->document().package, false));
    }
    editor.undo();
    EXPECT_FALSE(docx::track_revisions(editor.document().package));
}

TEST(Undo, StepsShareUnchangedBlocks) {
    std::string content;
    for (int i = 0; i < 3000; ++i) content += para("paragraph " + std::to_string(i));
    Editor editor = editor_of(content);
    for (int i = 0; i < 100; ++i) type(editor, "x", 1500);

    // Each edit gives paragraph 1500 a new block. The first step holds the original, each later
    // step the copy before its edit, and the document the newest, which makes 100 extra blocks.
    std::set<const docx::Block*> live;
    for (const auto& block : editor.document().body.blocks) live.insert(block.get());
    for (const Snapshot& step : editor.undo_stack())
        for (const auto& block : step.body.blocks) live.insert(block.get());
    // The original blocks plus one copy of the edited paragraph per edit.
    EXPECT_EQ(live.size(), 3000u + 100u);
}

TEST(Undo, CellBodiesTakeIdsThatNoOtherChangeUses) {
    std::string paragraphs;
    // Seventy paragraphs, to make more tracked changes than the window of 64 ids: 74 less the 10
    // that the body starts from below.
    for (int i = 0; i < 70; ++i) paragraphs += para("p");
    Editor editor = editor_of(para("before") + table(row(cell(paragraphs))));
    docx::Body& body = test::EditorInternals::document(editor).body;
    body.revision = docx::RevisionInfo{"Ada", "2024-05-01T09:30:00Z"};
    body.next_id = 10;

    // Block 0 is a paragraph and has no cells, so the result is empty. The window of ids is taken
    // all the same, and the next cell body starts at 74.
    EXPECT_FALSE(WritableDocument::body_at(editor, CellRef{0, 0, 0}));
    EXPECT_EQ(body.next_id, 10u + kCellIdWindow);
    EXPECT_EQ(WritableDocument::body_at(editor, std::nullopt).get(), &body);

    {
        CellBody cell_body = WritableDocument::body_at(editor, CellRef{1, 0, 0});
        ASSERT_TRUE(cell_body);
        EXPECT_EQ(cell_body->next_id, 74u);
        ASSERT_TRUE(cell_body->revision);
        EXPECT_EQ(cell_body->revision->author, "Ada");
        // More tracked changes in one call than the window holds.
        for (std::size_t i = 0; i < 70; ++i) ASSERT_TRUE(cell_body->insert_text(i, 0, "x"));
        EXPECT_EQ(cell_body->next_id, 144u);
    }
    // The main body counts on from where the cell ended, past its own window. Otherwise its next
    // change could repeat an id used in the cell.
    EXPECT_EQ(body.next_id, 144u);
    ASSERT_TRUE(body.insert_text(0, 0, "y"));
    EXPECT_NE(body.to_xml().find(R"(w:id="144")"), std::string::npos);
    // The first and last match are at the same position, so id 144 occurs just once.
    EXPECT_EQ(body.to_xml().find(R"(w:id="144")"), body.to_xml().rfind(R"(w:id="144")"));
}

}  // namespace
}  // namespace voru
