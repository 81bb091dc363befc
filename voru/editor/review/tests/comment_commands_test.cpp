/*
 * Checks comment commands by running them on small in-memory documents and comparing the resulting
 * body XML, package parts, styles and undo history. The fixture puts four linked comments in three
 * paragraphs: anchors go in the body, texts in the comments part and reply links in the extended
 * part, joined by comment id and paragraph id. Two tests post a comment and follow the styles it
 * names; the others delete threads or move the caret between anchors. Undo counts matter
 * throughout, since a command has to change body and parts in a single step.
 */
#include "voru/editor/review/comment_commands.hpp"

#include "docx/format/style_edit.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/review/comments.hpp"
#include "docx/tests/style_references_support.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>
#include <regex>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::editor_of;
using test::para;
using test::row;
using test::table;

// The paragraph id is seven zeros followed by the comment id, so ids here must be one digit to
// give the eight hex digits of a paraId. comment_ex builds the same value, which is what ties a
// reply link to its comment: id 2 gives 00000002 in both parts.
std::string comment_xml(std::string_view id, std::string_view text) {
    return R"(<w:comment w:id=")" + std::string(id) + R"(" w:author="Ann"><w:p w14:paraId="0000000)" + std::string(id) +
           R"("><w:r><w:t>)" + std::string(text) + "</w:t></w:r></w:p></w:comment>";
}

// An empty parent leaves the paraIdParent attribute out altogether, which makes the entry the root
// of a thread.
std::string comment_ex(std::string_view id, std::string_view parent = "") {
    std::string xml = R"(<w15:commentEx w15:paraId="0000000)" + std::string(id) + '"';
    if (!parent.empty()) xml += R"( w15:paraIdParent="0000000)" + std::string(parent) + '"';
    return xml + R"( w15:done="0"/>)";
}

// The run holds nothing but the mark, so deleting the comment is expected to remove the whole run,
// unlike the run in kBlock1 that also carries text.
std::string reference_run(std::string_view id) {
    return R"(<w:r><w:rPr><w:rStyle w:val="CommentReference"/></w:rPr><w:commentReference w:id=")" + std::string(id) +
           R"("/></w:r>)";
}

// The kind completes the element name, so it has to be "Start" or "End".
std::string range(std::string_view kind, std::string_view id) {
    return "<w:commentRange" + std::string(kind) + R"( w:id=")" + std::string(id) + R"("/>)";
}

// Comment 1 with reply 2, whose reply is 3; comment 4 stands alone and shares block 1
// with 2. Comment 2's reference run also holds text.
const std::string kBlock0 =
    "<w:p>" + range("Start", "1") + "<w:r><w:t>Alpha</w:t></w:r>" + range("End", "1") + reference_run("1") + "</w:p>";
// Ranges 2 and 4 overlap exactly around "Beta", so deleting one must pick its marks out from
// between the other's. In text offsets, "Beta" covers 0 to 4 and "x" 4 to 5, which puts the
// reference of 4 at offset 5.
const std::string kBlock1 = "<w:p>" + range("Start", "2") + range("Start", "4") + "<w:r><w:t>Beta</w:t></w:r>" +
                            range("End", "2") + range("End", "4") +
                            R"(<w:r><w:rPr><w:b/></w:rPr><w:t>x</w:t><w:commentReference w:id="2"/></w:r>)" +
                            reference_run("4") + "</w:p>";
const std::string kBlock2 = "<w:p>" + reference_run("3") + "<w:r><w:t>Gamma</w:t></w:r></w:p>";

// Writes the parts straight into the package, outside the undo history, so a test's first command
// is also its first undo step. Blocks passed as extra follow the three fixed ones and start at
// index 3. The checks are EXPECT because gtest's ASSERT macros return without a value and can't be
// used in a function that returns an Editor.
Editor commented(bool extended = true, const std::string& extra = "") {
    Editor editor = editor_of(kBlock0 + kBlock1 + kBlock2 + extra);
    const std::string comments =
        R"(<w:comments xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
        R"(xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml">)" +
        comment_xml("1", "root") + comment_xml("2", "reply") + comment_xml("3", "reply to reply") +
        comment_xml("4", "other") + "</w:comments>";
    EXPECT_TRUE(docx::write_related_part(test::EditorInternals::document(editor).package,
                                         docx::comments_relationship_type(), "comments.xml",
                                         docx::comments_content_type, comments, "comments"));
    if (extended) {
        // The links form a chain, 3 to 2 to 1, not two replies to one root, so removing a whole
        // thread means following parents over more than one level.
        const std::string ex = R"(<w15:commentsEx xmlns:w15="http://schemas.microsoft.com/office/word/2012/wordml">)" +
                               comment_ex("1") + comment_ex("2", "1") + comment_ex("3", "2") + comment_ex("4") +
                               "</w15:commentsEx>";
        EXPECT_TRUE(docx::write_related_part(test::EditorInternals::document(editor).package,
                                             docx::comments_extended_relationship_type, "commentsExtended.xml",
                                             docx::comments_extended_content_type, ex, "commentsEx"));
    }
    return editor;
}

