#include "voru/editor/review/change_review.hpp"

#include "docx/body/block_text.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;
using test::cell;
using test::cell_place;
using test::editor_of;
using test::para;
using test::row;
using test::table;

std::string ins(std::string_view id, std::string_view text) {
    return R"(<w:ins w:id=")" + std::string(id) + R"(" w:author="Ann"><w:r><w:t xml:space="preserve">)" +
           std::string(text) + "</w:t></w:r></w:ins>";
}

std::string del(std::string_view id, std::string_view text) {
    return R"(<w:del w:id=")" + std::string(id) + R"(" w:author="Ann"><w:r><w:delText xml:space="preserve">)" +
           std::string(text) + "</w:delText></w:r></w:del>";
}

// Changes in blocks 2 (two), 4 (a table cell) and 5.
Editor reviewed() {
    return editor_of(para("zero") + para("one") + "<w:p>" + ins("1", "new") +
                     R"(<w:r><w:t xml:space="preserve"> mid </w:t></w:r>)" + del("2", "old") + "</w:p>" +
                     para("three") + table(row(cell("<w:p>" + ins("3", "cell") + "</w:p>"))) + "<w:p>" +
                     ins("4", "five") + "</w:p>");
}

std::string text_at(const Editor& editor, std::size_t block) {
    return docx::block_text(*editor.document().body.blocks.at(block));
}

std::vector<std::size_t> changed_blocks(const Editor& editor) {
    std::vector<std::size_t> blocks;
    for (const ListedChange& listed : tracked_changes(editor)) blocks.push_back(listed.block);
    return blocks;
}

TEST(ChangeReview, AcceptingOrRejectingAllIsOneStep) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        Editor editor = reviewed();
        EXPECT_EQ(changed_blocks(editor), (std::vector<std::size_t>{2, 2, 4, 5}));
        const std::string before = editor.document().body.to_xml();
        resolve_changes(editor, ChangeSelector{}, accept);
        EXPECT_TRUE(changed_blocks(editor).empty());
        EXPECT_EQ(text_at(editor, 2), accept ? "new mid " : " mid old");
        EXPECT_EQ(text_at(editor, 5), accept ? "five" : "");
        EXPECT_EQ(editor.undo_stack().size(), 1u);
        editor.undo();
        EXPECT_EQ(editor.document().body.to_xml(), before);
    }
}

TEST(ChangeReview, OneChangeAndTheChangesOfAParagraph) {
    Editor editor = reviewed();
    resolve_changes(editor, ChangeSelector{2, "2"}, false);
    EXPECT_EQ(text_at(editor, 2), "new mid old");
    EXPECT_EQ(changed_blocks(editor), (std::vector<std::size_t>{2, 4, 5}));
    EXPECT_EQ(editor.undo_stack().size(), 1u);

    editor.clear_status();
    resolve_changes(editor, ChangeSelector{2, "7"}, true);
    EXPECT_EQ(editor.status_message(), "There are no tracked changes here.");
    EXPECT_EQ(editor.undo_stack().size(), 1u);

    editor.undo();
    editor.set_caret(body_place(2, 1), false);
    resolve_change_in_paragraph(editor, true);
    EXPECT_EQ(tracked_changes(editor).front().change.id, "2");
    resolve_change_in_paragraph(editor, true);
    EXPECT_EQ(text_at(editor, 2), "new mid ");
    EXPECT_EQ(editor.undo_stack().size(), 2u);
    resolve_change_in_paragraph(editor, true);
    EXPECT_EQ(editor.status_message(), "There is no tracked change in this paragraph.");

    // A caret in a cell stands for its table.
    editor.set_caret(cell_place(4, 0, 0, 0, 0), false);
    resolve_change_in_paragraph(editor, false);
    EXPECT_EQ(changed_blocks(editor), (std::vector<std::size_t>{5}));

    resolve_changes(editor, ChangeSelector{}, true);
    editor.clear_status();
    resolve_changes(editor, ChangeSelector{}, true);
    EXPECT_EQ(editor.status_message(), "There are no tracked changes here.");
    EXPECT_EQ(editor.undo_stack().size(), 4u);
}

// Paragraph properties whose mark is tracked as inserted ("ins") or deleted ("del").
std::string mark(std::string_view kind, std::string_view id) {
    return "<w:pPr><w:rPr><w:" + std::string(kind) + R"( w:id=")" + std::string(id) +
           R"(" w:author="Ann" w:date="2024-01-01T00:00:00Z"/></w:rPr></w:pPr>)";
}

