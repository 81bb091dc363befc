/*
 * Drives copy, cut and paste through key presses and checks the document together with the
 * clipboard string. A copy leaves two things behind: plain text on the clipboard, and the
 * formatted selection inside the editor. A paste of the program's own text brings its formatting
 * along, while text set from outside takes on the formatting it lands in. The tests also hold cut
 * and paste to one undo step each, and check that section breaks are neither cut away nor
 * duplicated.
 */
#include "docx/body/block_text.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/view/tests/keyboard_test_support.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

using test::body_place;
using test::editor_of;
using test::formatted_para;
using test::KeyboardRig;
using test::para;
using test::paragraph;
using test::rpr_of;
using test::select;
using test::texts;

constexpr std::string_view kBold = "<w:rPr><w:b/></w:rPr>";
constexpr std::string_view kItalic = "<w:rPr><w:i/></w:rPr>";

TEST(KeyboardClipboard, CopyAndPasteInsideTheProgramKeepFormattingAndTextFromOutsideIsPlain) {
    KeyboardRig rig(editor_of(formatted_para("<w:b/>", "bold words") + formatted_para("<w:i/>", "XY")));
    rig.editor.set_caret(body_place(0, 0), false);
    rig.press(ImGuiKey_C, {.ctrl = true});  // nothing selected: nothing copied
    EXPECT_EQ(rig.clipboard, "");
    EXPECT_FALSE(rig.editor.copied_selection());

    select(rig.editor, body_place(0, 0), body_place(0, 4));
    rig.press(ImGuiKey_C, {.ctrl = true});
    EXPECT_EQ(rig.clipboard, "bold");
    EXPECT_EQ(rig.editor.clipboard_history().front(), "bold");
    EXPECT_EQ(texts(rig.editor)[0], "bold words");

    // The caret goes between X and Y, both italic, so that bold on the pasted word can only have
    // come from the copied text.
    rig.editor.set_caret(body_place(1, 1), false);
    rig.press(ImGuiKey_V, {.ctrl = true});
    EXPECT_EQ(texts(rig.editor)[1], "XboldY");
    EXPECT_EQ(rpr_of(rig.editor, 1, "bold"), kBold);

    // Text another program put on the clipboard takes the formatting at the caret.
    rig.clipboard = "plain\r\nlines";
    // The caret still follows the pasted "bold", so the first line takes bold. The line end splits
    // the paragraph, and the second line lands in front of Y and is italic like it.
    rig.press(ImGuiKey_V, {.ctrl = true});
    EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"bold words", "Xboldplain", "linesY"}));
    EXPECT_EQ(paragraph(rig.editor, 1).runs.back().rpr, kBold);
    EXPECT_EQ(paragraph(rig.editor, 2).runs.front().rpr, kItalic);

    // One paste is one undo step.
    rig.editor.undo();
    EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"bold words", "XboldY"}));
}

TEST(KeyboardClipboard, CutTakesTheSelectionAwayAsOneUndoStep) {
    KeyboardRig rig(editor_of(formatted_para("<w:i/>", "cut this") + para("here: ")));
    select(rig.editor, body_place(0, 4), body_place(0, 8));
    rig.press(ImGuiKey_X, {.ctrl = true});
    EXPECT_EQ(rig.clipboard, "this");
    EXPECT_EQ(texts(rig.editor)[0], "cut ");
    EXPECT_EQ(rig.editor.selection(), (Selection{body_place(0, 4), body_place(0, 4)}));

    rig.editor.set_caret(body_place(1, 6), false);
    rig.press(ImGuiKey_V, {.ctrl = true});
    EXPECT_EQ(texts(rig.editor)[1], "here: this");
    EXPECT_EQ(rpr_of(rig.editor, 1, "this"), kItalic);

    // The newest step is the paste and the one below it the cut, so two undos restore both
    // paragraphs.
    rig.editor.undo();
    rig.editor.undo();
    EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"cut this", "here: "}));
}

TEST(KeyboardClipboard, ACutThatCannotDeleteCopiesNothing) {
    // The selection runs across a section break, which a deletion must not remove.
    KeyboardRig rig(editor_of("<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>ab</w:t></w:r></w:p>" + para("cd")));
    select(rig.editor, body_place(0, 1), body_place(1, 1));
    // The size is kept for comparison, since a refused cut must not leave an empty undo step
    // either.
    const std::size_t steps = rig.editor.undo_stack().size();
    rig.press(ImGuiKey_X, {.ctrl = true});
    EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"ab", "cd"}));
    // The clipboard stays empty: a cut that cannot delete must not overwrite what the user copied
    // earlier.
    EXPECT_EQ(rig.clipboard, "");
    EXPECT_EQ(rig.editor.undo_stack().size(), steps);
    ASSERT_TRUE(rig.message);
    EXPECT_FALSE(rig.message->empty());
}

TEST(KeyboardClipboard, ACopiedParagraphThatEndsASectionPastesWithoutItsBreak) {
    KeyboardRig rig(editor_of(
        "<w:p><w:pPr><w:jc w:val=\"center\"/><w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr></w:pPr>"
        "<w:r><w:t>section end</w:t></w:r></w:p>" +
        para("first") + para("last")));
    // Ending at the start of the next paragraph takes in the first one's paragraph mark, and its
    // properties with it. That mark is the line break at the end of the clipboard text.
    select(rig.editor, body_place(0, 0), body_place(1, 0));
    rig.press(ImGuiKey_C, {.ctrl = true});
    EXPECT_EQ(rig.clipboard, "section end\n");

    rig.editor.set_caret(body_place(2, 4), false);
    rig.press(ImGuiKey_V, {.ctrl = true});
    EXPECT_EQ(texts(rig.editor), (std::vector<std::string>{"section end", "first", "lastsection end", ""}));
    // Exactly one break may remain, the one in the source paragraph; a second would mean that the
    // paste had started a new section.
    std::size_t breaks = 0;
    for (std::size_t block = 0; block < rig.editor.document().body.blocks.size(); ++block)
        breaks += paragraph(rig.editor, block).ppr.find("<w:sectPr") != std::string::npos;
    EXPECT_EQ(breaks, 1u);
    // "last" had no paragraph properties of its own. It now ends with the pasted paragraph mark
    // and so takes the centring, without the section properties.
    EXPECT_EQ(paragraph(rig.editor, 2).ppr, "<w:pPr><w:jc w:val=\"center\"/></w:pPr>");
}

}  // namespace
}  // namespace voru
