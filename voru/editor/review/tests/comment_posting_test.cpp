/*
 * Posts, answers, resolves and deletes comments, and settles tracked changes, checking both the
 * live editor and what a save and reopen gives back. Marks are compared as kind and text offset
 * per block, so the tests state where an anchor lands without depending on its XML. Reopening
 * shows that a change reached the package and not just the editor's memory. Undo counts tell which
 * commands enter the history: posting does, while resolving a comment does not.
 */
#include "voru/editor/review/comment_commands.hpp"

#include "docx/review/comment_ranges.hpp"
#include "docx/review/comments.hpp"
#include "voru/editor/review/change_review.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;
using test::editor_of;
using test::para;

// The kinds of the comment marks in a block, in text order, with their offsets.
std::vector<std::pair<docx::CommentMarkKind, std::size_t>> marks(const Editor& editor, std::size_t block) {
    std::vector<std::pair<docx::CommentMarkKind, std::size_t>> out;
    for (const docx::CommentMark& mark : docx::comment_ranges(editor.document().body.block_xml(block)))
        out.emplace_back(mark.kind, mark.offset);
    return out;
}

// The document as saving and opening it again gives it.
docx::Document reopened(Editor& editor) {
    // Needs a mutable editor because it saves through it. The saved bytes are copied into a new
    // vector, so the reopened document shares nothing with the editor under test.
    auto saved = editor.save_to_bytes();
    EXPECT_TRUE(saved);
    auto document = docx::Document::open(std::vector<std::uint8_t>(**saved));
    EXPECT_TRUE(document);
    return std::move(*document);
}

TEST(PostComment, ASelectionOverTwoParagraphsIsMarkedAtBothEnds) {
    Editor editor = editor_of(para("first words") + para("second words"));
    editor.set_author_name("");
    // Selects "words" in the first paragraph and "second" in the next. The range therefore opens
    // at offset 6 of block 0 and closes at offset 6 of block 1, with the reference right behind
    // its end.
    test::select(editor, body_place(0, 6), body_place(1, 6));
    post_comment(editor, "Check this");
    using enum docx::CommentMarkKind;
    EXPECT_EQ(marks(editor, 0), (std::vector<std::pair<docx::CommentMarkKind, std::size_t>>{{RangeStart, 6}}));
    EXPECT_EQ(marks(editor, 1), (std::vector<std::pair<docx::CommentMarkKind, std::size_t>>{{RangeEnd, 6}, {Reference, 6}}));
    EXPECT_FALSE(editor.author_name().empty());  // filled from the system, and kept
    EXPECT_TRUE(editor.unsaved_parts());
    EXPECT_EQ(editor.undo_stack().size(), 1U);

    const std::vector<docx::Comment> comments = docx::comments(reopened(editor));
    ASSERT_EQ(comments.size(), 1U);
    EXPECT_EQ(comments[0].paragraphs, std::vector<std::string>{"Check this"});
    EXPECT_EQ(comments[0].author, editor.author_name());

    // One undo has to remove the comment's text and the marks in both paragraphs.
    editor.undo();
    EXPECT_TRUE(docx::comments(editor.document()).empty());
    EXPECT_TRUE(marks(editor, 1).empty());
}

TEST(PostComment, PlacesThatTakeNoCommentSayWhy) {
    Editor editor = editor_of(para("text") + test::table(test::row(test::cell(para("cell")))));
    // With no caret at all the command does nothing but clear the old status, whereas a caret in a
    // table cell gets a message.
    editor.clear_selection();
    editor.set_status("old");
    post_comment(editor, "c");
    EXPECT_EQ(editor.status_message(), std::nullopt);
    editor.set_caret(test::cell_place(1, 0, 0, 0, 1), false);
    post_comment(editor, "c");
    EXPECT_EQ(editor.status_message(), "This works in the document's own text, not in a table cell.");
    // Neither refused attempt may leave an empty step in the history.
    EXPECT_TRUE(editor.undo_stack().empty());
    EXPECT_TRUE(docx::comments(editor.document()).empty());
}

