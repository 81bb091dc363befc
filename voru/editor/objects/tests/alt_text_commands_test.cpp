/*
 * Checks reading and writing the alternative text of the object at the selection: a picture's
 * description and crop, and a table's description. Each test builds a small body, places the
 * selection, and looks at the block's raw XML or at what alt_text_object reads back. The size of
 * the undo stack shows which calls counted as a change.
 */
#include "voru/editor/objects/alt_text_commands.hpp"

#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;
using test::editor_of;
using test::para;

// Both arguments go into the markup unescaped, so `descr` must already be fit for an attribute and
// `crop` must be whole elements; it lands right after the blip.
std::string picture_paragraph(std::string_view descr, std::string_view crop = "") {
    return R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="100" cy="100"/><wp:docPr id="1" name="P" descr=")" +
           std::string(descr) +
           R"("/><a:graphic><a:graphicData><pic:pic><pic:blipFill><a:blip r:embed="rId9"/>)" + std::string(crop) +
           R"(</pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)";
}

TEST(AltTextCommands, APictureTakesItsAltTextAndCropAndReadsThemBack) {
    Editor editor = editor_of(picture_paragraph("old"));
    test::select(editor, body_place(0, 0), body_place(0, 1));
    auto object = alt_text_object(editor);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->alt_text, "old");
    EXPECT_TRUE(object->has_picture);

    // The crop is given as fractions of the picture's sides, while the markup counts in 100000ths:
    // 0.25 becomes l="25000".
    set_drawing_alt_text(editor, "A & B", docx::Crop{0.25F, 0, 0, 0.1F});
    const std::string xml = editor.document().body.block_xml(0);
    EXPECT_NE(xml.find(R"(descr="A &amp; B")"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(l="25000")"), std::string::npos) << xml;
    object = alt_text_object(editor);  // the picture stays selected
    ASSERT_TRUE(object);
    EXPECT_EQ(object->alt_text, "A & B");
    EXPECT_EQ(object->crop, (docx::Crop{0.25F, 0, 0, 0.1F}));
    EXPECT_EQ(editor.undo_stack().size(), 1U);

    // An empty crop removes the srcRect element instead of writing zeros. The text is unchanged,
    // so the crop alone makes this the second step.
    set_drawing_alt_text(editor, "A & B", docx::Crop{});
    EXPECT_EQ(editor.document().body.block_xml(0).find("srcRect"), std::string::npos);
    set_drawing_alt_text(editor, "A & B", docx::Crop{});  // nothing changes: no step
    EXPECT_EQ(editor.undo_stack().size(), 2U);
}

TEST(AltTextCommands, APictureInACellWinsOverItsTable) {
    Editor editor = editor_of(test::table(test::row(test::cell(picture_paragraph("in cell")))));
    // The selection lies inside a cell, so the drawing and the table around it are both
    // candidates.
    test::select(editor, test::cell_place(0, 0, 0, 0, 0), test::cell_place(0, 0, 0, 0, 1));
    const auto object = alt_text_object(editor);
    ASSERT_TRUE(object);
    EXPECT_TRUE(std::holds_alternative<DrawingTarget>(object->target));
    EXPECT_EQ(object->alt_text, "in cell");
}

TEST(AltTextCommands, ATableDescriptionIsWrittenEscapedAndRemovedWhenBlank) {
    const std::string table =
        R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/><w:tblLook w:val="04A0"/></w:tblPr><w:tblGrid><w:gridCol w:w="100"/></w:tblGrid>)" +
        test::row(test::cell(para("x"))) + "</w:tbl>";
    Editor editor = editor_of(table + para("after"));
    editor.set_caret(test::cell_place(0, 0, 0, 0, 0), false);
    set_table_alt_text(editor, "A & B <c> \"d\"");
    const std::string xml = editor.document().body.block_xml(0);
    // The schema orders the children of tblPr, and tblDescription has to come after tblLook.
    EXPECT_NE(xml.find(R"(<w:tblLook w:val="04A0"/><w:tblDescription w:val="A &amp; B &lt;c&gt; &quot;d&quot;"/>)"),
              std::string::npos)
        << xml;
    const auto object = alt_text_object(editor);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->alt_text, "A & B <c> \"d\"");
    EXPECT_FALSE(object->has_picture);

    // Spaces alone count as blank: the element goes away rather than holding whitespace, and that
    // removal is the second step.
    set_table_alt_text(editor, "   ");
    EXPECT_EQ(editor.document().body.block_xml(0).find("tblDescription"), std::string::npos);
    EXPECT_EQ(editor.undo_stack().size(), 2U);
    // This table has no tblPr to take the description, and the answer is nullopt.
    EXPECT_EQ(table_with_description("<w:tbl>" + test::row(test::cell(para("x"))) + "</w:tbl>", "text"),
              std::nullopt);

    // Block 1 is the paragraph after the table, so there is no object here and the command just
    // leaves a message.
    editor.set_caret(body_place(1, 0), false);
    EXPECT_FALSE(alt_text_object(editor));
    set_table_alt_text(editor, "x");
    EXPECT_EQ(editor.status_message(), "Put the caret in a table first.");
}

}  // namespace
}  // namespace voru
