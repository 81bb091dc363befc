/*
 * Checks what an edit leaves behind in the editor when it commits, rolls back, ends without a
 * commit or is refused. The tests prepare an undo history, typing state, a selection or a status
 * sentence, open an edit with begin_transaction or begin_typing, and compare the editor before and
 * after. The end of a transaction's lifetime has effects of its own, so several tests close it in
 * an inner scope before they look at the results. Typing state is planted through EditorInternals,
 * which lets a test tell state that was cleared from state that was kept.
 */
#include "voru/editor/core/edit_transaction.hpp"

#include "docx/package/revision_settings.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/core/writable_document.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <array>
#include <gtest/gtest.h>
#include <utility>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::cell_place;
using test::editor_of;
using test::para;
using test::row;
using test::table;

// An editor with typing state left over from before the edit.
Editor editor_with_typing_state() {
    Editor editor = editor_of(para("one") + para("two"));
    test::select(editor, body_place(0, 1), body_place(0, 1));
    // An address without a cell means a paragraph of the body, here the first one, where the caret
    // also stands.
    test::EditorInternals::typing_marker(editor) = ParagraphAddress{std::nullopt, 0};
    test::EditorInternals::pending_format(editor) = PendingFormat{body_place(0, 1)};
    // The value inside does not matter. The tests ask whether a cell range is present at all, so a
    // default one is enough.
    test::EditorInternals::cell_range(editor) = CellRangeSelection{};
    editor.set_status("Before");
    return editor;
}

