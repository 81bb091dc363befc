/*
 * Drives the bodies of several panes through simulated frames and input, then checks what they did
 * to the document. Each test builds an editor, hands it to the fixture with `open`, and from then
 * on reaches it through `editor_`. A frame is drawn before the first click, because an item has to
 * be on screen before it can be hit. Items are found by label and row index, or by a position
 * reckoned from the top of the body. Where the size of the undo stack is checked, it shows that
 * one action made exactly one undoable change.
 */
#include "docx/notes/notes.hpp"
#include "docx/tables/table_convert.hpp"
#include "voru/editor/objects/alt_text_commands.hpp"
#include "voru/editor/references/links/bookmark_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/references/reference_panes_state.hpp"
#include "voru/panes/tests/pane_test_support.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

using test::kBodyTop;
using test::PaneBody;

TEST_F(PaneBody, AClipboardEntryPastesItsWholeTextThoughItShowsItsBeginning) {
    open(PaneKind::Clipboard, test::editor_of(test::para("")));
    editor_->set_caret(test::body_place(0, 0), false);
    // Two hundred characters, more than the row shows, so pasting the visible beginning instead of
    // the entry would fail the comparison.
    const std::string long_text(200, 'x');
    editor_->remember_clipboard_text("short");
    editor_->remember_clipboard_text(long_text);
    frame();
    click({100, kBodyTop + 8});  // the newest entry comes first
    // One paragraph holding only the long text: the paste filled the empty paragraph, and the
    // older entry "short" was not used.
    EXPECT_EQ(test::texts(*editor_), std::vector<std::string>{long_text});
    EXPECT_EQ(editor_->undo_stack().size(), 1u);
}

TEST_F(PaneBody, ASymbolButtonReplacesTheSelectedText) {
    open(PaneKind::Symbol, test::editor_of(test::para("a word")));
    // Offsets 2 to 6 of "a word" cover "word", so the space before it must survive in "a §".
    test::select(*editor_, test::body_place(0, 2), test::body_place(0, 6));
    frame();
    click({18, kBodyTop + 18});  // the first button: "§"
    EXPECT_EQ(test::texts(*editor_), std::vector<std::string>{"a §"});
    EXPECT_EQ(editor_->undo_stack().size(), 1u);
}

TEST_F(PaneBody, TheNotesPaneInsertsTheTrimmedTextAndListsTheNote) {
    open(PaneKind::FootnotesAndEndnotes, test::editor_of(test::para("text")));
    editor_->set_caret(test::body_place(0, 4), false);
    // Set straight in the pane's state rather than typed, with two spaces at each end that the
    // inserted note must lose.
    state<ReferencePanesState>().note_text = "  a note  ";
    frame();
    const ImGuiStyle& style = ImGui::GetStyle();
    // The height of the two-line text field with its top and bottom padding. The button starts one
    // item spacing below it, and the further 16 points land inside the button. A change to the
    // pane's layout above the button means this sum must change too.
    const float field = 2 * ImGui::GetTextLineHeight() + 2 * style.FramePadding.y;
    click({20, kBodyTop + field + style.ItemSpacing.y + 16});  // "Insert footnote"
    const std::vector<docx::Note> notes = docx::notes(editor_->document(), docx::NoteKind::Footnote);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].text, "a note");
    EXPECT_TRUE(state<ReferencePanesState>().note_text.empty());
    EXPECT_EQ(docx::note_marks(editor_->document(), docx::NoteKind::Footnote).at(0).text, "1");
}

