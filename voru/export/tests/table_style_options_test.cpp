// The table style options: what a click on one writes into w:tblLook, and the
// conditional formats of the document's own table style that the export then draws.

#include "docx/tests/package_builder.hpp"
#include "voru/editor/tables/caret_table.hpp"
#include "voru/editor/tables/table_editing.hpp"
#include "voru/export/tests/exported_pages.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

// A document whose styles part defines the table style "Shaded": its first row is
// shaded 3366FF. The table uses it with every style option off.
Editor styled_table_editor() {
    using docx::test::relationship;
    using docx::test::rels_part;
    // The only formatting in this style sits under its firstRow condition, so a 3366FF fill in the
    // export can come only from that condition being applied.
    const std::string styles =
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:style w:type="table" w:styleId="Shaded"><w:name w:val="Shaded table"/>)"
        R"(<w:tblStylePr w:type="firstRow"><w:tcPr><w:shd w:val="clear" w:color="auto" w:fill="3366FF"/></w:tcPr>)"
        R"(</w:tblStylePr></w:style></w:styles>)";
    // The look value 0000 has every bit clear, the first row's included, so the table names the
    // style but starts without its header shading.
    const std::string table = R"(<w:tbl><w:tblPr><w:tblStyle w:val="Shaded"/><w:tblLook w:val="0000"/></w:tblPr>)"
                              R"(<w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>)" +
                              test::row(test::tc("", "head1") + test::tc("", "head2")) +
                              test::row(test::tc("", "body1") + test::tc("", "body2")) + "</w:tbl>";
    // Relationship ids count within their own .rels part, which is why rId1 can serve both the
    // package and the document. The styles target is relative to the word folder, the document
    // target starts at the package root.
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml", docx::test::content_types_part},
        {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/word/document.xml"))},
        {"word/document.xml", docx::test::document(table + test::para("after"))},
        {"word/_rels/document.xml.rels", rels_part(relationship("rId1", "styles", "styles.xml"))},
        {"word/styles.xml", styles},
    };
    auto editor = Editor::open(docx::test::make_archive(parts), std::nullopt, "styled");
    // The helper returns an Editor, so a fatal ASSERT, which returns without a value, would not
    // compile here. The failure is recorded with its error text first, and the abort then keeps
    // the empty result from being dereferenced.
    EXPECT_TRUE(editor) << (editor ? "" : editor.error());
    if (!editor) std::abort();
    return std::move(*editor);
}

// Looks through the painted rectangles of the exported pages for one with exactly this colour.
// Place and size are not compared, so the answer tells that the fill is drawn somewhere, not which
// row it covers.
bool exports_fill(const Editor& editor, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (const PaintPage& page : test::exported_pages(editor))
        for (const PaintItem& item : page.items)
            if (const auto* rect = std::get_if<PaintRect>(&item.kind); rect && rect->r == r && rect->g == g && rect->b == b)
                return true;
    return false;
}

// The caret stands in the second row for the first click, because the option belongs to the table
// and not to the row under the caret. The old look 0000 gains only the first row bit, giving 0020,
// and both noHBand and noVBand stay 0.
TEST(TableStyleOptions, HeaderRowTurnsTheStylesFirstRowShadingOn) {
    Editor editor = styled_table_editor();
    test::target_cells(editor, {1, 1});
    EXPECT_FALSE(exports_fill(editor, 0x33, 0x66, 0xFF));
    flip_table_look_option(editor, TableLookOption::HeaderRow);
    EXPECT_TRUE(test::table_xml(editor).contains(
        R"(<w:tblLook w:val="0020" w:firstRow="1" w:lastRow="0" w:firstColumn="0" w:lastColumn="0" w:noHBand="0" w:noVBand="0"/>)"))
        << test::table_xml(editor);
    // Exporting the reopened copy shows that the shading follows from the saved XML and not from
    // state held only by the first editor.
    Editor reopened = test::saved_and_reopened(editor);
    EXPECT_TRUE(exports_fill(reopened, 0x33, 0x66, 0xFF));
    // Clicked again, the header row is plain once more.
    test::target_cells(editor, {0, 0});
    flip_table_look_option(editor, TableLookOption::HeaderRow);
    EXPECT_FALSE(exports_fill(editor, 0x33, 0x66, 0xFF));
}

