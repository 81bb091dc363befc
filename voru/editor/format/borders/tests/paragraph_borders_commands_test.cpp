/*
 * Checks the border presets and the default shading on small documents built from paragraph and
 * table helpers. Each test places the caret or stretches a selection, runs a command, then
 * compares the borders or the block's XML and the size of the undo stack. The stack size matters
 * as much as the result, because a command over several paragraphs has to stay one step.
 */
#include "voru/editor/format/borders/paragraph_borders_commands.hpp"

#include "docx/drawings/paragraph_borders.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using docx::BorderSpec;
using docx::ParagraphBorders;
using test::body_place;
using test::editor_of;
using test::para;

// The two lines differ in colour, size and space, so a comparison shows whether a side holds the
// new line or kept the old one.
const BorderSpec kLine{.colour = std::string("FF0000"), .size = 12, .space = 2};
const BorderSpec kOld{.colour = std::nullopt, .size = 4, .space = 1};

ParagraphBorders borders_at(const Editor& editor, std::size_t block) {
    return docx::paragraph_borders_at(editor.document().body.blocks, block);
}

TEST(BorderPresets, EachOptionGivesItsSides) {
    const ParagraphBorders boxed = ParagraphBorders::box_from(kOld);
    ParagraphBorders boxed_with_between = boxed;
    boxed_with_between.between = kOld;
    const ParagraphBorders new_box = ParagraphBorders::box_from(kLine);
    // Takes the borders by value, so each row of the table starts from an unchanged
    // boxed_with_between and differs from it in the one side `side` points to.
    const auto with = [&](ParagraphBorders borders, std::optional<BorderSpec> ParagraphBorders::*side) {
        borders.*side = kLine;
        return borders;
    };
    ParagraphBorders all = new_box;
    all.between = kLine;
    const struct {
        BorderOption option;
        ParagraphBorders expected;
    } cases[] = {
        {BorderOption::Outside, new_box},
        {BorderOption::All, all},
        {BorderOption::None, {}},
        {BorderOption::Top, with(boxed_with_between, &ParagraphBorders::top)},
        {BorderOption::Bottom, with(boxed_with_between, &ParagraphBorders::bottom)},
        {BorderOption::Left, with(boxed_with_between, &ParagraphBorders::left)},
        {BorderOption::Right, with(boxed_with_between, &ParagraphBorders::right)},
        {BorderOption::Inside, with(boxed_with_between, &ParagraphBorders::between)},
        {BorderOption::InsideHorizontal, with(boxed_with_between, &ParagraphBorders::between)},
        // Paragraphs have no lines between columns: their borders stay.
        {BorderOption::InsideVertical, boxed_with_between},
    };
    for (const auto& c : cases) {
        // A new editor for each option keeps borders and undo steps of one case out of the next.
        Editor editor = editor_of(para("a"));
        editor.set_caret(body_place(0, 0), false);
        // Writes the old borders straight into the document instead of through a command, so the
        // single undo step expected below is the preset's own.
        docx::set_paragraph_borders(test::EditorInternals::document(editor).body.blocks, 0, boxed_with_between);
        apply_paragraph_border_preset(editor, c.option, kLine);
        EXPECT_EQ(borders_at(editor, 0), c.expected) << static_cast<int>(c.option);
        EXPECT_EQ(editor.undo_stack().size(), 1U) << static_cast<int>(c.option);
    }
}

TEST(BorderPresets, NoBorderOnAPlainParagraphWritesNoBordersButTakesAStep) {
    Editor editor = editor_of(para("a"));
    editor.set_caret(body_place(0, 0), false);
    apply_paragraph_border_preset(editor, BorderOption::None, kLine);
    // None yields a set without sides, which the command passes on as nullopt; the element must be
    // absent, not present and empty.
    EXPECT_EQ(editor.document().body.block_xml(0).find("w:pBdr"), std::string::npos);
    EXPECT_EQ(editor.undo_stack().size(), 1U);
}

TEST(BorderPresets, ChangeOnlyTheSelectedParagraphsAsOneStep) {
    // The blocks are 0 "a", 1 the table, 2 "b" and 3 "z". The selection runs from the start of
    // block 0 to offset 1 in block 2, so the table lies inside it and "z" outside; neither may get
    // borders.
    Editor editor = editor_of(para("a") + test::table(test::row(test::cell(para("c")))) + para("b") + para("z"));
    editor.set_caret(body_place(0, 0), false);
    editor.set_caret(body_place(2, 1), true);
    apply_paragraph_border_preset(editor, BorderOption::All, kLine);
    ParagraphBorders all = ParagraphBorders::box_from(kLine);
    all.between = kLine;
    EXPECT_EQ(borders_at(editor, 0), all);
    EXPECT_EQ(borders_at(editor, 2), all);
    EXPECT_EQ(editor.document().body.block_xml(1).find("w:pBdr"), std::string::npos);
    EXPECT_EQ(borders_at(editor, 3), ParagraphBorders{});
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    editor.undo();
    EXPECT_EQ(borders_at(editor, 0), ParagraphBorders{});
    EXPECT_EQ(borders_at(editor, 2), ParagraphBorders{});
}

TEST(DefaultShading, FillsEverySelectedParagraph) {
    Editor editor = editor_of(para("a") + para("b"));
    editor.set_caret(body_place(0, 0), false);
    editor.set_caret(body_place(1, 1), true);
    apply_default_shading(editor);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(editor.document().body.block_xml(i).find(R"(<w:shd w:val="clear" w:color="auto" w:fill="D9D9D9"/>)"),
                  std::string::npos);
    }
    EXPECT_EQ(editor.undo_stack().size(), 1U);

    // Without a selection the command must do nothing: the stack still holds just the step from
    // the first call.
    editor.clear_selection();
    apply_default_shading(editor);
    EXPECT_EQ(editor.undo_stack().size(), 1U);
}

}  // namespace
}  // namespace voru