TEST(EditTransaction, CommitLeavesTheEditorAsEveryEditDoes) {
    struct Case {
        const char* name;
        bool parts_changed;
        std::optional<Selection> selection;
        std::optional<std::string> status;
        Selection wanted_selection;
        std::string wanted_status;
    };
    // The same place the prepared editor has its caret at, so the first case shows that a commit
    // without a selection leaves it alone.
    const Selection caret{body_place(0, 1), body_place(0, 1)};
    const Selection second{body_place(1, 0), body_place(1, 3)};
    const Case cases[] = {
        {"selection kept", false, std::nullopt, std::nullopt, caret, "Before"},
        {"selection placed", false, second, std::nullopt, second, "Before"},
        {"status said, parts changed", true, second, "Done", second, "Done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = editor_with_typing_state();
        const std::uint64_t revision = editor.revision();
        std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
        ASSERT_TRUE(edit);
        // The undo step is taken when the edit opens, before the body has changed, so that it
        // holds the state to go back to.
        EXPECT_EQ(editor.undo_stack().size(), 1U);
        // Pairs a block's index with its new XML; block 1 is not listed and must stay "two".
        const std::array replacement{std::pair<std::size_t, std::string>{0, para("ONE")}};
        ASSERT_TRUE(edit->body().replace_blocks_xml(replacement));
        if (c.parts_changed) edit->parts_changed();
        // The two forms of commit differ in whether they place the selection. A status left empty
        // keeps the sentence that was showing.
        if (c.selection)
            edit->commit(*c.selection, c.status);
        else
            edit->commit(c.status);
        // The revision rises by one for the whole edit, also when parts_changed was reported on
        // the way.
        EXPECT_EQ(editor.revision(), revision + 1);
        // A change to the body alone does not mark other package parts as unsaved; that takes the
        // call to parts_changed.
        EXPECT_EQ(editor.unsaved_parts(), c.parts_changed);
        // Typing state belongs to the text before the edit, so a commit clears it: later typing
        // must not join a step that came before this edit.
        EXPECT_FALSE(editor.typing_marker());
        EXPECT_FALSE(editor.pending_format());
        EXPECT_FALSE(editor.cell_range());
        EXPECT_EQ(editor.selection(), c.wanted_selection);
        EXPECT_EQ(editor.status_message(), c.wanted_status);
        EXPECT_EQ(test::texts(editor), (std::vector<std::string>{"ONE", "two"}));
        editor.undo();
        EXPECT_EQ(test::texts(editor), (std::vector<std::string>{"one", "two"}));
    }
}

// Protection that is enforced but names no kind blocks editing. The refusal is told through the
// status sentence, and neither the history nor the revision may show a trace of it.
TEST(EditTransaction, TheGateRefusesWithoutAStep) {
    Editor editor = editor_of(para("a"), R"(<w:documentProtection w:enforcement="1"/>)");
    const std::uint64_t revision = editor.revision();
    EXPECT_FALSE(editor.begin_transaction(EditKind::Untracked));
    EXPECT_EQ(editor.status_message(), kEditingRestricted);
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_EQ(editor.revision(), revision);
}

TEST(EditTransaction, EndedWithoutCommitKeepsItsStepAndRaisesTheRevision) {
    Editor editor = editor_with_typing_state();
    const std::uint64_t revision = editor.revision();
    {
        std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
        ASSERT_TRUE(edit);
        // The source optional still holds a moved-from transaction, so two objects are destroyed
        // at the closing brace. The revision must rise once in total, which shows that the
        // moved-from one no longer ends the edit.
        std::optional<EditTransaction> moved = std::move(edit);
        EXPECT_EQ(editor.revision(), revision);
    }
    EXPECT_EQ(editor.revision(), revision + 1);
    // Ending without a commit is not a rollback: the step stays on the stack, and the pending
    // format and status are left as they were.
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    EXPECT_TRUE(editor.pending_format());
    EXPECT_EQ(editor.status_message(), "Before");
}

// A keystroke whose change is refused rolls back, whether it took a new step or
// continued the last one, in the body or in a cell (which reaching copies its table):
// the document, the history (the redo step too), the revision and the typing state
// are as they were.
TEST(EditTransaction, AKeystrokeThatRollsBackLeavesDocumentAndHistoryAsTheyWere) {
    struct Case {
        const char* name;
        Place caret;
        // Whether the typing marker already names the caret's paragraph, in which case the
        // keystroke joins the last step and takes no new one.
        bool continues;
    };
    const Case cases[] = {
        {"new step in the body", body_place(0, 1), false},
        {"continued step in the body", body_place(0, 1), true},
        {"new step in a cell", cell_place(1, 0, 0, 0, 1), false},
        {"continued step in a cell", cell_place(1, 0, 0, 0, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = editor_of(para("one") + table(row(cell(para("cell")))));
        editor.set_caret(c.caret, false);
        ASSERT_TRUE(editor.insert_text("x"));
        // Typing and undoing leaves an empty undo stack and one redo step. Opening a new step
        // would normally discard the redo step, so a rollback has to bring it back.
        editor.undo();
        const ParagraphAddress paragraph{c.caret.cell, c.caret.pos.block};
        // Set after the undo, so that begin_typing finds it in place.
        if (c.continues) test::EditorInternals::typing_marker(editor) = paragraph;
        const std::string xml = editor.document().body.to_xml();
        // Held beside the XML because equal text is not enough: reaching into a cell copies its
        // table, and the rollback must put the earlier blocks back.
        const std::vector<docx::BlockPtr> blocks = editor.document().body.blocks;
        const std::uint64_t revision = editor.revision();
        const std::optional<ParagraphAddress> marker = editor.typing_marker();

        auto edit = editor.begin_typing(EditKind::Text, paragraph);
        ASSERT_TRUE(edit);
        {
            CellBody body = WritableDocument::body_at(editor, c.caret.cell);
            // The range ends five blocks beyond the caret's, more than the body or the cell has,
            // so the deletion is refused. In the cell cases the table has been reached by then,
            // which gives the rollback something to take back.
            ASSERT_FALSE(body->delete_range(c.caret.pos, {c.caret.pos.block + 5, 0}));
        }
        edit->roll_back();

        EXPECT_EQ(editor.document().body.to_xml(), xml);
        EXPECT_EQ(editor.document().body.blocks, blocks);
        EXPECT_TRUE(editor.undo_stack().empty());
        EXPECT_EQ(editor.redo_stack().size(), 1U);
        EXPECT_EQ(editor.revision(), revision);
        EXPECT_EQ(editor.typing_marker(), marker);
        // The caret is where it was put at the start: undo had returned it there and the rollback
        // did not move it.
        EXPECT_EQ(editor.selection(), (Selection{c.caret, c.caret}));
    }
}

// A keystroke the restriction refuses hands the sentence back and changes nothing:
// no step, no revision, the redo step and the status sentence kept.
TEST(EditTransaction, ARefusedKeystrokeTakesNoStep) {
    using enum docx::DocumentProtection;
    struct Case {
        docx::DocumentProtection protection;
        EditKind kind;
        std::string_view refusal;
    };
    // Read-only and forms protection refuse text edits. Under tracked-changes protection it is the
    // untracked kind that is refused, with a sentence of its own.
    const Case cases[] = {
        {ReadOnly, EditKind::Text, kEditingRestricted},
        {Forms, EditKind::Text, kEditingRestricted},
        {TrackedChanges, EditKind::Untracked, kOnlyTrackedChanges},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.protection));
        Editor editor = editor_of(para("one"));
        editor.set_caret(body_place(0, 1), false);
        ASSERT_TRUE(editor.insert_text("x"));
        editor.undo();
        // Set after the typing and undo that leave the redo step, since the restriction would
        // refuse that typing.
        set_document_protection(editor, c.protection);
        editor.set_status("Before");
        const std::uint64_t revision = editor.revision();

        auto edit = editor.begin_typing(c.kind, ParagraphAddress{std::nullopt, 0});
        ASSERT_FALSE(edit);
        // The sentence comes back as the error and the status stays "Before", so the caller
        // decides whether to show it. begin_transaction, by contrast, sets the status itself.
        EXPECT_EQ(edit.error(), c.refusal);
        EXPECT_TRUE(editor.undo_stack().empty());
        EXPECT_EQ(editor.redo_stack().size(), 1U);
        EXPECT_EQ(editor.revision(), revision);
        EXPECT_EQ(editor.status_message(), "Before");
    }
}

// An edit that takes no undo step leaves the history, the typing step, the format
// waiting at the caret, the cell range and the selection as they were; its end raises
// the revision once when it changed parts or settings (and only then), marks the parts
// unsaved, reads the settings afresh when asked and says its sentence.
TEST(EditTransaction, WithoutAStepTheHistoryAndTypingStateStay) {
    struct Case {
        const char* name;
        bool commits;
        bool parts_changed;
        bool settings_changed;
        std::optional<std::string> status;
        std::uint64_t revision_rise;
        std::string wanted_status;
    };
    // The third case ends without a commit and still raises the revision, because the reported
    // change to the parts has been made. The last case commits a sentence with no change, which
    // must not raise it.
    const Case cases[] = {
        {"parts changed, with a sentence", true, true, false, "Saved", 1, "Saved"},
        {"settings read afresh", true, false, true, std::nullopt, 1, "Before"},
        {"ended without a commit", false, true, false, std::nullopt, 1, "Before"},
        {"nothing changed, with a sentence", true, false, false, "Unchanged", 0, "Unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = editor_of(para("one") + para("two"));
        // A step to undo and one to redo.
        for (int step = 0; step < 2; ++step) ASSERT_TRUE(editor.begin_transaction(EditKind::Untracked));
        // The transactions opened in the loop end at once and leave their steps behind, so undoing
        // one gives one step on either stack.
        editor.undo();
        test::select(editor, body_place(0, 1), body_place(0, 1));
        test::EditorInternals::typing_marker(editor) = ParagraphAddress{std::nullopt, 0};
        test::EditorInternals::pending_format(editor) = PendingFormat{body_place(0, 1)};
        test::EditorInternals::cell_range(editor) = CellRangeSelection{};
        editor.set_status("Before");
        const std::uint64_t revision = editor.revision();
        {
            // No undo scope means no step is taken, so this edit cannot be undone and must leave
            // the redo step in place.
            std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::None);
            ASSERT_TRUE(edit);
            // The setting is written to the package in both kinds of case. What differs is whether
            // the editor is told to read it again.
            if (c.parts_changed || c.settings_changed)
                ASSERT_TRUE(docx::set_track_revisions(edit->document().package, true));
            if (c.parts_changed) edit->parts_changed();
            if (c.settings_changed) edit->settings_changed();
            // This argument stands in for a selection and tells the commit to leave the caret, the
            // waiting format and the cell range alone, which other commits replace or clear.
            if (c.commits) edit->commit(kKeepCaretFormatAndCells, c.status);
        }
        EXPECT_EQ(editor.revision(), revision + c.revision_rise);
        EXPECT_EQ(editor.unsaved_parts(), c.revision_rise > 0);
        // In the first case the package already says tracking is on, yet the editor still reports
        // it off: it uses the value it read earlier until settings_changed asks for a new reading.
        EXPECT_EQ(editor.tracking(), c.settings_changed);
        EXPECT_EQ(editor.undo_stack().size(), 1U);
        EXPECT_EQ(editor.redo_stack().size(), 1U);
        EXPECT_EQ(editor.typing_marker(), (ParagraphAddress{std::nullopt, 0}));
        EXPECT_TRUE(editor.pending_format());
        EXPECT_TRUE(editor.cell_range());
        EXPECT_EQ(editor.selection(), (Selection{body_place(0, 1), body_place(0, 1)}));
        EXPECT_EQ(editor.status_message(), c.wanted_status);
    }
}

// Every admitted edit carries the author and time while change tracking is on, and
// none once it is switched off.
TEST(EditTransaction, EditsWhileTrackingCarryTheAuthor) {
    Editor editor = editor_of(para("a"));
    toggle_track_changes(editor);
    ASSERT_TRUE(editor.tracking());
    // Switching tracking on does not stamp the body yet; the author and time are filled in when
    // the next edit opens.
    EXPECT_FALSE(editor.document().body.revision);
    ASSERT_TRUE(editor.begin_transaction(EditKind::Text));
    EXPECT_FALSE(editor.author_name().empty());
    EXPECT_EQ(editor.author_name(), system_author_name());
    // The transaction above was a temporary and has already ended, so the stamp outlives the edit
    // that set it.
    ASSERT_TRUE(editor.document().body.revision);
    EXPECT_EQ(editor.document().body.revision->author, editor.author_name());
    const std::string& date = editor.document().body.revision->date;
    // Ten characters of date, a "T", eight of time and a "Z" make 20.
    EXPECT_EQ(date.size(), 20U) << date;
    EXPECT_EQ(date.back(), 'Z') << date;

    // A given time replaces the current one, which makes the date predictable.
    stamp_authorship(editor, "2026-01-02T03:04:05Z");
    EXPECT_EQ(editor.document().body.revision->date, "2026-01-02T03:04:05Z");

    toggle_track_changes(editor);
    EXPECT_FALSE(editor.tracking());
    // Switching off clears the stamp at once, and the edit opened next must not bring it back.
    EXPECT_FALSE(editor.document().body.revision);
    ASSERT_TRUE(editor.begin_transaction(EditKind::Text));
    EXPECT_FALSE(editor.document().body.revision);
}

}  // namespace
}  // namespace voru
