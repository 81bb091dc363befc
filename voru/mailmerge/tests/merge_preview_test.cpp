/*
 * Checks that a mail merge preview shows one recipient's text in the body and gives the letter
 * back unchanged when it is turned off. The cases mostly start from a letter with one field and a
 * list of four names, then turn the preview on and step through the rows. They judge the result by
 * the paragraph texts, the revision number, the recorded row and the bytes a save would give. The
 * kept letter body stands for the preview being on: it has a value while a recipient is shown and
 * none afterwards.
 */
#include "voru/mailmerge/merge_preview.hpp"

#include "docx/merge/merge_markup.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/mailmerge/merge_markup_insertion.hpp"
#include "voru/mailmerge/recipient_list.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

using test::body_place;
using test::editor_of;
using test::para;

constexpr std::string_view kFourRows = "First Name\nAnn\nBen\nCat\nDan\n";

// "Dear «First Name»," with a list of four recipients.
Editor letter_with_list(std::string_view list = kFourRows) {
    Editor editor = editor_of(para("Dear ,"));
    // Offset 5 lies after the space and before the comma of "Dear ,", so a previewed row reads
    // "Dear Ann,".
    editor.set_caret(body_place(0, 5), false);
    insert_merge_markup(editor, docx::merge_field_xml("First Name"));
    set_recipients_from_text(editor, list);
    // Loading the list leaves "4 recipients." as the message; it is cleared so that a test can
    // tell whether its own steps set one.
    editor.clear_status();
    return editor;
}

// Saves a copy, so the editor under test keeps its document as it was. A failed save is recorded
// as a test failure and gives empty bytes, and the test runs on.
std::vector<std::uint8_t> saved_bytes(const Editor& editor) {
    docx::Document copy = editor.document();
    auto saved = copy.save_to_bytes();
    EXPECT_TRUE(saved);
    return saved ? **saved : std::vector<std::uint8_t>{};
}

TEST(MergePreview, ShowsTheCurrentRecipientAndGivesTheLetterBackExactly) {
    Editor editor = letter_with_list();
    const std::string letter = editor.document().body.to_xml();
    const std::vector<std::uint8_t> unpreviewed = saved_bytes(editor);
    // Counted after the set-up, because inserting the field has already made an undo step of its
    // own.
    const std::size_t undo_steps = editor.undo_stack().size();

    std::uint64_t revision = editor.revision();
    toggle_merge_preview(editor);
    ASSERT_EQ(editor.mail_merge().kept_letter_body, letter);
    EXPECT_EQ(test::texts(editor), std::vector<std::string>{"Dear Ann,"});
    EXPECT_EQ(editor.revision(), revision + 1);
    EXPECT_TRUE(editor.editing_blocked());

    // From Ann in row 0 the steps go to rows 1, 2 and back to 1, which is why row 1 is expected
    // after the preview is turned off.
    const std::pair<bool, const char*> steps[] = {{true, "Dear Ben,"}, {true, "Dear Cat,"}, {false, "Dear Ben,"}};
    for (const auto& [forward, shown] : steps) {
        revision = editor.revision();
        preview_step(editor, forward);
        EXPECT_EQ(test::texts(editor), std::vector<std::string>{shown});
        EXPECT_EQ(editor.revision(), revision + 1) << "each shown row is laid out again";
    }

    toggle_merge_preview(editor);
    EXPECT_FALSE(editor.mail_merge().kept_letter_body);
    EXPECT_EQ(editor.document().body.to_xml(), letter);
    EXPECT_EQ(editor.undo_stack().size(), undo_steps) << "the preview makes no undo step";
    EXPECT_EQ(saved_bytes(editor), unpreviewed);
    EXPECT_EQ(editor.mail_merge().previewed_row, 1u) << "the row is kept for the next preview";

    toggle_merge_preview(editor);
    EXPECT_EQ(test::texts(editor), std::vector<std::string>{"Dear Ben,"});
}

TEST(MergePreview, AnUneditedFileSavesAsItsOwnBytesAfterAPreview) {
    Editor editor = test::fixture_editor("fields.docx");
    // Taken before the list is loaded, so the comparison at the end covers loading a list as well
    // as previewing.
    const std::vector<std::uint8_t> original = saved_bytes(editor);
    set_recipients_from_text(editor, kFourRows);
    toggle_merge_preview(editor);
    preview_step(editor, true);
    toggle_merge_preview(editor);
    EXPECT_EQ(saved_bytes(editor), original);
}