// Flattens each comment to id, first paragraph and parent, so one comparison covers order, text
// and threading: comment 2 becomes "2:reply<1", and a comment without a parent has no "<" part.
std::vector<std::string> ids_and_texts(const Editor& editor) {
    std::vector<std::string> out;
    for (const docx::Comment& comment : docx::comments(editor.document()))
        out.push_back(comment.id + ":" + (comment.paragraphs.empty() ? "" : comment.paragraphs[0]) +
                      (comment.parent ? "<" + *comment.parent : ""));
    return out;
}

// Every style the comment's marks and text name is defined once it is in: a document
// without them gets the built-in ones in the comment's own undo step.
TEST(CommentCommands, ANewCommentLeavesNoUndefinedStyleNamed) {
    Editor editor = editor_of(para("Some words"));
    // Leaves Normal as the sole style, so the styles part exists but lacks what a comment names.
    // The test after this one covers a document with no styles part.
    ASSERT_TRUE(
        docx::set_styles_xml(test::EditorInternals::document(editor),
                             R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                             R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>)"
                             R"(</w:style></w:styles>)"));
    ASSERT_FALSE(editor.document().styles.find("CommentReference"));
    test::select(editor, body_place(0, 0), body_place(0, 4));
    post_comment(editor, "Look");
    ASSERT_FALSE(editor.status_message()) << *editor.status_message();
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    const auto part = docx::related_part_name(editor.document().package, docx::comments_relationship_type());
    ASSERT_TRUE(part);
    const std::string comments = editor.document().package.read_part_text(*part).value_or("");
    // The raw string needs its own delimiter because the pattern contains a closing parenthesis
    // followed by a quote, which would end a plain one. It matches paragraph and run styles alike
    // and captures the style id.
    const std::regex named(R"re(<w:[pr]Style w:val="([^"]*)")re");
    std::size_t names = 0;
    for (const std::string& xml : {editor.document().body.block_xml(0), comments})
        for (auto m = std::sregex_iterator(xml.begin(), xml.end(), named); m != std::sregex_iterator(); ++m, ++names)
            EXPECT_TRUE(editor.document().styles.find((*m)[1].str())) << (*m)[1];
    // Without this count the loop would pass even if the pattern matched nothing.
    EXPECT_GE(names, 3U) << "the reference in the text, and the comment's paragraph and mark";
    editor.undo();
    EXPECT_FALSE(editor.document().styles.find("CommentReference"));
}

// A document without a styles part gets one with the two styles the comment names, in
// the comment's own undo step: the saved package names no style it does not define.
TEST(CommentCommands, ANewCommentMakesTheStylesPartItsStylesNeed) {
    Editor editor = editor_of(para("Some words"));
    ASSERT_FALSE(docx::styles_part_name(editor.document().package));
    test::select(editor, body_place(0, 0), body_place(0, 4));
    post_comment(editor, "Look");
    ASSERT_FALSE(editor.status_message()) << *editor.status_message();
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    EXPECT_TRUE(editor.document().styles.find("CommentReference"));
    EXPECT_TRUE(editor.document().styles.find("CommentText"));
    const auto bytes = editor.save_to_bytes();
    ASSERT_TRUE(bytes);
    const auto saved = docx::Package::from_shared_bytes(*bytes);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(docx::styles_part_name(*saved));
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // undefined names.
    EXPECT_EQ(docx::test::undefined_style_references(*saved), std::vector<std::string>{});

    editor.undo();
    // Undo has to take back the created styles part, the loaded styles and the comments part
    // together, since one step made them all.
    EXPECT_FALSE(docx::styles_part_name(editor.document().package));
    EXPECT_TRUE(editor.document().styles.styles.empty());
    EXPECT_FALSE(docx::related_part_name(editor.document().package, docx::comments_relationship_type()));
}

TEST(CommentCommands, DeletingACommentTakesItsRepliesAndUndoBringsThemBack) {
    Editor editor = commented();
    const std::vector<std::string> all = ids_and_texts(editor);
    ASSERT_EQ(all, (std::vector<std::string>{"1:root", "2:reply<1", "3:reply to reply<2", "4:other"}));
    const std::string body = editor.document().body.to_xml();

    // Comment 3 is reached only through 2, so its removal shows that replies to replies go too.
    delete_comment(editor, "1");
    EXPECT_EQ(ids_and_texts(editor), (std::vector<std::string>{"4:other"}));
    const std::string ex =
        docx::related_part_text(editor.document().package, docx::comments_extended_relationship_type);
    // Searching for the bare paragraph id also catches a leftover paraIdParent that still points
    // at a deleted comment.
    EXPECT_EQ(ex.find("00000001"), std::string::npos);
    EXPECT_EQ(ex.find("00000003"), std::string::npos);
    EXPECT_NE(ex.find("00000004"), std::string::npos);
    const docx::Body& blocks = editor.document().body;
    EXPECT_EQ(blocks.block_xml(0), "<w:p><w:r><w:t>Alpha</w:t></w:r></w:p>");
    // The run holding "x" loses its reference mark but keeps its text and bold, while both marks
    // of comment 4 stay in place.
    EXPECT_EQ(blocks.block_xml(1), "<w:p>" + range("Start", "4") + "<w:r><w:t>Beta</w:t></w:r>" + range("End", "4") +
                                       "<w:r><w:rPr><w:b/></w:rPr><w:t>x</w:t></w:r>" + reference_run("4") + "</w:p>");
    EXPECT_EQ(blocks.block_xml(2), "<w:p><w:r><w:t>Gamma</w:t></w:r></w:p>");
    EXPECT_EQ(editor.undo_stack().size(), 1u);
    EXPECT_TRUE(editor.unsaved_parts());

    editor.undo();
    EXPECT_EQ(ids_and_texts(editor), all);
    EXPECT_EQ(editor.document().body.to_xml(), body);
    editor.redo();
    EXPECT_EQ(ids_and_texts(editor), (std::vector<std::string>{"4:other"}));
}

TEST(CommentCommands, DeletingAReplyLeavesItsParent) {
    Editor editor = commented();
    // Takes 3 along as the reply to 2, but never climbs to the parent, so block 0 keeps its exact
    // XML.
    delete_comment(editor, "2");
    EXPECT_EQ(ids_and_texts(editor), (std::vector<std::string>{"1:root", "4:other"}));
    EXPECT_EQ(editor.document().body.block_xml(0), kBlock0);

    // Without the extended part there are no replies to follow, and none is made.
    editor = commented(false);
    delete_comment(editor, "1");
    // The parent links live only in the extended part, so the three remaining comments show no "<"
    // suffix and count as unrelated.
    EXPECT_EQ(ids_and_texts(editor), (std::vector<std::string>{"2:reply", "3:reply to reply", "4:other"}));
    EXPECT_FALSE(docx::related_part_name(editor.document().package, docx::comments_extended_relationship_type));
    EXPECT_EQ(editor.document().body.block_xml(1), kBlock1);

    // An id no comment has changes nothing but the history.
    const std::string body = editor.document().body.to_xml();
    delete_comment(editor, "9");
    EXPECT_EQ(editor.document().body.to_xml(), body);
    // The editor was replaced above, so its history holds just the deletion of 1 and the one that
    // found nothing.
    EXPECT_EQ(editor.undo_stack().size(), 2u);
}

TEST(CommentCommands, FindingAndGoingToAnchors) {
    // The table becomes block 3 and holds a reference inside a cell, which neither the search nor
    // the stepping below is expected to reach.
    Editor editor = commented(true, table(row(cell("<w:p>" + reference_run("5") + "</w:p>"))));
    EXPECT_EQ(find_comment_reference(editor, "1"), (std::pair<std::size_t, std::size_t>{0, 5}));
    EXPECT_EQ(find_comment_reference(editor, "4"), (std::pair<std::size_t, std::size_t>{1, 5}));
    EXPECT_EQ(find_comment_reference(editor, "3"), (std::pair<std::size_t, std::size_t>{2, 0}));
    // The result is 4, the start of the run, although the mark stands behind the run's "x".
    EXPECT_EQ(find_comment_reference(editor, "2"), (std::pair<std::size_t, std::size_t>{1, 4}));
    EXPECT_FALSE(find_comment_reference(editor, "5"));

    editor.set_caret(body_place(2, 3), false);
    // Plants a typing marker in block 2 so that the check below can tell that the jump clears it.
    test::EditorInternals::typing_marker(editor) = ParagraphAddress{std::nullopt, 2};
    // From offset 3 in block 2 no body reference follows, so going forward wraps to the first one,
    // behind "Alpha" at offset 5 of block 0.
    go_to_comment(editor, true);
    EXPECT_EQ(editor.selection(), (Selection{body_place(0, 5), body_place(0, 5)}));
    EXPECT_EQ(editor.caret_jumps(), 1U);
    EXPECT_FALSE(editor.typing_marker());
    // Going back from the first reference wraps to the last, and the next two steps visit both
    // references of block 1 in descending offset, 5 and then 4.
    go_to_comment(editor, false);
    EXPECT_EQ(editor.selection()->focus, body_place(2, 0));
    go_to_comment(editor, false);
    EXPECT_EQ(editor.selection()->focus, body_place(1, 5));
    go_to_comment(editor, false);
    EXPECT_EQ(editor.selection()->focus, body_place(1, 4));
}

}  // namespace
}  // namespace voru
