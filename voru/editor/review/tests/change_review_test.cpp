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

// After paragraphs join, the caret and the selection stay on the text they were on: a
// place after a joined paragraph moves up, one in a joined paragraph or in the one it
// joined moves into the paragraph left, after the text kept before it, and one in text
// that went lands where that text stood.
TEST(ResolveChanges, TheCaretStaysOnItsTextWhenParagraphsJoin) {
    struct Case {
        const char* what;
        ChangeSelector selector;
        bool accept;
        Selection before;
        Selection after;
    };
    const auto caret = [](std::size_t block, std::size_t at) {
        return Selection{body_place(block, at), body_place(block, at)};
    };
    const Case cases[] = {
        {"last paragraph", {}, true, caret(8, 2), caret(4, 2)},
        {"after the deleted heading", {}, true, caret(2, 3), caret(1, 3)},
        {"in the deleted heading", {}, true, caret(1, 4), caret(1, 0)},
        {"in kept text of a joined paragraph", {}, true, caret(3, 5), caret(2, 5)},
        {"in deleted text at the join", {}, true, caret(3, 20), caret(2, 13)},
        {"in deleted text of the joined-to paragraph", {}, true, caret(4, 5), caret(2, 13)},
        {"after deleted text of the joined-to paragraph", {}, true, caret(4, 16), caret(2, 16)},
        {"in two paragraphs deleted whole", {}, true, caret(5, 3), caret(3, 0)},
        {"a selection", {}, true, Selection{body_place(0, 1), body_place(8, 2)},
         Selection{body_place(0, 1), body_place(4, 2)}},
        {"rejected: last paragraph", {}, false, caret(8, 2), caret(7, 2)},
        {"rejected: in the inserted paragraph", {}, false, caret(7, 3), caret(7, 0)},
        {"one mark: in the paragraph joined to", {3, "3"}, true, caret(4, 2), caret(3, 26)},
        {"one mark: last paragraph", {3, "3"}, true, caret(8, 1), caret(7, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor editor = paragraphs_reviewed();
        editor.select_exactly(c.before);  // as Find does, also in a paragraph kept as written
        resolve_changes(editor, c.selector, c.accept);
        EXPECT_EQ(editor.selection(), c.after);
    }
}

// A paragraph in a table cell whose mark went away joins the next paragraph of the same
// cell; the cell's last paragraph never joins past the cell's end.
TEST(ResolveChanges, AMarkInACellJoinsWithinTheCell) {
    struct Case {
        const char* what;
        ChangeSelector selector;
        bool accept;
        std::vector<std::string> first_cell;
    };
    const auto marked = [](std::string_view kind, std::string_view id, std::string_view text) {
        return "<w:p>" + mark(kind, id) + "<w:r><w:t>" + std::string(text) + "</w:t></w:r></w:p>";
    };
    const std::string first_cell =
        marked("del", "1", "a") + marked("ins", "2", "b") + para("c") + marked("del", "3", "d");
    const Case cases[] = {
        {"accept all", {}, true, {"ab", "c", "d"}},
        {"reject all", {}, false, {"a", "bc", "d"}},
        {"accept one", {0, "1"}, true, {"ab", "c", "d"}},
        {"accept the last one", {0, "3"}, true, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor editor = editor_of(table(row(cell(first_cell) + cell(para("e")))) + para("after"));
        resolve_changes(editor, c.selector, c.accept);
        const docx::Body& body = editor.document().body;
        std::vector<std::string> texts;
        for (const docx::BlockPtr& block : container_of(body, CellRef{0, 0, 0})->blocks)
            texts.push_back(docx::block_text(*block));
        EXPECT_EQ(texts, c.first_cell);
        EXPECT_EQ(docx::block_text(*container_of(body, CellRef{0, 0, 1})->blocks.at(0)), "e");
        EXPECT_EQ(body.blocks.size(), 2u);
    }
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