TEST(MergePreview, SteppingVisitsTickedRowsOnlyAndStopsAtTheEnds) {
    struct Case {
        std::vector<bool> ticks;
        // The row recorded before the preview is turned on; it may lie outside the list.
        std::size_t from;
        bool forward;
        std::size_t shown;
    };
    const Case cases[] = {
        {{true, false, false, true}, 0, true, 3},  // unticked rows are skipped
        {{true, false, false, true}, 3, false, 0},
        {{true, false, false, true}, 3, true, 3},  // past the last ticked row: nothing
        {{false, true, true, true}, 1, false, 1},  // before the first ticked row: nothing
        {{true, true, true, true}, 9, false, 3},  // a row past the list steps back into it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << (c.forward ? " forward" : " backward"));
        Editor editor = letter_with_list();
        // The ticks are set directly, one for each of the four rows. The list must be loaded by
        // then, since the optional is dereferenced here.
        test::EditorInternals::mail_merge(editor).recipients->ticks = c.ticks;
        editor.preview_recipient(c.from);
        toggle_merge_preview(editor);
        // Read after the preview is on, so that the check below counts the step alone.
        const std::uint64_t revision = editor.revision();
        preview_step(editor, c.forward);
        EXPECT_EQ(editor.mail_merge().previewed_row, c.shown);
        // A step that finds no other ticked row must not change the revision: from row 3 forward
        // it stays the same, from row 0 to row 3 it grows by one.
        EXPECT_EQ(editor.revision(), revision + (c.shown == c.from ? 0 : 1));
        EXPECT_FALSE(editor.status_message());
    }
}

TEST(MergePreview, WithoutAListOrWhileOffNothingIsShown) {
    Editor editor = editor_of(para("Dear ,"));
    const std::uint64_t revision = editor.revision();
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one braced list.
    for (auto operation : {+[](Editor& e) { toggle_merge_preview(e); }, +[](Editor& e) { preview_step(e, true); },
                           +[](Editor& e) { preview_step(e, false); }}) {
        // Cleared each time round, so a message left by the operation before cannot satisfy the
        // check.
        editor.clear_status();
        operation(editor);
        EXPECT_EQ(editor.status_message(), "Select recipients first.");
        EXPECT_FALSE(editor.mail_merge().kept_letter_body);
        EXPECT_EQ(editor.revision(), revision);
    }

    Editor letter = letter_with_list();
    const std::string text = letter.document().body.to_xml();
    show_preview_row(letter, 2);
    EXPECT_EQ(letter.mail_merge().previewed_row, 2u);
    EXPECT_EQ(letter.document().body.to_xml(), text) << "while off only the row is recorded";
    toggle_merge_preview(letter);
    EXPECT_EQ(test::texts(letter), std::vector<std::string>{"Dear Cat,"});
}

TEST(MergePreview, ANewListShowsItsFirstRowAtOnce) {
    Editor editor = letter_with_list();
    // Row 2 does not exist in the two-row list loaded below, so a row number carried over would
    // point past its end.
    show_preview_row(editor, 2);
    toggle_merge_preview(editor);
    set_recipients_from_text(editor, "First Name\nZoe\nYan\n");
    EXPECT_EQ(editor.mail_merge().previewed_row, 0u);
    EXPECT_EQ(test::texts(editor), std::vector<std::string>{"Dear Zoe,"});
}

// A save while the preview is on writes the letter, never one recipient's copy, and the
// preview stays on screen.
TEST(MergePreview, SavingWhileItIsOnWritesTheLetter) {
    Editor editor = letter_with_list();
    const std::vector<std::uint8_t> unpreviewed = saved_bytes(editor);
    toggle_merge_preview(editor);
    preview_step(editor, true);
    std::vector<std::uint8_t> saved;
    {
        // Puts the letter in the document for as long as this object lives. The inner block ends
        // its life right after the save, and the text check below then finds Ben's copy on screen
        // again.
        const LetterInDocument letter(editor);
        auto bytes = editor.save_to_bytes();
        ASSERT_TRUE(bytes);
        saved = **bytes;
    }
    EXPECT_EQ(saved, unpreviewed);
    EXPECT_EQ(test::texts(editor), std::vector<std::string>{"Dear Ben,"});
    // Turned off first, because while the preview is on the body holds a recipient's copy and not
    // the letter.
    toggle_merge_preview(editor);
    EXPECT_EQ(saved_bytes(editor), unpreviewed);
    EXPECT_EQ(editor.document().body.parsed, editor.document().stored_body) << "the letter counts as saved";
}

}  // namespace
}  // namespace voru
