/*
 * Checks that choosing a row in a ribbon gallery changes exactly the selected text or paragraphs,
 * and as one undo step. Each test builds a small document, sets or clears the selection and lets
 * pick() draw the gallery and click a row by its position. Because rows are found by position, the
 * row numbers depend on the order of the gallery's entries and, for styles, on the styles the test
 * defines.
 */
#include "voru/ribbon/galleries/ribbon_gallery.hpp"

#include "docx/body/table.hpp"
#include "docx/format/style_edit.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/ribbon/galleries/gallery_entries.hpp"
#include "voru/ribbon/galleries/tests/gallery_harness.hpp"
#include "voru/ribbon/tests/ribbon_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using test::DropdownHarness;
using test::para;

// Picks row `row` of the gallery of the Home tab control labelled `label`: each row is
// one line of the menu's text plus 12, rows follow at the window's item spacing.
void pick(DropdownHarness& h, std::string_view label, std::string_view value, std::size_t row) {
    const RibbonControl& control = test::control_labelled("Home", label);
    const auto body = [&] { ribbon_gallery_items(h.acted, h.target(), control, value); };
    h.frame(body);
    // Rows count from 0 and the click lands halfway down one, so row 7 is hit 7.5 row heights
    // below the first item. If the gallery's padding or text size changes, this sum has to change
    // with it.
    const float height = ui::label_size("Arial", {.size = 14}).y + 12 + ImGui::GetStyle().ItemSpacing.y;
    h.click(body, {h.start.x + 40, h.start.y + height * (static_cast<float>(row) + 0.5F)});
}

TEST(RibbonGallery, FontAndSizeGoToExactlyTheSelectedText) {
    DropdownHarness h(para("one two") + para("three"));
    test::select_first(h.editor, "two");
    pick(h, "Font", "Font", 7);  // Georgia
    EXPECT_TRUE(h.acted);
    EXPECT_EQ(test::rpr_of(h.editor, 0, "one "), "");
    EXPECT_NE(test::rpr_of(h.editor, 0, "two").find(R"(w:ascii="Georgia")"), std::string::npos);
    EXPECT_EQ(test::rpr_of(h.editor, 1, "three"), "");
    EXPECT_EQ(h.editor.undo_stack().size(), 1U);

    // The first choice left the flag set, so it is cleared to show that the second one sets it
    // again.
    h.acted = false;
    pick(h, "Font size", "11", 3);  // 10.5
    EXPECT_TRUE(h.acted);
    const std::string two = test::rpr_of(h.editor, 0, "two");
    // The markup counts in half points, so 10.5 is written as 21. The font chosen before must
    // survive the size change.
    EXPECT_NE(two.find(R"(<w:sz w:val="21"/>)"), std::string::npos) << two;
    EXPECT_NE(two.find("Georgia"), std::string::npos);
    EXPECT_EQ(test::rpr_of(h.editor, 0, "one "), "");
    EXPECT_EQ(h.editor.undo_stack().size(), 2U);
}

TEST(RibbonGallery, AStyleGoesToEverySelectedParagraphInOneStep) {
    DropdownHarness h(para("a") + para("b") + para("c") + para("d"));
    ASSERT_TRUE(docx::set_styles_xml(
        test::EditorInternals::document(h.editor),
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Quote"><w:name w:val="Quote"/><w:qFormat/></w:style></w:styles>)"));
    // Each paragraph is one character long, so this runs from the start of the first to the end of
    // the third and leaves the fourth out.
    test::select(h.editor, test::body_place(0, 0), test::body_place(2, 1));
    // Row 0 is Normal and row 1 is Quote.
    pick(h, "Style", "Normal", 1);
    EXPECT_TRUE(h.acted);
    for (std::size_t block = 0; block < 3; ++block) EXPECT_EQ(test::paragraph(h.editor, block).style, "Quote");
    EXPECT_EQ(test::paragraph(h.editor, 3).style, std::nullopt);
    EXPECT_EQ(h.editor.undo_stack().size(), 1U);
    h.editor.undo();
    for (std::size_t block = 0; block < 3; ++block) EXPECT_EQ(test::paragraph(h.editor, block).style, std::nullopt);
}

TEST(RibbonGallery, AStyleInATableCellGoesToThatCell) {
    DropdownHarness h(para("before") + test::table(test::row(test::cell(para("in cell")))));
    ASSERT_TRUE(docx::set_styles_xml(
        test::EditorInternals::document(h.editor),
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:style w:type="paragraph" w:styleId="Quote"><w:name w:val="Quote"/><w:qFormat/></w:style></w:styles>)"));
    const Place in_cell = test::cell_place(1, 0, 0, 0, 0);
    h.editor.select_exactly(Selection{in_cell, in_cell});
    // Quote is the only style defined here, so it is row 0.
    pick(h, "Style", "", 0);
    const docx::ElementBlock& table = *h.editor.document().body.blocks.at(1)->element();
    EXPECT_EQ(table.table->rows.at(0).cells.at(0).body.blocks.at(0)->paragraph()->style, "Quote");
    EXPECT_EQ(test::paragraph(h.editor, 0).style, std::nullopt);
}

TEST(RibbonGallery, WithoutACaretAStyleChoiceChangesNothing) {
    DropdownHarness h(para("a"));
    ASSERT_TRUE(docx::set_styles_xml(
        test::EditorInternals::document(h.editor),
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:style w:type="paragraph" w:styleId="Quote"><w:name w:val="Quote"/><w:qFormat/></w:style></w:styles>)"));
    h.editor.clear_selection();
    // Read after the styles are set and the selection is cleared, so only the choice itself could
    // move it.
    const std::uint64_t revision = h.editor.revision();
    pick(h, "Style", "", 0);
    EXPECT_TRUE(h.acted);
    EXPECT_EQ(h.editor.revision(), revision);
}

}  // namespace
}  // namespace voru
