/*
 * Checks body layout from end to end: small documents are assembled from markup strings, laid out
 * with layout_body, and the resulting blocks are compared with positions worked out by hand. The
 * cases cover spacing, break extents, boxes, content controls, tables, sections, footnote
 * references and list markers. Others watch the session's line memo, whose count of built
 * paragraphs shows what was laid out anew and what was reused. Tests on the fixture share one
 * session between their layouts, so the order of layouts, edits and zoom changes within a test
 * matters.
 */
#include "voru/layout/body/body_layout.hpp"

#include "docx/sections/sections.hpp"
#include "voru/layout/tests/body_layout_support.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>

namespace voru {
namespace {

using test::document_of;

// Expected distances are written in points and turned into pixels with this. The tests that change
// the zoom do not use it, since they compare widths or counts instead.
constexpr float kScale = kPxPerPoint;

// Both arguments go into the markup unescaped: the text must hold no XML special characters, and
// ppr is a run of ready-made property elements. The preserved space keeps a trailing blank in the
// text.
std::string paragraph(const std::string& text, const std::string& ppr = "") {
    return "<w:p><w:pPr>" + ppr + "</w:pPr><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

// The argument is the content of w:compat; an empty string gives a settings part with no flags
// set.
std::string settings_with(const std::string& compat) {
    return "<w:settings " + std::string(test::kMainNamespaces) + "><w:compat>" + compat + "</w:compat></w:settings>";
}

std::string long_text() {
    std::string text;
    // Gives 60 times 21 characters, 1260 in all, which takes several lines in the columns used by
    // these tests.
    for (int i = 0; i < 60; ++i) text += "words enough to wrap ";
    return text;
}

// A numbering part whose list 1 numbers "1.", "2.", ... hanging 18 pt before a 36 pt indent.
std::string decimal_numbering() {
    return "<w:numbering " + std::string(test::kMainNamespaces) +
           "><w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
           "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/>"
           "</w:pPr></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num></w:numbering>";
}

// GoogleTest builds a new fixture for each test, so memo and zoom changes do not carry over from
// one test to another.
class BodyLayoutTest : public test::LayoutTest {
protected:
    // Layouts made in one test go through the same session, and so through the same line memo. The
    // result is returned by value and can be held while later layouts are made.
    DocLayout layout_of(const docx::Document& document) { return *layout_body(session, document, {}).layout; }
};

// The gap between the text of the first paragraph and the text of the second.
float text_gap(const DocLayout& layout) {
    const BlockLayout& first = layout.blocks.at(0);
    // The first paragraph's bottom is taken from its lines alone, so the result is pure spacing,
    // whichever of the two blocks that space is counted in.
    return layout.blocks.at(1).content_top - (first.content_top + first.lines.height);
}

// Covers how the space after one paragraph meets the space before the next, with both gap and
// block positions checked in every case.
TEST_F(BodyLayoutTest, VerticalRhythm) {
    // Spacing is written in twentieths of a point: 120 is 6 pt before, 240 is 12 pt after.
    const std::string after12 = "<w:spacing w:before=\"120\" w:after=\"240\"/>";
    const std::string context = "<w:contextualSpacing/>" + after12;
    struct Case {
        const char* name;
        std::string first_ppr;
        std::string second_ppr;
        std::string compat;
        float gap_points;
    };
    // With 12 pt after and 6 pt before, the larger gives 12 and the sum gives 18. Contextual
    // spacing drops both between paragraphs of one style, hence 0, but not when the second names
    // another style. A flag present with the value 0 counts as off, so the last case is back at
    // 12.
    const Case cases[] = {
        {"the larger spacing wins", after12, after12, "", 12},
        {"with the compatibility flag they add", after12, after12, "<w:doNotUseHTMLParagraphAutoSpacing/>", 18},
        {"contextual spacing within one style", context, context, "", 0},
        {"contextual spacing across styles", context, "<w:pStyle w:val=\"Other\"/>" + context, "", 12},
        {"the flag off by value", after12, after12, "<w:doNotUseHTMLParagraphAutoSpacing w:val=\"0\"/>", 12},
    };
    for (const Case& c : cases) {
        const auto document = document_of(paragraph("one", c.first_ppr) + paragraph("two", c.second_ppr),
                                          {{"settings.xml", "settings", settings_with(c.compat)}});
        const DocLayout layout = layout_of(document);
        EXPECT_FLOAT_EQ(text_gap(layout), c.gap_points * kScale) << c.name;
        // A first paragraph keeps its space before, contextual or not.
        EXPECT_FLOAT_EQ(layout.blocks[0].space_before, 6 * kScale) << c.name;
        // Blocks follow one another without a hole or an overlap, so whatever gap there is lies
        // inside the blocks' own heights.
        EXPECT_FLOAT_EQ(layout.blocks[1].block_top, layout.blocks[0].block_top + layout.blocks[0].block_height)
            << c.name;
    }
}

// A body paragraph and the paragraphs of a table's cells keep their lines' positions alone
// and shape their glyphs again when they are read, from what they were laid out with, even
// after the view has changed.
TEST_F(BodyLayoutTest, BodyAndCellLinesShapeTheirGlyphsWhenRead) {
    const auto document = document_of(
        paragraph("A body paragraph long enough to take more than one line when it is laid out in the column.") +
        "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr><w:tc>" + paragraph("cell") +
        "</w:tc></w:tr></w:tbl>");
    const DocLayout first = layout_of(document);
    ASSERT_EQ(first.blocks.size(), 2U);
    // This reference and cell_line point into the first layout, which therefore has to stay alive
    // and unchanged through the zoomed layout below.
    const LineList& lines = first.blocks[0].lines.lines;
    ASSERT_FALSE(lines.empty());
    ASSERT_TRUE(first.blocks[1].table());
    const LineLayout& cell_line = first.blocks[1].table()->cells.at(0).paragraphs.at(0).lines.lines.at(0);
    EXPECT_TRUE(cell_line.galley_remade());
    EXPECT_EQ(test::galley_text(cell_line.galley()), U"cell");
    // Recorded before the zoom changes, to be compared with a later read of the same line.
    const float cell_width = cell_line.galley()->size().width;

    std::u32string text;
    std::vector<float> widths;
    for (const LineLayout& line : lines) {
        EXPECT_TRUE(line.galley_remade());
        text += test::galley_text(line.galley());
        widths.push_back(line.galley()->size().width);
        // The glyph count ties the shaped galley to the line's character range: this text gives
        // one glyph for each character.
        EXPECT_EQ(line.galley()->glyphs().size(), line.end - line.start);
    }
    EXPECT_EQ(text.substr(0, 6), U"A body");
    // Recently read galleys are dropped so that the reads at the end have to shape the glyphs
    // again and cannot be answered from a kept copy.
    forget_recent_line_galleys();

    // The session now differs from the one the first layout was made with; its lines must go on
    // using their old scale.
    session.view.zoom = 2;
    const DocLayout zoomed = layout_of(document);
    EXPECT_GT(zoomed.blocks[0].lines.lines[0].galley()->size().width, widths[0]);
    // The old lines give their old widths although the session is zoomed, while the new layout's
    // first line is wider.
    for (std::size_t l = 0; l < lines.size(); ++l) EXPECT_EQ(lines[l].galley()->size().width, widths[l]) << l;
    EXPECT_EQ(cell_line.galley()->size().width, cell_width);
}

TEST_F(BodyLayoutTest, ExtentsFollowTheLinesAndKeepLinesKeepsThemTogether) {
    // Two long paragraphs and two of one line, with keepLines on one of each pair, so that length
    // and the property are tested apart.
    const auto document = document_of(paragraph(long_text()) + paragraph(long_text(), "<w:keepLines/>") +
                                      paragraph("one line", "<w:keepLines/>") + paragraph("one line"));
    const DocLayout layout = layout_of(document);
    for (std::size_t i = 0; i < 2; ++i) {
        const BlockLayout& block = layout.blocks[i];
        ASSERT_GE(block.lines.lines.size(), 2U);
        // A paragraph of several lines offers one extent per line, with or without keepLines.
        ASSERT_EQ(break_extent_count(block), block.lines.lines.size());
        for (std::size_t l = 0; l < block.lines.lines.size(); ++l) {
            const LineLayout& line = block.lines.lines[l];
            // Extents are measured from origin_y and line positions from content_top, so both are
            // brought to the same base before comparing. An extent ends at the line's text height.
            EXPECT_FLOAT_EQ(block.origin_y + break_extent(block, l).first, block.content_top + line.y);
            EXPECT_FLOAT_EQ(block.origin_y + break_extent(block, l).second,
                            block.content_top + line.y + line.text_height);
        }
        EXPECT_FLOAT_EQ(block.content_bottom, block.origin_y + break_extent(block, block.lines.lines.size() - 1).second);
        // keepLines leaves the extents in place and is reported by this flag alone, so a reader of
        // the extents has to look at it too.
        EXPECT_EQ(block.keep_together, i == 1);
    }
    // A single line offers no place to break inside it, so the list is empty rather than holding
    // one entry.
    EXPECT_EQ(break_extent_count(layout.blocks[2]), 0U);
    EXPECT_TRUE(layout.blocks[2].keep_together);
    EXPECT_EQ(break_extent_count(layout.blocks[3]), 0U);
}

TEST_F(BodyLayoutTest, BlocksKeptAsWrittenShowALabelInABox) {
    // The w:customXml element wraps a paragraph, yet it counts as one block and shows a label in
    // place of what it holds.
    const auto document = document_of(paragraph("before") + "<w:customXml w:element=\"note\">" + paragraph("inside") +
                                      "</w:customXml>" + paragraph("after"));
    const DocLayout layout = layout_of(document);
    ASSERT_EQ(layout.blocks.size(), 3U);
    const BlockLayout& box = layout.blocks[1];
    ASSERT_TRUE(box.label());
    EXPECT_EQ(*box.label(), kKeptAsWrittenLabel);
    // Of the 38 px added to the label's lines, 26 lie above its origin, as checked below, which
    // leaves 12 under the lines.
    EXPECT_FLOAT_EQ(box.block_height, box.lines.height + 38);
    EXPECT_FLOAT_EQ(box.origin_x, 8);
    EXPECT_FLOAT_EQ(box.origin_y, box.block_top + 26);
    // The box has no inner break places, so it moves to another page as a whole.
    EXPECT_EQ(break_extent_count(box), 0U);
    // The paragraph after the box does not collapse its spacing with the box.
    EXPECT_FLOAT_EQ(layout.blocks[2].block_top, box.block_top + box.block_height);
}

// A content control around paragraphs and tables (a table of contents, a cover page)
// shows what it holds: one row per block, each a place where pages may break.
TEST_F(BodyLayoutTest, ContentControlsLayTheirBlocksOutDownTheColumn) {
    const std::string cell = "<w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc>";
    // Zero before and 12 pt after, so the distance between the first two rows can come only from
    // the first paragraph's space after.
    const std::string spaced = "<w:spacing w:before=\"0\" w:after=\"240\"/>";
    // The outer control holds five children: two paragraphs, a bookmark, a table and a nested
    // control. The table and the nested control are there to show that such blocks get a row of
    // their own.
    const auto document = document_of(
        paragraph("before") + "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/>" +
        "</w:docPartObj></w:sdtPr><w:sdtContent>" + paragraph("Contents", spaced) +
        paragraph("Introduction", "<w:ind w:left=\"720\"/>" + spaced) + "<w:bookmarkStart w:id=\"1\" w:name=\"b\"/>" +
        "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr>" + cell + "</w:tr></w:tbl>" +
        "<w:sdt><w:sdtContent>" + paragraph("nested") + "</w:sdtContent></w:sdt></w:sdtContent></w:sdt>" +
        paragraph("after"));
    const DocLayout layout = layout_of(document);
    ASSERT_EQ(layout.blocks.size(), 3U);
    const BlockLayout& control = layout.blocks[1];
    EXPECT_FALSE(control.label());
    EXPECT_FALSE(control.table());  // not a table of the document: no caret goes inside
    ASSERT_TRUE(control.content_control());
    // A control reuses the table layout type, with one cell for each row, so cell and row numbers
    // agree in the checks below.
    const TableLayout& rows = *control.content_control();
    // The bookmark shows nothing and takes no row.
    ASSERT_EQ(rows.cells.size(), 4U);
    ASSERT_EQ(rows.cells[0].paragraphs.size(), 1U);
    ASSERT_EQ(rows.cells[1].paragraphs.size(), 1U);
    EXPECT_EQ(test::galley_text(rows.cells[0].paragraphs[0].lines.lines.at(0).galley()), U"Contents");
    EXPECT_EQ(test::galley_text(rows.cells[1].paragraphs[0].lines.lines.at(0).galley()), U"Introduction");
    // The indent of 720 twentieths is 36 pt and moves the paragraph within its cell.
    EXPECT_FLOAT_EQ(rows.cells[1].paragraphs[0].x, 36 * kScale);
    // 12 pt after the first paragraph, none before the second.
    EXPECT_FLOAT_EQ(rows.cells[1].paragraphs[0].y,
                    rows.cells[0].paragraphs[0].y + rows.cells[0].paragraphs[0].lines.height + 12 * kScale);
    // A table and a nested control are both held as a table inside their row's cell, not as
    // paragraphs.
    ASSERT_EQ(rows.cells[2].tables.size(), 1U);
    ASSERT_EQ(rows.cells[3].tables.size(), 1U);
    const TableLayout& nested = *rows.cells[3].tables[0].layout;
    ASSERT_EQ(nested.cells.size(), 1U);
    EXPECT_EQ(test::galley_text(nested.cells[0].paragraphs.at(0).lines.lines.at(0).galley()), U"nested");

    ASSERT_TRUE(control.line_extents());
    ASSERT_EQ(control.line_extents()->size(), 4U);
    for (std::size_t r = 0; r < 4; ++r) {
        // The block's extents count from origin_y and the rows' from block_top; pagination reads
        // the former, so both must name the same place on the page.
        EXPECT_FLOAT_EQ(control.origin_y + (*control.line_extents())[r].first,
                        control.block_top + rows.row_extents[r].first);
        // Each cell fills its row exactly, from the top of the row's extent to the bottom.
        EXPECT_FLOAT_EQ(rows.cells[r].rect.y0, rows.row_extents[r].first);
        EXPECT_FLOAT_EQ(rows.cells[r].rect.y1, rows.row_extents[r].second);
    }
    // The next block starts right under the last row, with nothing added to the height of the
    // rows.
    EXPECT_FLOAT_EQ(layout.blocks[2].block_top, control.block_top + rows.height);
}

TEST_F(BodyLayoutTest, SectionBreaksStartPagesUnlessContinuous) {
    const auto section_end = [](const std::string& type) {
        return "<w:sectPr><w:type w:val=\"" + type + "\"/></w:sectPr>";
    };
    // The break type of a section is written in the w:sectPr that ends it.
    for (const auto& [type, starts_page] : std::vector<std::pair<std::string, bool>>{
             {"continuous", false}, {"nextPage", true}, {"nextColumn", true}, {"evenPage", true}, {"oddPage", true}}) {
        // The first paragraph's w:sectPr ends section 0. The one after the last paragraph ends
        // section 1, so the type under test decides how "second" begins and has no effect on
        // "first section".
        const auto document = document_of(paragraph("first section", "<w:sectPr/>") + paragraph("second") +
                                          paragraph("third") + section_end(type));
        const DocLayout layout = layout_of(document);
        ASSERT_EQ(layout.blocks.size(), 3U);
        EXPECT_FALSE(layout.blocks[0].break_before) << type;
        // Only the first block of the new section carries the break. A next-column break counts as
        // a page start too.
        EXPECT_EQ(layout.blocks[1].break_before, starts_page) << type;
        // A continuous section still gets its own number, even though no page starts with it.
        EXPECT_EQ(layout.blocks[1].section, 1U) << type;
        EXPECT_FALSE(layout.blocks[2].break_before) << type;
    }
    // The paragraph property sets the same flag with no section change involved.
    const DocLayout broken = layout_of(document_of(paragraph("a") + paragraph("b", "<w:pageBreakBefore/>")));
    EXPECT_TRUE(broken.blocks[1].break_before);
}

// Needs no session: the width follows from the page setup alone, so this is a plain test without
// the fixture.
TEST(SectionColumnWidth, SharesTheTextWidthLessTheSpacesAndKeepsAtLeast36Points) {
    struct Case {
        float width;
        std::uint32_t columns;
        float space;
        float expected;
    };
    // Text widths are the page width less 72 pt margins on both sides.
    for (const Case& c : std::vector<Case>{{612, 1, 36, 468},
                                           {612, 0, 36, 468},
                                           {612, 2, 36, 216},
                                           {244, 5, 36, 36},  // past the right margin
                                           {612, 2, 400, 36},  // the space is not cut down
                                           {100, 1, 36, 36}}) {
        docx::PageSetup setup;
        setup.width = c.width;
        setup.columns = c.columns;
        setup.column_space = c.space;
        EXPECT_FLOAT_EQ(section_column_width(setup), c.expected) << c.width << " " << c.columns << " " << c.space;
    }
}

TEST_F(BodyLayoutTest, FootnoteReferencesNameTheLineThatHoldsThem) {
    // The sign is part of the test: "+7" has to read as the number 7.
    const std::string reference = "<w:r><w:footnoteReference w:id=\"+7\"/></w:r>";
    // Both references come after all 1260 characters of text. The second has an id that is not a
    // number and has to be left out without disturbing the first.
    const auto document = document_of("<w:p><w:r><w:t xml:space=\"preserve\">" + long_text() + "</w:t></w:r>" +
                                      reference + "<w:r><w:footnoteReference w:id=\"x\"/></w:r></w:p>");
    const DocLayout layout = layout_of(document);
    const BlockLayout& block = layout.blocks.at(0);
    ASSERT_EQ(block.footnote_references().size(), 1U);
    EXPECT_EQ(block.footnote_references()[0].id, 7);
    // The reference starts at the end of the text, past the characters of the long run, and still
    // has to be given to the last line.
    EXPECT_EQ(block.footnote_references()[0].line, block.lines.lines.size() - 1);
}

TEST_F(BodyLayoutTest, ListMarkerHangsBeforeTheIndentAndSitsOnTheFirstLineAfterABreak) {
    const std::string numbering = decimal_numbering();
    // The page break comes before any text, so the first line ends with it and the words stand on
    // the second.
    const std::string item =
        "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>"
        "<w:r><w:br w:type=\"page\"/><w:t>after the break</w:t></w:r></w:p>";
    const auto document = document_of(item, {{"numbering.xml", "numbering", numbering}});
    const DocLayout layout = layout_of(document);
    const BlockLayout& block = layout.blocks.at(0);
    ASSERT_TRUE(block.marker());
    EXPECT_EQ(test::galley_text(block.marker()), U"1.");
    EXPECT_FLOAT_EQ(block.origin_x, 36 * kScale);
    // The marker's position is relative to the block's origin: 18 pt back from the 36 pt indent
    // puts it 18 pt into the column.
    EXPECT_FLOAT_EQ(block.marker_x(), -18 * kScale);
    ASSERT_GE(block.lines.lines.size(), 2U);
    const LineLayout& second = block.lines.lines[1];
    EXPECT_FLOAT_EQ(block.marker_y() + block.marker()->size().height, second.y + second.galley()->size().height);
}

// A list running through a table counts its cells' paragraphs in document order, and a
// cell's note reference shows its mark and goes to pagination with its row.
TEST_F(BodyLayoutTest, CellsShowListMarkersAndNoteMarksNumberedWithTheBody) {
    const std::string numbering = decimal_numbering();
    const std::string listed = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>";
    const auto reference = [](int id) {
        return "<w:r><w:footnoteReference w:id=\"" + std::to_string(id) + "\"/></w:r>";
    };
    const std::string footnotes = "<w:footnotes " + std::string(test::kMainNamespaces) +
                                  "><w:footnote w:id=\"1\"><w:p/></w:footnote><w:footnote w:id=\"2\"><w:p/></w:footnote>"
                                  "<w:footnote w:id=\"3\"><w:p/></w:footnote></w:footnotes>";
    // The first row has neither list item nor reference, so the numbers checked later cannot come
    // out right by mistaking the first row for the second.
    const std::string table = "<w:tbl><w:tr><w:tc>" + paragraph("row one") + "</w:tc></w:tr><w:tr><w:tc>" +
                              paragraph("item two", listed) + "<w:p><w:r><w:t>cell</w:t></w:r>" + reference(2) +
                              "</w:p></w:tc></w:tr></w:tbl>";
    // The list and the references both run body, cell, body: items one, two and three, with
    // references 1, 2 and 3 beside them.
    const auto document = document_of(
        "<w:p><w:pPr>" + listed + "</w:pPr><w:r><w:t>item one</w:t></w:r>" + reference(1) + "</w:p>" + table +
            "<w:p><w:pPr>" + listed + "</w:pPr><w:r><w:t>item three</w:t></w:r>" + reference(3) + "</w:p>",
        {{"numbering.xml", "numbering", numbering}, {"footnotes.xml", "footnotes", footnotes}});
    const DocLayout layout = layout_of(document);
    ASSERT_EQ(layout.blocks.size(), 3U);
    EXPECT_EQ(test::galley_text(layout.blocks[0].marker()), U"1.");
    // This is "3." only if the cell's item was counted, and counted before this paragraph.
    EXPECT_EQ(test::galley_text(layout.blocks[2].marker()), U"3.");
    const BlockLayout& block = layout.blocks[1];
    ASSERT_TRUE(block.table());
    // Each row has one cell, so index 1 is the cell of the second row.
    const CellLayout& cell = block.table()->cells.at(1);
    ASSERT_EQ(cell.paragraphs.size(), 2U);
    ASSERT_TRUE(cell.paragraphs[0].marker);
    EXPECT_EQ(test::galley_text(cell.paragraphs[0].marker->galley), U"2.");
    EXPECT_LT(cell.paragraphs[0].marker->x, 0.0F);  // hanging before the text
    EXPECT_FALSE(cell.paragraphs[1].marker);
    ASSERT_EQ(block.footnote_references().size(), 1U);
    EXPECT_EQ(block.footnote_references()[0].id, 2);
    // For a table, the line of a held reference is the row's number, counted from 0.
    EXPECT_EQ(block.footnote_references()[0].line, 1U);
}

// Tables take part in the vertical flow like paragraphs, but offer their rows as break places.
TEST_F(BodyLayoutTest, TablesAreLaidOutInTheColumnWithRowExtents) {
    const std::string cell = "<w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc>";
    const auto document = document_of(paragraph("above", "<w:spacing w:after=\"240\"/>") + "<w:tbl><w:tr>" + cell +
                                      cell + "</w:tr><w:tr>" + cell + cell + "</w:tr></w:tbl>" + paragraph("below"));
    const DocLayout layout = layout_of(document);
    const BlockLayout& table = layout.blocks.at(1);
    ASSERT_TRUE(table.table());
    // The table adds no space of its own and its content starts at its top. The 12 pt asked for
    // after the paragraph above can therefore lie only in that paragraph's height.
    EXPECT_FLOAT_EQ(table.block_top, layout.blocks[0].block_top + layout.blocks[0].block_height);
    EXPECT_FLOAT_EQ(table.content_top, table.block_top);
    EXPECT_FLOAT_EQ(table.space_before, 0);
    ASSERT_TRUE(table.line_extents());
    // Four cells in two rows give two extents: one for each row, not for each cell.
    ASSERT_EQ(table.line_extents()->size(), 2U);
    EXPECT_FLOAT_EQ(table.origin_y + table.line_extents()->front().first,
                    table.block_top + table.table()->row_extents.front().first);
    EXPECT_FLOAT_EQ(layout.blocks[2].block_top, table.block_top + table.table()->height);
}

// The memo's count of built paragraphs is followed through a repeat, an edit, a split and a zoom.
// From the starting count it grows by 0, then 1, then 2, then 4, which gives the totals of 1, 3
// and 7 tested below.
TEST_F(BodyLayoutTest, UnchangedBlocksComeFromTheMemo) {
    auto document = document_of(paragraph(long_text()) + paragraph("second") + paragraph("third"));
    const DocLayout first = layout_of(document);
    ASSERT_TRUE(session.line_memo);
    const std::uint64_t built = session.line_memo->built();
    const DocLayout again = layout_of(document);
    EXPECT_EQ(session.line_memo->built(), built);
    test::expect_same_layout(first, again);

    ASSERT_TRUE(document.body.insert_text(1, 0, "typed "));
    const DocLayout typed = layout_of(document);
    // Only the edited paragraph is built; its neighbours are found in the memo.
    EXPECT_EQ(session.line_memo->built(), built + 1);
    EXPECT_EQ(test::galley_text(typed.blocks[1].lines.lines[0].galley()).substr(0, 6), U"typed ");
    // The kept blocks hold the very lines of the first layout, not copies.
    EXPECT_TRUE(typed.blocks[0].lines.lines.shares(first.blocks[0].lines.lines));
    // Sharing is checked on both sides of the edit, so a layout that rebuilt everything after the
    // changed block would fail.
    EXPECT_TRUE(typed.blocks[2].lines.lines.shares(first.blocks[2].lines.lines));
    EXPECT_FALSE(typed.blocks[1].lines.lines.shares(first.blocks[1].lines.lines));

    // An Enter moves the blocks after it down one place; they are still found.
    ASSERT_TRUE(document.body.split_paragraph(0, 5));
    const DocLayout split = layout_of(document);
    // The split turns one paragraph into two, and both halves are new to the memo, which adds 2 to
    // the earlier 1.
    EXPECT_EQ(session.line_memo->built(), built + 3);
    // Old block 2 now stands at index 3 and still shares its lines, so the memo cannot be keyed by
    // position alone.
    EXPECT_TRUE(split.blocks[3].lines.lines.shares(first.blocks[2].lines.lines));
    EXPECT_TRUE(split.blocks[2].lines.lines.shares(typed.blocks[1].lines.lines));

    // A change of zoom lays every block out again.
    session.view.zoom = 2;
    (void)layout_of(document);
    // After the split there are four paragraphs, and each is built anew for the new zoom: 3 and 4
    // make 7.
    EXPECT_EQ(session.line_memo->built(), built + 7);
}


// A kept paragraph whose block did not change is built again when anything else its
// lines were made from did (its width, the marks of its note references), and only
// then; the galleys read afterwards show what changed.
TEST_F(BodyLayoutTest, KeptLinesAreBuiltAgainWhenTheirWidthOrNoteMarksChange) {
    const auto with_reference = [](int id) {
        return "<w:p><w:r><w:t xml:space=\"preserve\">noted </w:t></w:r><w:r><w:footnoteReference w:id=\"" +
               std::to_string(id) + "\"/></w:r></w:p>";
    };
    // Page widths are in twentieths of a point: 12240 is 612 pt and leaves 468 pt between the
    // margins, 10000 is 500 pt and leaves 356.
    const auto sect_pr = [](const std::string& width, const std::string& marks) {
        return "<w:sectPr><w:footnotePr><w:numFmt w:val=\"" + marks + "\"/></w:footnotePr><w:pgSz w:w=\"" + width +
               "\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\"/>"
               "</w:sectPr>";
    };
    struct Case {
        const char* edit;
        std::string width;
        std::string marks;
        std::uint64_t built;  // paragraphs built again
        std::u32string second_mark;
    };
    // Two of the four paragraphs hold references, so new marks rebuild 2. A new width rebuilds all
    // 4, and both changes together also give 4, because a paragraph is built once however many
    // reasons it has. The first case writes the same properties back and must rebuild none.
    const std::vector<Case> cases{
        {"nothing", "12240", "decimal", 0, U"2"},
        {"marks in lower roman", "12240", "lowerRoman", 2, U"ii"},
        {"a narrower page", "10000", "decimal", 4, U"2"},
        {"both", "10000", "upperRoman", 4, U"II"},
    };
    for (const Case& c : cases) {
        // A session for each case starts with an empty memo, so no case can profit from lines
        // built by the one before.
        LayoutSession fresh{text};
        auto document = document_of(with_reference(1) + paragraph(long_text()) + with_reference(2) + paragraph("plain") +
                                    sect_pr("12240", "decimal"));
        (void)*layout_body(fresh, document, {}).layout;
        // The counter only grows, so the figure after the first layout is kept and subtracted
        // later.
        const std::uint64_t built = fresh.line_memo->built();
        ASSERT_TRUE(docx::set_section_props(document.body, 0, sect_pr(c.width, c.marks))) << c.edit;
        const DocLayout layout = *layout_body(fresh, document, {}).layout;
        EXPECT_EQ(fresh.line_memo->built() - built, c.built) << c.edit;
        const LineList& lines = layout.blocks.at(2).lines.lines;
        // The mark stands at the end of the third block's text. Reading it from the galley shows
        // that the kept lines were not merely counted as rebuilt but carry the new numbering.
        EXPECT_TRUE(test::galley_text(lines.back().galley()).ends_with(c.second_mark)) << c.edit;
        // Laid out once more, every block comes from the memo as it was left.
        const std::uint64_t after = fresh.line_memo->built();
        // A further layout must match in content and add nothing to the count, so rebuilt
        // paragraphs are stored again in the memo.
        test::expect_same_layout(layout, *layout_body(fresh, document, {}).layout);
        EXPECT_EQ(fresh.line_memo->built(), after) << c.edit;
    }
}


// The lines of paragraphs beside a float are built around it once; laid out again, they
// come from the memo, around the same float.
TEST_F(BodyLayoutTest, LinesBesideAFloatComeFromTheMemoWhenNothingChanged) {
    // The extent of 952500 EMU is 75 pt, at 12700 EMU to the point. That is taller than the single
    // line of its own paragraph, so the float reaches down beside the next one.
    const std::string anchored =
        "<w:p><w:r><w:drawing><wp:anchor><wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset>"
        "</wp:positionV><wp:extent cx=\"952500\" cy=\"952500\"/><wp:wrapSquare/><a:graphic><a:graphicData><pic:pic/>"
        "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r><w:r><w:t>text</w:t></w:r></w:p>";
    const auto document = document_of(anchored + paragraph(long_text()) + paragraph("after"));
    const DocLayout first = layout_of(document);
    // The float belongs to the block that anchors it, although it also pushes the lines of the
    // block below.
    ASSERT_EQ(first.blocks.at(0).floats().size(), 1U);
    EXPECT_GT(first.blocks.at(1).lines.lines.front().x, 0.0F);  // clear of the float
    const std::uint64_t built = session.line_memo->built();
    const DocLayout again = layout_of(document);
    // Lines that depend on a float outside their own paragraph are reused as well, as long as that
    // float has not changed.
    EXPECT_EQ(session.line_memo->built(), built);
    test::expect_same_layout(first, again);
}

}  // namespace
}  // namespace voru