// Bookmarks named from the pane are listed in document order, Go to moves the caret to
// the bookmark's paragraph, Delete takes its markers out; a name that is no bookmark
// name adds nothing.
TEST_F(PaneBody, TheBookmarkPaneAddsListsGoesToAndDeletes) {
    open(PaneKind::Bookmark, test::editor_of(test::para("alpha") + test::para("beta")));
    frame();
    // The bookmark in the second paragraph is added first, so a list kept in order of creation
    // would give zed before first and fail.
    test::select(*editor_, test::body_place(1, 0), test::body_place(1, 4));
    ASSERT_TRUE(type_into("##bookmark-name", "zed"));
    ASSERT_TRUE(click_item("Add"));
    test::select(*editor_, test::body_place(0, 0), test::body_place(0, 5));
    ASSERT_TRUE(type_into("##bookmark-name", "first"));
    ASSERT_TRUE(click_item("Add"));
    // A bookmark name may not begin with a digit. The click itself still succeeds; the refusal
    // shows in the list, which keeps its two names.
    ASSERT_TRUE(type_into("##bookmark-name", "1st"));
    ASSERT_TRUE(click_item("Add"));
    std::vector<std::string> names;
    for (const docx::Bookmark& bookmark : listed_bookmarks(editor_->document().body)) names.push_back(bookmark.name);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "zed"}));

    // The caret starts in block 0, so finding it in block 1 afterwards proves that Go to moved it.
    editor_->set_caret(test::body_place(0, 0), false);
    ASSERT_TRUE(click_item("Go to", {1}));  // the second row: zed
    EXPECT_EQ(editor_->selection()->focus.pos.block, 1u);
    ASSERT_TRUE(click_item("Delete", {0}));
    ASSERT_EQ(listed_bookmarks(editor_->document().body).size(), 1u);
    EXPECT_EQ(listed_bookmarks(editor_->document().body)[0].name, "zed");
    // Only the markers go: the words that the deleted bookmark enclosed are still in the first
    // paragraph.
    EXPECT_EQ(test::texts(*editor_), (std::vector<std::string>{"alpha", "beta"}));
}

// The Cross-reference pane puts a field to the clicked bookmark at the caret: its words,
// or its page number with the box ticked.
TEST_F(PaneBody, TheCrossReferencePaneInsertsTheBookmarksTextOrPage) {
    // The bookmark is made before the pane opens, around "alpha", and the caret is left after "see
    // ", where the field is to go.
    Editor editor = test::editor_of(test::para("alpha") + test::para("see "));
    test::select(editor, test::body_place(0, 0), test::body_place(0, 5));
    add_bookmark(editor, "start");
    editor.set_caret(test::body_place(1, 4), false);
    open(PaneKind::CrossReference, std::move(editor));
    frame();
    ASSERT_TRUE(click_item("start", {0}));
    EXPECT_EQ(test::texts(*editor_)[1], "see alpha");
    ASSERT_TRUE(click_item("Insert the page number instead of the text"));
    ASSERT_TRUE(click_item("start", {0}));
    // The second field lands right behind the first, as the caret has moved past it: "see " plus
    // "alpha" plus the page number "1".
    EXPECT_EQ(test::texts(*editor_)[1], "see alpha1");
    const std::string xml = editor_->document().body.block_xml(1);
    EXPECT_NE(xml.find("REF start"), std::string::npos) << xml;
    EXPECT_NE(xml.find("PAGEREF start"), std::string::npos) << xml;
}