// Without w:tblLook the flips start from 04A0, which is 0400 (noVBand) plus 0080 (firstColumn)
// plus 0020 (firstRow). Each case changes one bit of it: the total row adds 0040 and gives 04E0,
// the first column takes 0080 away and gives 0420. The banding bits are negative, so turning
// banded columns on clears 0400 and leaves 00A0, while turning banded rows off adds 0200 and gives
// 06A0.
TEST(TableStyleOptions, EachOptionWritesTheWholeLook) {
    struct Case {
        TableLookOption option;
        std::string_view look;
    };
    // From a table without w:tblLook: header row, first column and banded rows on.
    const Case cases[] = {
        {TableLookOption::BandedColumns, R"(w:val="00A0" w:firstRow="1" w:lastRow="0" w:firstColumn="1" w:lastColumn="0" w:noHBand="0" w:noVBand="0")"},
        {TableLookOption::BandedRows, R"(w:val="06A0" w:firstRow="1" w:lastRow="0" w:firstColumn="1" w:lastColumn="0" w:noHBand="1" w:noVBand="1")"},
        {TableLookOption::TotalRow, R"(w:val="04E0" w:firstRow="1" w:lastRow="1" w:firstColumn="1" w:lastColumn="0" w:noHBand="0" w:noVBand="1")"},
        {TableLookOption::LastColumn, R"(w:val="05A0" w:firstRow="1" w:lastRow="0" w:firstColumn="1" w:lastColumn="1" w:noHBand="0" w:noVBand="1")"},
        {TableLookOption::FirstColumn, R"(w:val="0420" w:firstRow="1" w:lastRow="0" w:firstColumn="0" w:lastColumn="0" w:noHBand="0" w:noVBand="1")"},
        {TableLookOption::HeaderRow, R"(w:val="0480" w:firstRow="0" w:lastRow="0" w:firstColumn="1" w:lastColumn="0" w:noHBand="0" w:noVBand="1")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.option));
        // A new editor for each case keeps the flips from adding up, and lets the undo stack be
        // checked for exactly one entry.
        Editor editor = test::table_editor(test::table_fixture("regular").table);
        test::target_cells(editor, {2, 2});
        flip_table_look_option(editor, c.option);
        // A default TableLook stands for the missing element, so the flipped option must read as
        // the opposite of its default. The look is read at the caret, which has to be inside the
        // table for the dereference to hold.
        EXPECT_EQ(look_option_on(*table_look_at_caret(editor), c.option), !look_option_on(docx::TableLook{}, c.option));
        const std::string after = test::table_xml(editor);
        // The piece runs from the opening to the closing tag of w:tblPr, so it also checks that
        // w:tblLook follows w:tblW and that nothing else was added.
        EXPECT_TRUE(after.contains("<w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblLook " + std::string(c.look) + "/></w:tblPr>"))
            << after;
        EXPECT_EQ(editor.undo_stack().size(), 1U);
    }
    // With the caret in a plain paragraph there is no table to change: the command leaves no undo
    // entry and shows no message.
    Editor outside = test::editor_of(test::para("text"));
    outside.select_exactly(Selection{test::body_place(0, 0), test::body_place(0, 0)});
    flip_table_look_option(outside, TableLookOption::HeaderRow);
    EXPECT_TRUE(outside.undo_stack().empty());
    EXPECT_FALSE(outside.status_message());
}

// The first cell has both margins and a vertical alignment because the schema fixes the order of
// the children of w:tcPr: the direction must land between those two, not at the end.
TEST(CellTextDirection, WrittenOnTheCellsAndCycledByTheCommand) {
    const std::string table = test::grid_table(
        2, test::row(test::tc(R"(<w:tcMar><w:top w:w="0" w:type="dxa"/></w:tcMar><w:vAlign w:val="center"/>)", "a") +
                     test::tc("", "b")) +
               test::row(test::tc("", "c") + test::tc("", "d")));
    Editor editor = test::table_editor(table);
    // The selection runs from the first cell to the last of the two by two table, so all four
    // cells get the direction, including the second cell that the later steps target.
    test::target_cells(editor, {0, 0}, docx::CellPos{1, 1});
    set_cell_text_direction(editor, "tbRl");
    std::string after = test::table_xml(editor);
    EXPECT_TRUE(after.contains(R"(</w:tcMar><w:textDirection w:val="tbRl"/><w:vAlign w:val="center"/>)")) << after;
    EXPECT_TRUE(after.contains(R"(<w:tc><w:tcPr><w:textDirection w:val="tbRl"/></w:tcPr>)")) << after;

    // Direction names are matched exactly: a longer name or one with other capitals is refused
    // with the message.
    for (const std::string_view refused : {"tbRlV", "TbRl", ""}) {
        test::target_cells(editor, {0, 1});
        set_cell_text_direction(editor, refused);
        EXPECT_EQ(editor.status_message(), "Choose left to right, bottom to top or top to bottom.");
    }
    // The ribbon's button cycles down, up, across.
    test::target_cells(editor, {0, 1});
    // The cell still holds tbRl from the selection above, so the first step gives btLr. Across is
    // shown by the absence of the element, and the third step returns to tbRl.
    for (const std::string_view expected : {R"(w:textDirection w:val="btLr")", "", R"(w:textDirection w:val="tbRl")"}) {
        editor.clear_status();
        cycle_cell_text_direction(editor);
        const std::string xml = test::table_xml(editor);
        const auto grid = docx::TableGrid::parse(xml);
        ASSERT_TRUE(grid);
        // This is the cell targeted as {0, 1}. Its properties are cut out by their offsets in the
        // grid's source, so a direction on one of the other cells cannot satisfy the check.
        const docx::GridCell& cell = grid->rows[0].cells[1];
        const std::string_view tcpr = cell.tcpr ? grid->source.substr(cell.tcpr->start, cell.tcpr->end - cell.tcpr->start) : "";
        // Every string contains the empty one, so the across step needs a check of its own for the
        // missing element.
        if (expected.empty()) EXPECT_FALSE(tcpr.contains("w:textDirection")) << tcpr;
        else EXPECT_TRUE(tcpr.contains(expected)) << tcpr;
    }
    // Across on cells that run across already changes nothing.
    Editor plain = test::table_editor(test::table_fixture("regular").table);
    test::target_cells(plain, {1, 1});
    set_cell_text_direction(plain, "lrTb");
    EXPECT_TRUE(plain.undo_stack().empty());
}

}  // namespace
}  // namespace voru
