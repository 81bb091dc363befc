/*
 * Drives the bookmark commands on in-memory documents built from paragraph XML. The commands take
 * their place from the editor's caret or selection, so each test sets that first, runs the
 * command, and then reads the result back from the listed names, the block's XML, the status
 * message or the undo stack. Positions are a block index and a character offset, and the bookmark
 * markers take up no characters.
 */
#include "voru/editor/references/links/bookmark_commands.hpp"

#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace voru {
namespace {

using test::body_place;
using test::editor_of;
using test::para;

// Reads through listed_bookmarks, which hides names starting with an underscore, so an empty
// result does not prove that the body holds no markers.
std::vector<std::string> names(const Editor& editor) {
    std::vector<std::string> out;
    for (const docx::Bookmark& bookmark : listed_bookmarks(editor.document().body)) out.push_back(bookmark.name);
    return out;
}

TEST(BookmarkCommands, AddingPutsTheMarkersAroundTheSelectedWordsAsOneStep) {
    Editor editor = editor_of(para("hello world"));
    // "hello " takes offsets 0 to 5, so 6 to 11 selects exactly "world".
    test::select(editor, body_place(0, 6), body_place(0, 11));
    // The spaces around the name are trimmed, so the XML below must hold "Intro".
    add_bookmark(editor, " Intro ");
    const std::string xml = editor.document().body.block_xml(0);
    const std::size_t start = xml.find(R"(w:name="Intro"/>)");
    const std::size_t word = xml.find("world");
    const std::size_t end = xml.find("<w:bookmarkEnd");
    ASSERT_NE(start, std::string::npos) << xml;
    EXPECT_LT(start, word);
    EXPECT_GT(end, word);
    // Both markers go in as one undo step, so the single undo below takes the whole bookmark away.
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    EXPECT_EQ(names(editor), std::vector<std::string>{"Intro"});
    EXPECT_EQ(test::texts(editor), std::vector<std::string>{"hello world"});
    editor.undo();
    EXPECT_TRUE(names(editor).empty());
}

TEST(BookmarkCommands, NamesAreCheckedAfterTheUndoStep) {
    const std::string forty(40, 'a');
    // Forty characters pass and 41 do not. A leading underscore or digit, a hyphen, an inner space
    // and a blank name are refused, while letters outside ASCII are accepted.
    const std::pair<std::string, bool> cases[] = {
        {forty, true},        {forty + "a", false}, {"_hidden", false}, {"1st", false},   {"a-b", false},
        {"a b", false},       {"Été_2", true},      {"x", true},        {"   ", false},
    };
    for (const auto& [name, accepted] : cases) {
        SCOPED_TRACE(name);
        Editor editor = editor_of(para("text"));
        editor.set_caret(body_place(0, 2), false);
        add_bookmark(editor, name);
        EXPECT_EQ(names(editor).size(), accepted ? 1U : 0U);
        EXPECT_EQ(editor.status_message(), accepted ? std::nullopt : std::optional<std::string>(kBookmarkNameRule));
        // Refused names count here too: the step is already on the stack when the name is checked.
        EXPECT_EQ(editor.undo_stack().size(), 1U);
    }
}

TEST(BookmarkCommands, PlacesThatTakeNoBookmarkSayWhy) {
    Editor editor = editor_of(para("one") + para("two") + test::table(test::row(test::cell(para("cell")))));
    editor.clear_selection();
    // The old status makes it visible that a call without a caret clears the message instead of
    // leaving it.
    editor.set_status("old");
    add_bookmark(editor, "Name");
    EXPECT_EQ(editor.status_message(), std::nullopt);

    // The selection runs from block 0 into block 1, and a bookmark has to stay within one
    // paragraph.
    test::select(editor, body_place(0, 1), body_place(1, 1));
    add_bookmark(editor, "Name");
    EXPECT_EQ(editor.status_message(), "A bookmark goes on words in one paragraph.");

    editor.set_caret(test::cell_place(2, 0, 0, 0, 1), false);
    add_bookmark(editor, "Name");
    EXPECT_EQ(editor.status_message(), "This works in the document's own text, not in a table cell.");
    // Unlike a bad name, an unsuitable place is refused before any undo step is taken.
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_TRUE(names(editor).empty());
}

TEST(BookmarkCommands, ANameDifferingOnlyInCaseMovesTheBookmark) {
    Editor editor = editor_of(para("one") + para("two"));
    editor.set_caret(body_place(0, 1), false);
    add_bookmark(editor, "Intro");
    editor.set_caret(body_place(1, 1), false);
    // Names are matched without regard to case, so this takes the bookmark out of block 0 and
    // stores it in block 1 under the new spelling.
    add_bookmark(editor, "intro");
    EXPECT_EQ(names(editor), std::vector<std::string>{"intro"});
    EXPECT_EQ(bookmark_block(editor.document().body, "intro"), 1U);
}

TEST(BookmarkCommands, ListingKeepsDocumentOrderAndHidesUnderscoreNames) {
    // The middle literal is made a std::string because two string literals cannot be joined with
    // +.
    Editor editor = editor_of(R"(<w:p><w:bookmarkStart w:id="1" w:name="_Toc1"/><w:bookmarkEnd w:id="1"/></w:p>)" +
                              std::string(R"(<w:p><w:bookmarkStart w:id="2" w:name="Zed"/><w:bookmarkEnd w:id="2"/></w:p>)") +
                              R"(<w:p><w:bookmarkStart w:id="3" w:name="Alpha"/><w:bookmarkEnd w:id="3"/></w:p>)");
    // Zed stands first in the body, so it comes before Alpha: the list is not sorted by name.
    EXPECT_EQ(names(editor), (std::vector<std::string>{"Zed", "Alpha"}));
    EXPECT_TRUE(names(editor_of(R"(<w:p><w:bookmarkStart w:id="1" w:name="_Ref"/><w:bookmarkEnd w:id="1"/></w:p>)")).empty());
}

TEST(BookmarkCommands, GoToAndDelete) {
    Editor editor = editor_of(para("one") + para("two") + para("three"));
    editor.set_caret(body_place(2, 2), false);
    add_bookmark(editor, "Third");
    editor.set_caret(body_place(0, 0), false);
    go_to_bookmark(editor, "Third");
    // The bookmark was added at offset 2 of the paragraph, but the jump puts a collapsed caret at
    // the paragraph's start.
    EXPECT_EQ(editor.selection(), (Selection{body_place(2, 0), body_place(2, 0)}));
    EXPECT_EQ(editor.caret_jumps(), 1U);

    // Adding the bookmark already took a step, so the deletion is measured against this count.
    const std::size_t steps = editor.undo_stack().size();
    delete_bookmark(editor, "THIRD");
    EXPECT_TRUE(names(editor).empty());
    EXPECT_EQ(editor.undo_stack().size(), steps + 1);
    editor.undo();
    EXPECT_EQ(names(editor), std::vector<std::string>{"Third"});
}

TEST(BookmarkCommands, CrossReferencesShowTheBookmarkedWordsOrItsPage) {
    Editor editor = editor_of(para("see ") + para("the target words") + para("more"));
    test::select(editor, body_place(1, 4), body_place(1, 10));
    add_bookmark(editor, "Target");
    // One page number for each block: "Target" is in block 1, so its page is 3.
    const std::vector<std::uint32_t> pages = {1, 3, 3};
    EXPECT_EQ(bookmark_page_text(editor.document().body, pages, "Target"), "3");
    EXPECT_EQ(bookmark_page_text(editor.document().body, pages, "Missing"), std::nullopt);

    editor.set_caret(body_place(0, 4), false);
    // With false the field is a REF showing the bookmarked words; with true, further down, it is a
    // PAGEREF showing the page text passed in.
    insert_cross_reference(editor, "Target", false, std::nullopt);
    EXPECT_EQ(test::texts(editor)[0], "see target");
    EXPECT_NE(editor.document().body.block_xml(0).find(R"(REF Target \h)"), std::string::npos);
    // "see " has 4 characters and "target" 6, so the caret ends at 10, behind the new field. The
    // next insertion relies on that and does not move the caret.
    EXPECT_EQ(editor.selection()->focus, body_place(0, 10));

    insert_cross_reference(editor, "Target", true, "3");
    EXPECT_EQ(test::texts(editor)[0], "see target3");
    EXPECT_NE(editor.document().body.block_xml(0).find(R"(PAGEREF Target \h)"), std::string::npos);

    insert_cross_reference(editor, "Missing", false, std::nullopt);
    EXPECT_EQ(editor.status_message(), "That bookmark is not in this document.");
}

}  // namespace
}  // namespace voru
