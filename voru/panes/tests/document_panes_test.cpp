#include "docx/notes/notes.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/tests/pane_test_support.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::kBodyTop;
using test::PaneBody;

TEST_F(PaneBody, AClipboardEntryPastesItsWholeTextThoughItShowsItsBeginning) {
    open(PaneKind::Clipboard, test::editor_of(test::para("")));
    editor_->set_caret(test::body_place(0, 0), false);
    const std::string long_text(200, 'x');
    editor_->remember_clipboard_text("short");
    editor_->remember_clipboard_text(long_text);
    frame();
    click({100, kBodyTop + 8});  // the newest entry comes first
    EXPECT_EQ(test::texts(*editor_), std::vector<std::string>{long_text});
    EXPECT_EQ(editor_->undo_stack.size(), 1u);
}

TEST_F(PaneBody, ASymbolButtonReplacesTheSelectedText) {
    open(PaneKind::Symbol, test::editor_of(test::para("a word")));
    test::select(*editor_, test::body_place(0, 2), test::body_place(0, 6));
    frame();
    click({18, kBodyTop + 18});  // the first button: "§"
    EXPECT_EQ(test::texts(*editor_), std::vector<std::string>{"a §"});
    EXPECT_EQ(editor_->undo_stack.size(), 1u);
}

TEST_F(PaneBody, TheNotesPaneInsertsTheTrimmedTextAndListsTheNote) {
    open(PaneKind::FootnotesAndEndnotes, test::editor_of(test::para("text")));
    editor_->set_caret(test::body_place(0, 4), false);
    objects_.references.note_text = "  a note  ";
    frame();
    const ImGuiStyle& style = ImGui::GetStyle();
    const float field = 2 * ImGui::GetTextLineHeight() + 2 * style.FramePadding.y;
    click({20, kBodyTop + field + style.ItemSpacing.y + 16});  // "Insert footnote"
    const std::vector<docx::Note> notes = docx::notes(editor_->document, docx::NoteKind::Footnote);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].text, "a note");
    EXPECT_TRUE(objects_.references.note_text.empty());
    EXPECT_EQ(docx::note_marks(editor_->document, docx::NoteKind::Footnote).at(0).text, "1");
}

}  // namespace
}  // namespace voru
