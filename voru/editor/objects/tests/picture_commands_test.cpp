/*
 * Checks the commands that act on an object reached from the selection: a picture's wrapping and
 * position, the text of a text box, and check-box characters beside the caret. The picture tests
 * share one paragraph, differing in what they select. They read the properties back through
 * selected_picture, which also proves that the picture is still selected after its markup was
 * rewritten.
 */
#include "voru/editor/objects/picture_commands.hpp"

#include "docx/body/block_text.hpp"
#include "docx/drawings/new_pictures.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::body_place;
using test::editor_of;
using test::para;

// "ab", a picture, "cd".
std::string picture_paragraph() {
    // The picture counts as one character, so a and b are at 0 and 1, the picture at 2, and c and
    // d at 3 and 4.
    return "<w:p><w:r><w:t>ab</w:t></w:r>" + docx::inline_picture_run_xml("rId5", 1000, 2000, 1, "p.png") +
           "<w:r><w:t>cd</w:t></w:r></w:p>";
}

// The two places may come in either order, which allows a backward selection; equal places give a
// bare caret.
Editor with_selection(std::string_view content, Place anchor, Place focus) {
    Editor editor = editor_of(content);
    editor.select_exactly(Selection{anchor, focus});
    return editor;
}

TEST(PictureCommands, OnlyTheOneCharacterOfADrawingIsAPictureSelection) {
    const std::string content = picture_paragraph();
    const auto selected = [&](std::size_t from, std::size_t to) {
        return selected_picture(with_selection(content, body_place(0, from), body_place(0, to))).has_value();
    };
    // The picture covers 2 to 3. Being one character long is not enough, as 1 to 2 shows, and
    // neither is starting on the picture, as 2 to 4 shows.
    EXPECT_TRUE(selected(2, 3));
    EXPECT_TRUE(selected(3, 2));  // selected backwards
    EXPECT_FALSE(selected(2, 4));  // two characters starting on the picture
    EXPECT_FALSE(selected(2, 2));
    EXPECT_FALSE(selected(1, 2));  // a text character
    EXPECT_FALSE(selected_picture(editor_of(content)).has_value());
}

TEST(PictureCommands, WrappingChangeIsOneStepAndKeepsThePictureSelected) {
    // Selected backwards on purpose: the place reported further down is still the selection's
    // start, offset 2, not its anchor.
    Editor editor = with_selection(picture_paragraph(), body_place(0, 3), body_place(0, 2));
    const std::uint64_t revision = editor.revision();
    set_picture_wrapping(editor, docx::TextWrap::BehindText);
    ASSERT_EQ(editor.undo_stack().size(), 1U);
    EXPECT_EQ(editor.revision(), revision + 1);
    const auto picture = selected_picture(editor);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->second.wrap, docx::TextWrap::BehindText);
    EXPECT_EQ(picture->first, body_place(0, 2));
    EXPECT_EQ(docx::block_text(*editor.document().body.blocks[0]).substr(0, 2), "ab");

    // The wrapping it already has: no change, no step.
    set_picture_wrapping(editor, docx::TextWrap::BehindText);
    EXPECT_EQ(editor.undo_stack().size(), 1U);

    // Going from floating to inline is a real change and makes the second step; asking for it
    // again adds none.
    make_picture_inline(editor);
    ASSERT_EQ(editor.undo_stack().size(), 2U);
    EXPECT_TRUE(selected_picture(editor)->second.is_inline);
    make_picture_inline(editor);
    EXPECT_EQ(editor.undo_stack().size(), 2U);

    // Undo takes back the inline step alone. The picture must be selected again afterwards, since
    // the result is dereferenced without a check.
    editor.undo();
    EXPECT_EQ(selected_picture(editor)->second.wrap, docx::TextWrap::BehindText);
}

