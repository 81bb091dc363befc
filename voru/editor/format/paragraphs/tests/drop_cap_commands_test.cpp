/*
 * Checks what making, changing and removing a drop cap does to the body's blocks, the undo stack
 * and the status message. Each test builds an editor from paragraph XML, places a caret and calls
 * apply_drop_cap with a kind (0 none, 1 in the text, 2 in the margin) and a number of lines. The
 * drop cap is a paragraph of its own, so making one adds a block and removing it joins the letter
 * back.
 */
#include "voru/editor/format/paragraphs/drop_cap_commands.hpp"

#include "docx/body/block_text.hpp"
#include "docx/drawings/drop_caps.hpp"
#include "docx/drawings/new_pictures.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::body_place;
using test::para;

Editor at_caret(std::string_view content, Place caret) {
    Editor editor = test::editor_of(content);
    editor.select_exactly(Selection{caret, caret});
    return editor;
}

std::string drop_cap_text_of(const Editor& editor, std::size_t block) {
    return docx::block_text(*editor.document().body.blocks.at(block));
}

// Empty both for a block that is not a paragraph and for a paragraph without a drop cap; an index
// past the end throws.
std::optional<std::pair<docx::DropCapKind, std::uint32_t>> drop_cap_at(const Editor& editor, std::size_t block) {
    const docx::Paragraph* paragraph = editor.document().body.blocks.at(block)->paragraph();
    return paragraph ? docx::drop_cap_of(paragraph->ppr) : std::nullopt;
}

TEST(DropCapCommands, CreateChangeAndRemove) {
    Editor editor = at_caret(para("First") + para("9 lives"), body_place(0, 2));
    apply_drop_cap(editor, 1, 3);
    ASSERT_EQ(editor.document().body.blocks.size(), 3U);
    EXPECT_EQ(drop_cap_text_of(editor, 0), "F");
    EXPECT_EQ(drop_cap_text_of(editor, 1), "irst");
    EXPECT_EQ(drop_cap_at(editor, 0), std::pair(docx::DropCapKind::Drop, 3U));
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    EXPECT_FALSE(editor.status_message());

    // From the paragraph after it: into the margin, over two lines.
    editor.select_exactly(Selection{body_place(1, 0), body_place(1, 0)});
    apply_drop_cap(editor, 2, 2);
    ASSERT_EQ(editor.document().body.blocks.size(), 3U);
    EXPECT_EQ(drop_cap_at(editor, 0), std::pair(docx::DropCapKind::Margin, 2U));
    EXPECT_EQ(drop_cap_text_of(editor, 0), "F");

    // From the drop cap itself: the letter goes back.
    editor.select_exactly(Selection{body_place(0, 0), body_place(0, 0)});
    apply_drop_cap(editor, 0, 1);
    ASSERT_EQ(editor.document().body.blocks.size(), 2U);
    EXPECT_EQ(drop_cap_text_of(editor, 0), "First");
    EXPECT_FALSE(drop_cap_at(editor, 0));
    EXPECT_EQ(editor.undo_stack().size(), 3U);

    // A digit is a letter for a drop cap.
    editor.select_exactly(Selection{body_place(1, 3), body_place(1, 3)});
    // Zero lines is raised to one, as the 1U below expects.
    apply_drop_cap(editor, 1, 0);
    EXPECT_EQ(drop_cap_text_of(editor, 1), "9");
    EXPECT_EQ(drop_cap_at(editor, 1), std::pair(docx::DropCapKind::Drop, 1U));

    // The first undo takes back the cap on the 9, the second the removal, so block 1 is the rest
    // of First again.
    editor.undo();
    editor.undo();
    EXPECT_EQ(drop_cap_text_of(editor, 1), "irst");
    EXPECT_TRUE(drop_cap_at(editor, 0));
}

// A leading space, an empty paragraph and a picture all give no letter to lift out. The refusal
// still takes one undo step, though the XML stays the same.
TEST(DropCapCommands, ParagraphsWithoutALetterFirstAreRefusedWithOneStep) {
    const std::string picture = "<w:p>" + docx::inline_picture_run_xml("rId5", 10, 10, 1, "p.png") + "</w:p>";
    for (const std::string& content : {para(" lead"), para(""), picture}) {
        Editor editor = at_caret(content, body_place(0, 0));
        const std::string before = editor.document().body.to_xml();
        apply_drop_cap(editor, 1, 3);
        EXPECT_EQ(editor.status_message(), kDropCapNeedsLetter) << content;
        EXPECT_EQ(editor.undo_stack().size(), 1U) << content;
        EXPECT_EQ(editor.document().body.to_xml(), before) << content;
    }
}

TEST(DropCapCommands, NoneWithoutADropCapIsAStepThatChangesNothing) {
    Editor editor = at_caret(para("Text"), body_place(0, 1));
    const std::uint64_t revision = editor.revision();
    apply_drop_cap(editor, 0, 1);
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    // The revision goes up by one, so the step counts as an edit even though the text is the same.
    EXPECT_EQ(editor.revision(), revision + 1);
    EXPECT_EQ(drop_cap_text_of(editor, 0), "Text");
    EXPECT_FALSE(editor.status_message());
}

TEST(DropCapCommands, RemovingADropCapWithoutItsParagraphKeepsTheLetter) {
    Editor editor = at_caret(para("Word"), body_place(0, 0));
    apply_drop_cap(editor, 1, 2);
    ASSERT_EQ(editor.document().body.blocks.size(), 2U);
    // The paragraph after the drop cap becomes a table: the letter has nowhere to go.
    Editor orphan =
        at_caret(editor.document().body.block_xml(0) + test::table(test::row(test::cell(para("x")))), body_place(0, 0));
    // Unlike the removal in the first test, there is no paragraph for the W to rejoin, so the cap
    // stays and the message is set.
    apply_drop_cap(orphan, 0, 1);
    EXPECT_EQ(orphan.status_message(), kDropCapNeedsLetter);
    EXPECT_EQ(drop_cap_text_of(orphan, 0), "W");
}

}  // namespace
}  // namespace voru