// A reviewed text as another word processor writes it: a heading deleted whole (its
// runs and its paragraph mark), a paragraph whose end was deleted together with the
// start of the next, two paragraphs in a row deleted whole, and a paragraph inserted
// whole.
Editor paragraphs_reviewed() {
    return editor_of(para("First kept.") +
                     R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/><w:rPr><w:del w:id="1" w:author="Ann"/></w:rPr></w:pPr>)" +
                     del("2", "Deleted heading") + "</w:p>" + para("Second kept.") + "<w:p>" + mark("del", "3") +
                     R"(<w:r><w:t xml:space="preserve">Start of one </w:t></w:r>)" + del("4", "and its end") + "</w:p>" +
                     "<w:p>" + del("5", "Start of two ") + "<w:r><w:t>and end of two.</w:t></w:r></w:p>" + "<w:p>" +
                     mark("del", "6") + del("7", "Gone one.") + "</w:p>" + "<w:p>" + mark("del", "8") +
                     del("9", "Gone two.") + "</w:p>" + "<w:p>" + mark("ins", "10") + ins("11", "Added whole.") +
                     "</w:p>" + para("Last."));
}

std::vector<std::string> paragraph_texts(const Editor& editor) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < editor.document().body.blocks.size(); ++i) texts.push_back(text_at(editor, i));
    return texts;
}

// Accepting a deleted paragraph mark joins its paragraph with the next one, which keeps
// its own properties: of a paragraph deleted whole nothing is left.
TEST(ResolveChanges, AcceptAllLeavesNoEmptyParagraphForADeletedOne) {
    Editor editor = paragraphs_reviewed();
    const std::string before = editor.document().body.to_xml();
    resolve_changes(editor, ChangeSelector{}, true);
    EXPECT_EQ(paragraph_texts(editor), (std::vector<std::string>{"First kept.", "Second kept.",
                                                                 "Start of one and end of two.", "Added whole.",
                                                                 "Last."}));
    EXPECT_FALSE(test::paragraph(editor, 1).style);  // not the deleted heading's style
    EXPECT_TRUE(tracked_changes(editor).empty());
    EXPECT_EQ(editor.undo_stack().size(), 1u);
    editor.undo();
    EXPECT_EQ(editor.document().body.to_xml(), before);
}

// Rejecting an inserted paragraph mark joins likewise, so that nothing is left of a
// paragraph inserted whole; one deleted mark accepted alone joins its paragraph only.
TEST(ResolveChanges, RejectingAnInsertedParagraphOrAcceptingOneMarkJoins) {
    Editor editor = paragraphs_reviewed();
    resolve_changes(editor, ChangeSelector{}, false);
    EXPECT_EQ(paragraph_texts(editor),
              (std::vector<std::string>{"First kept.", "Deleted heading", "Second kept.", "Start of one and its end",
                                        "Start of two and end of two.", "Gone one.", "Gone two.", "Last."}));

    Editor one = paragraphs_reviewed();
    resolve_changes(one, ChangeSelector{3, "3"}, true);
    EXPECT_EQ(one.document().body.blocks.size(), 8u);
    EXPECT_EQ(text_at(one, 3), "Start of one and its endStart of two and end of two.");
}

TEST(ChangeReview, GoingFromChangeToChangeWraps) {
    Editor editor = reviewed();
    editor.set_caret(body_place(5, 2), false);
    go_to_change(editor, true);
    EXPECT_EQ(editor.selection(), (Selection{body_place(2, 0), body_place(2, 0)}));
    EXPECT_EQ(editor.caret_jumps(), 1U);
    // A change in a table takes the caret into the table's first cell.
    go_to_change(editor, true);
    EXPECT_EQ(editor.selection()->focus, cell_place(4, 0, 0, 0, 0));
    go_to_change(editor, true);
    EXPECT_EQ(editor.selection()->focus, body_place(5, 0));
    go_to_change(editor, false);
    EXPECT_EQ(editor.selection()->focus, cell_place(4, 0, 0, 0, 0));
    editor.set_caret(body_place(0, 0), false);
    go_to_change(editor, false);
    EXPECT_EQ(editor.selection()->focus, body_place(5, 0));

    Editor plain = editor_of(para("a"));
    go_to_change(plain, true);
    EXPECT_EQ(plain.caret_jumps(), 0U);
}

}  // namespace
}  // namespace voru