TEST(PictureCommands, PositionAnchorsAnInlinePictureAgainstTheMargins) {
    Editor editor = with_selection(picture_paragraph(), body_place(0, 2), body_place(0, 3));
    // The picture starts inline and has no position to set, so it has to become an anchored one
    // first, which brings square wrapping.
    set_picture_position(editor, docx::DrawingAlignH::Right, docx::DrawingAlignV::Bottom);
    const auto picture = selected_picture(editor);
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->second.is_inline);
    EXPECT_EQ(picture->second.wrap, docx::TextWrap::Square);
    ASSERT_TRUE(picture->second.position_h && picture->second.position_v);
    EXPECT_EQ(picture->second.position_h->align, "right");
    EXPECT_EQ(picture->second.position_v->relative_from, "margin");
    // The same alignment again leaves the markup as it is, so the stack stays at one step.
    set_picture_position(editor, docx::DrawingAlignH::Right, docx::DrawingAlignV::Bottom);
    EXPECT_EQ(editor.undo_stack().size(), 1U);
}

TEST(PictureCommands, NothingHappensWithoutAPictureOrWhenEditingIsRestricted) {
    Editor text = with_selection(picture_paragraph(), body_place(0, 0), body_place(0, 1));
    set_picture_wrapping(text, docx::TextWrap::Square);
    EXPECT_TRUE(text.undo_stack().empty());

    auto restricted = Editor::open(
        test::package_bytes(picture_paragraph(), R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)"),
        std::nullopt, "test");
    ASSERT_TRUE(restricted);
    // A picture is selected here, so what stops the command is the enforced read-only protection
    // and not a missing picture.
    restricted->select_exactly(Selection{body_place(0, 2), body_place(0, 3)});
    set_picture_wrapping(*restricted, docx::TextWrap::Square);
    EXPECT_TRUE(restricted->undo_stack().empty());
    EXPECT_EQ(restricted->status_message(), "Editing is restricted in this document.");
}

TEST(PictureCommands, TextBoxTextIsItsParagraphsJoinedByLineFeeds) {
    // The inner paragraphs sit within the drawing, so the whole box is one character of the outer
    // paragraph and 0 to 1 selects it.
    const std::string box =
        "<w:p><w:r><w:drawing><wp:anchor><wp:extent cx=\"1\" cy=\"1\"/><wp:docPr id=\"3\" name=\"B\"/>"
        "<a:graphic><a:graphicData><wps:wsp><wps:txbx><w:txbxContent>"
        "<w:p><w:r><w:t>One &amp; two</w:t></w:r></w:p><w:p><w:r><w:tab/><w:t>three</w:t></w:r></w:p>"
        "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r></w:p>";
    const auto found = text_box_at_caret(with_selection(box, body_place(0, 0), body_place(0, 1)));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->first, body_place(0, 0));
    // The entity is decoded, the tab element becomes a tab character, and a line feed stands
    // between the paragraphs with none after the last.
    EXPECT_EQ(found->second, "One & two\n\tthree");
    EXPECT_FALSE(text_box_at_caret(with_selection(picture_paragraph(), body_place(0, 2), body_place(0, 3))));
}

TEST(PictureCommands, CheckBoxAtOrJustBeforeTheCaret) {
    // The boxes in the first paragraph are at offsets 1 and 3, and its end is 4. The table is
    // block 1.
    const std::string content =
        para("a\u2610b\u2612") + test::table(test::row(test::cell(para("\u2611"))) + test::row(""));
    const auto at = [&](Place caret) { return check_box_at_caret(with_selection(content, caret, caret)); };
    EXPECT_EQ(at(body_place(0, 1)), (Pos{0, 1}));
    // The character at offset 2 is b, so the one before it is tried. At offset 0 there is none
    // before, and a is no box.
    EXPECT_EQ(at(body_place(0, 2)), (Pos{0, 1}));  // right after the box
    EXPECT_EQ(at(body_place(0, 4)), (Pos{0, 3}));  // at the end of the paragraph
    EXPECT_EQ(at(body_place(0, 0)), std::nullopt);
    // A box stands right before this caret, but cells are left out.
    EXPECT_EQ(at(test::cell_place(1, 0, 0, 0, 1)), std::nullopt);
    // The body has just two blocks, so a caret in block 7 must give none rather than fail.
    EXPECT_EQ(at(body_place(7, 0)), std::nullopt);
}

}  // namespace
}  // namespace voru
