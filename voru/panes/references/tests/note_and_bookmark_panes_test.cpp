// The Footnotes and endnotes pane and the Bookmark pane over copies of the fixtures:
// notes inserted and deleted, bookmarks visited and deleted, each saved and read back.

#include "docx/notes/notes.hpp"
#include "voru/editor/references/links/bookmark_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/references/reference_panes_state.hpp"
#include "voru/panes/tests/pane_test_support.hpp"
#include "voru/panes/tests/saved_package_checks.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

using docx::NoteKind;
using test::PaneBody;

std::vector<std::int64_t> note_ids(const docx::Document& document, NoteKind kind) {
    std::vector<std::int64_t> ids;
    for (const docx::Note& note : docx::notes(document, kind)) ids.push_back(note.id);
    return ids;
}

std::vector<std::string> listed_names(const Editor& editor) {
    std::vector<std::string> names;
    for (const docx::Bookmark& bookmark : listed_bookmarks(editor.document().body)) names.push_back(bookmark.name);
    return names;
}

bool note_pane_holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The inserted footnote empties the text, so "Insert endnote" stays disabled; Delete
// takes the note out of the notes part and its reference run out of the text, and
// Undo brings both back, so that no reference is left without its note.
TEST_F(PaneBody, TheNotesPaneInsertsAndDeletesNotesOfTheFixture) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("notes.docx");
    Editor editor = test::fixture_editor("notes.docx");
    editor.set_caret(test::body_place(0, 0), false);
    open(PaneKind::FootnotesAndEndnotes, std::move(editor));
    const std::vector<std::int64_t> endnotes = note_ids(editor_->document(), NoteKind::Endnote);
    const std::size_t footnotes = note_ids(editor_->document(), NoteKind::Footnote).size();
    ASSERT_EQ(footnotes, 4u);

    state<ReferencePanesState>().note_text = " \n ";
    frame();
    click_item("Insert footnote");  // disabled: nothing happens
    EXPECT_EQ(note_ids(editor_->document(), NoteKind::Footnote).size(), footnotes) << "blank text inserts nothing";

    state<ReferencePanesState>().note_text = "  A new note ";
    frame();
    ASSERT_TRUE(click_item("Insert footnote"));
    EXPECT_TRUE(state<ReferencePanesState>().note_text.empty());
    click_item("Insert endnote");
    EXPECT_EQ(note_ids(editor_->document(), NoteKind::Endnote), endnotes);
    const std::vector<docx::Note> inserted = docx::notes(editor_->document(), NoteKind::Footnote);
    ASSERT_EQ(inserted.size(), footnotes + 1);
    EXPECT_TRUE(std::ranges::any_of(inserted, [](const docx::Note& note) { return note.text == "A new note"; }));

    const std::string reference = R"(<w:footnoteReference w:id="3"/>)";
    ASSERT_TRUE(note_pane_holds(editor_->document().body.to_xml(), reference));
    const std::size_t steps = editor_->undo_stack().size();
    ASSERT_TRUE(click_item("Delete", {"Footnotes", 3}));
    EXPECT_EQ(editor_->undo_stack().size(), steps + 1);
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    const std::vector<std::int64_t> kept = note_ids(reopened->document(), NoteKind::Footnote);
    EXPECT_EQ(kept.size(), footnotes);
    EXPECT_EQ(std::ranges::count(kept, 3), 0);
    EXPECT_FALSE(note_pane_holds(reopened->document().body.to_xml(), reference));
    EXPECT_EQ(note_ids(reopened->document(), NoteKind::Endnote), endnotes);

    editor_->undo();
    EXPECT_TRUE(note_pane_holds(editor_->document().body.to_xml(), reference));
    EXPECT_EQ(std::ranges::count(note_ids(editor_->document(), NoteKind::Footnote), 3), 1);
}

// Go to puts the caret at the start of the first paragraph at or after the bookmark's
// block: for one inside a table, the table's first cell.
TEST_F(PaneBody, TheBookmarkPaneGoesToTheBookmarksPlace) {
    const std::string in_table = test::para("a") +
                                 test::table(test::row(test::cell(
                                     R"(<w:p><w:bookmarkStart w:id="1" w:name="inner"/><w:r><w:t>c</w:t></w:r>)"
                                     R"(<w:bookmarkEnd w:id="1"/></w:p>)"))) +
                                 test::para("after");
    struct Case {
        const char* name;
        std::function<Editor()> document;
        int row;
        std::size_t block;
    };
    const Case cases[] = {
        {"the last listed", [] { return test::fixture_editor("fields.docx"); }, 2, 13},
        {"a caption's", [] { return test::fixture_editor("fields.docx"); }, 0, 8},
        {"inside a table", [&] { return test::editor_of(in_table); }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(PaneKind::Bookmark, c.document());
        editor_->set_caret(test::body_place(0, 0), false);
        frame();
        ASSERT_TRUE(click_item("Go to", {c.row}));
        ASSERT_TRUE(editor_->selection());
        EXPECT_TRUE(editor_->selection()->collapsed());
        const Place& focus = editor_->selection()->focus;
        EXPECT_EQ(focus.cell ? focus.cell->table : focus.pos.block, c.block);
    }
}

// Delete takes the bookmark's start and end out as one undo step; the others stay.
TEST_F(PaneBody, TheBookmarkPaneDeletesABookmarkOfTheFixture) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("fields.docx");
    open(PaneKind::Bookmark, test::fixture_editor("fields.docx"));
    frame();
    EXPECT_EQ(listed_names(*editor_),
              (std::vector<std::string>{"Ref_Table0_label_and_number", "Ref_Figure0_label_and_number", "results"}));
    ASSERT_TRUE(click_item("Delete", {0}));
    EXPECT_EQ(editor_->undo_stack().size(), 1u);
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(listed_names(*reopened), (std::vector<std::string>{"Ref_Figure0_label_and_number", "results"}));
    const std::string xml = reopened->document().body.to_xml();
    EXPECT_FALSE(note_pane_holds(xml, R"(<w:bookmarkEnd w:id="2"/>)"));
    EXPECT_TRUE(note_pane_holds(xml, R"(<w:bookmarkEnd w:id="3"/>)"));
}

}  // namespace
}  // namespace voru