TEST(PostComment, RepliesResolvingReopeningAndDeletingReachTheSavedParts) {
    Editor editor = editor_of(para("words"));
    editor.set_author_name("Ann Lee");
    // A bare caret selects no text, so the start, end and reference marks all land on offset 2.
    editor.set_caret(body_place(0, 2), false);
    post_comment(editor, "Question");
    const std::string id = docx::comments(editor.document()).at(0).id;
    reply_to_comment(editor, id, "Answer");
    std::vector<docx::Comment> comments = docx::comments(editor.document());
    ASSERT_EQ(comments.size(), 2U);
    // The reply comes second in the list and names the first comment's id as its parent.
    EXPECT_EQ(comments[1].parent, id);
    EXPECT_EQ(comments[1].initials, "AL");
    using enum docx::CommentMarkKind;
    // The reply's marks stand at the comment's reference, before the comment's own marks.
    EXPECT_EQ(marks(editor, 0), (std::vector<std::pair<docx::CommentMarkKind, std::size_t>>{
                                    {RangeStart, 2}, {RangeEnd, 2}, {Reference, 2}, {RangeStart, 2}, {RangeEnd, 2}, {Reference, 2}}));
    EXPECT_EQ(find_comment_reference(editor, comments[1].id), (std::pair<std::size_t, std::size_t>(0, 2)));

    // Taken after posting and replying, so the comparison below isolates resolving and reopening:
    // both change the saved state without adding an undo step.
    const std::size_t steps = editor.undo_stack().size();
    set_comment_resolved(editor, id, true);
    EXPECT_TRUE(docx::comments(reopened(editor)).at(0).done);
    set_comment_resolved(editor, id, false);
    EXPECT_FALSE(docx::comments(reopened(editor)).at(0).done);
    EXPECT_EQ(editor.undo_stack().size(), steps);

    // Deleting the first comment takes the reply with it, so all six marks leave the block.
    delete_comment(editor, id);
    EXPECT_TRUE(docx::comments(reopened(editor)).empty());
    EXPECT_TRUE(marks(editor, 0).empty());
}

TEST(ReviewChanges, AcceptingOneAndAllAgreesWithTheSavedText) {
    // The same insertion, id included, is used in both paragraphs, so an id alone does not single
    // out a change and the block index has to go with it.
    const std::string ins = R"(<w:ins w:id="1" w:author="Ann"><w:r><w:t>new</w:t></w:r></w:ins>)";
    const std::string del = R"(<w:del w:id="2" w:author="Ann"><w:r><w:delText>old</w:delText></w:r></w:del>)";
    Editor editor = editor_of("<w:p>" + ins + del + "</w:p><w:p>" + ins + "</w:p>");
    ASSERT_EQ(tracked_changes(editor).size(), 3U);
    // Accepts just the insertion in block 0; the deletion beside it and the insertion in block 1
    // stay open, which leaves two.
    resolve_changes(editor, {0, "1"}, true);
    EXPECT_EQ(tracked_changes(editor).size(), 2U);
    std::string saved = reopened(editor).body.to_xml();
    EXPECT_EQ(saved.find(R"(<w:ins w:id="1")"), saved.rfind(R"(<w:ins w:id="1")"));  // one left, in block 1
    EXPECT_NE(saved.find("<w:del "), std::string::npos);

    // An empty target stands for every remaining change, and false rejects them.
    resolve_changes(editor, {}, false);
    EXPECT_TRUE(tracked_changes(editor).empty());
    saved = reopened(editor).body.to_xml();
    EXPECT_EQ(saved.find("<w:ins"), std::string::npos);
    EXPECT_EQ(saved.find("<w:del "), std::string::npos);
    // "new" stays because it was accepted earlier, "old" returns because its deletion was
    // rejected, and block 1 loses its rejected insertion and ends up empty.
    EXPECT_EQ(test::texts(editor), (std::vector<std::string>{"newold", ""}));
    // Rejecting the rest was one step, so a single undo brings back both changes but not the
    // insertion accepted before it.
    editor.undo();
    EXPECT_EQ(tracked_changes(editor).size(), 2U);
}

}  // namespace
}  // namespace voru