// Enter in the main text field of the Bookmark, Caption and Formula panes does what
// their main button does, once.
TEST_F(PaneBody, EnterInAMainFieldPressesThePanesMainButton) {
    // Makes a check that passes when some paragraph begins with `start`. The view is captured by
    // value, so the text behind it must outlive the check, as a literal does.
    const auto has_text = [](std::string_view start) {
        return [start](const Editor& e) {
            return std::ranges::any_of(test::texts(e),
                                       [&](const std::string& text) { return text.starts_with(start); });
        };
    };
    struct Case {
        PaneKind kind;
        std::string content;
        Place caret;
        std::string_view field;
        std::string_view typed;
        std::function<bool(const Editor&)> done;
    };
    // A column of 2, 3 and an empty cell. With the caret in the empty one, the sum of the cells
    // above is 5, which the Formula case looks for in the third row.
    const std::string numbers =
        test::table(test::row(test::cell(test::para("2"))) + test::row(test::cell(test::para("3"))) +
                    test::row(test::cell(test::para(""))));
    const Case cases[] = {
        {PaneKind::Bookmark, test::para("alpha"), test::body_place(0, 0), "##bookmark-name", "first",
         [](const Editor& e) { return listed_bookmarks(e.document().body).size() == 1; }},
        {PaneKind::InsertCaption, test::para("one"), test::body_place(0, 0), "##caption-text", "View",
         has_text("Figure 1")},
        // The field holds =SUM(ABOVE) when the pane opens.
        {PaneKind::Formula, numbers, test::cell_place(0, 2, 0, 0, 0), "##formula", "",
         [](const Editor& e) {
             return docx::table_cell_texts(table_at(e.document().body, 0)->to_xml())->at(2).at(0) == "5";
         }},
    };
    for (const Case& c : cases) {
        Editor editor = test::editor_of(c.content);
        editor.set_caret(c.caret, false);
        open(c.kind, std::move(editor));
        frame();
        ASSERT_TRUE(type_into(c.field, c.typed)) << c.field;
        // Setting the caret leaves no undo step, so anything on the stack here would come from
        // typing alone.
        EXPECT_TRUE(editor_->undo_stack().empty()) << c.field << ": typing acted";
        // Enter is sent with the pointer outside the window, so no button is clicked by the mouse.
        // The plain frame after it gives a repeated action the chance to show as a second undo
        // step.
        frame({-1, -1}, false, true);
        frame();
        EXPECT_EQ(editor_->undo_stack().size(), 1U) << c.field;
        EXPECT_TRUE(c.done(*editor_)) << c.field;
    }
}

// Captions inserted from the pane are numbered in order under the chosen label.
TEST_F(PaneBody, TheCaptionPaneInsertsNumberedCaptions) {
    Editor editor = test::editor_of(test::para("one") + test::para("two"));
    editor.set_caret(test::body_place(0, 0), false);
    open(PaneKind::InsertCaption, std::move(editor));
    frame();
    ASSERT_TRUE(type_into("##caption-text", "First view"));
    ASSERT_TRUE(click_item("Insert caption"));
    // The first caption added a paragraph beside "one", so "two" has moved from block 1 to block
    // 2.
    editor_->set_caret(test::body_place(2, 0), false);
    ASSERT_TRUE(type_into("##caption-text", "Second view"));
    ASSERT_TRUE(click_item("Insert caption"));
    std::vector<std::string> captions;
    for (const std::string& text : test::texts(*editor_))
        if (text.starts_with("Figure")) captions.push_back(text);
    ASSERT_EQ(captions.size(), 2u);
    // Only the start and the end are compared, which leaves the separator between number and text
    // open.
    EXPECT_TRUE(captions[0].starts_with("Figure 1") && captions[0].ends_with("First view")) << captions[0];
    EXPECT_TRUE(captions[1].starts_with("Figure 2") && captions[1].ends_with("Second view")) << captions[1];
}

// The alt text typed for the caret's table is written on Apply and read back.
TEST_F(PaneBody, TheAltTextPaneDescribesTheCaretsTable) {
    Editor editor = test::editor_of(test::table(test::row(test::cell(test::para("x")))));
    // The caret stands in the cell's paragraph, yet the description must go to the table around
    // it, which is block 0.
    editor.set_caret(test::cell_place(0, 0, 0, 0, 0), false);
    open(PaneKind::AltTextAndCrop, std::move(editor));
    frame();
    ASSERT_TRUE(type_into("##alt-text", "Sales by month"));
    ASSERT_TRUE(click_item("Apply"));
    EXPECT_NE(editor_->document().body.block_xml(0).find(R"(w:tblDescription w:val="Sales by month")"),
              std::string::npos);
    // The XML check above covers the writing; this one covers reading the description back through
    // the command that finds the caret's object.
    EXPECT_EQ(alt_text_object(*editor_)->alt_text, "Sales by month");
    EXPECT_EQ(editor_->undo_stack().size(), 1u);
}

}  // namespace
}  // namespace voru
