/*
 * Lays out tables parsed from short XML strings, and those of a test document, and checks the
 * geometry, borders, shading and sharing that come out. Most tests go through the fixture's
 * layout(), which uses one session and stylesheet; the others call layout_table themselves to pass
 * note labels, list markers or a line basis. The later tests lay the same table out twice and
 * compare, once with and once without galleys kept, or with and without empty runs, so both
 * layouts must be walked in the same order.
 */
#include "voru/layout/tables/table_layout.hpp"

#include "docx/document/document.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/layout/tests/body_layout_support.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace voru {
namespace {

constexpr float kScale = kPxPerPoint;  // px per point at zoom 1

// There are 20 twips to a point, so 3000 twips are 150 pt, which is 200 px at zoom 1.
float px(float twips) { return twips / 20.0F * kScale; }

// Without xml:space="preserve" the space that ends some of the texts could be dropped, and
// character counts and line breaks would change with it.
std::string para(std::string_view text, std::string_view ppr = "") {
    return "<w:p>" + std::string(ppr) + "<w:r><w:t xml:space=\"preserve\">" + std::string(text) + "</w:t></w:r></w:p>";
}

std::string tc(std::string_view content, std::string_view tc_pr = "") {
    return "<w:tc>" + std::string(tc_pr) + std::string(content) + "</w:tc>";
}

// One w:gridCol per width, in twips. The grid alone decides how wide the cells come out in these
// tests.
std::string grid(std::initializer_list<int> widths) {
    std::string out = "<w:tblGrid>";
    for (const int w : widths) out += "<w:gridCol w:w=\"" + std::to_string(w) + "\"/>";
    return out + "</w:tblGrid>";
}

// The argument is all that lies inside w:tbl: properties, grid and rows, in that order. A failed
// parse is reported here and an empty table is returned, as a function with a result cannot use
// ASSERT.
docx::Table table_of(const std::string& inside) {
    auto table = docx::Table::parse("<w:tbl>" + inside + "</w:tbl>");
    EXPECT_TRUE(table) << inside;
    return table ? *std::move(table) : docx::Table{};
}

// The table's cells must not overlap one another, and each must lie within its rows.
void expect_no_overlaps(const TableLayout& layout) {
    // Each pair of cells is compared once. Two cells overlap only where their common area is more
    // than 0.01 px both ways, so neighbours that share an edge pass, and so do the cells without
    // width that a missing grid gives.
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        const FloatRect& a = layout.cells[i].rect;
        EXPECT_TRUE(std::isfinite(a.x0) && std::isfinite(a.x1) && std::isfinite(a.y0) && std::isfinite(a.y1));
        EXPECT_LE(a.x0, a.x1);
        EXPECT_LE(a.y0, a.y1);
        for (std::size_t j = i + 1; j < layout.cells.size(); ++j) {
            const FloatRect& b = layout.cells[j].rect;
            const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            EXPECT_FALSE(w > 0.01F && h > 0.01F) << "cells " << i << " and " << j << " overlap";
        }
    }
}

// The session and the styles come from the base class, and each test gets a fixture of its own.
class TableLayoutTest : public test::LayoutTest {
protected:
    // Parses and lays out in one step, without numbering or a line basis, so the lines keep their
    // galleys.
    TableLayout layout(const std::string& inside, float available = 600) {
        return layout_table(session, styles, table_of(inside), available);
    }
};

TEST_F(TableLayoutTest, GridSumsSpansAndSkippedColumns) {
    // The column edges lie at 0, 1000, 3000 and 6000 twips. In the first row "b" spans the last
    // two columns; in the second "c" starts at 1000 because one column is skipped.
    const TableLayout out =
        layout(grid({1000, 2000, 3000}) + "<w:tr>" + tc(para("a")) +
               tc(para("b"), "<w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr>") +
               "</w:tr><w:tr><w:trPr><w:gridBefore w:val=\"1\"/></w:trPr>" + tc(para("c")) + tc(para("d")) + "</w:tr>");
    ASSERT_EQ(out.cells.size(), 4U);
    EXPECT_FLOAT_EQ(out.x_offset, 0);
    EXPECT_FLOAT_EQ(out.cells[0].rect.x1, px(1000));
    EXPECT_FLOAT_EQ(out.cells[1].rect.x0, px(1000));
    EXPECT_FLOAT_EQ(out.cells[1].rect.x1, px(1000) + px(5000));
    EXPECT_FLOAT_EQ(out.cells[2].rect.x0, px(1000));  // after the skipped column
    EXPECT_FLOAT_EQ(out.cells[3].rect.x0, px(1000) + px(2000));
    EXPECT_FLOAT_EQ(out.cells[3].rect.x1, px(1000) + px(5000));
    // Text sits inside the default margins of 108 twips.
    EXPECT_FLOAT_EQ(out.cells[0].paragraphs[0].x, px(108));
    ASSERT_EQ(out.row_extents.size(), 2U);
    EXPECT_FLOAT_EQ(out.row_extents[0].first, 0);
    // Rows adjoin without a gap, and the table's height is the bottom of the last one.
    EXPECT_FLOAT_EQ(out.row_extents[1].first, out.row_extents[0].second);
    EXPECT_FLOAT_EQ(out.height, out.row_extents[1].second);
    expect_no_overlaps(out);
}

TEST_F(TableLayoutTest, EmptyTablesAndMissingGrids) {
    // Without a grid there are no columns to add up, so both cells are 0 px wide at x 0; their
    // text is still laid out and has a height.
    const TableLayout no_grid = layout("<w:tr>" + tc(para("a")) + tc(para("b")) + "</w:tr>");
    ASSERT_EQ(no_grid.cells.size(), 2U);
    for (const CellLayout& cell : no_grid.cells) {
        EXPECT_FLOAT_EQ(cell.rect.x0, 0);
        EXPECT_FLOAT_EQ(cell.rect.x1, 0);
        EXPECT_GT(cell.paragraphs[0].lines.height, 0);
    }
    // Absurd spans and skipped columns stay finite and never reach past the grid.
    const TableLayout absurd = layout(
        grid({0, 0}) +
        "<w:tr><w:trPr><w:gridBefore w:val=\"4000000000\"/><w:gridAfter w:val=\"4000000000\"/>"
        "</w:trPr>" +
        tc(para("a"), "<w:tcPr><w:gridSpan w:val=\"4294967295\"/><w:vMerge w:val=\"restart\"/></w:tcPr>") +
        "</w:tr><w:tr><w:trPr><w:trHeight w:val=\"-400\" w:hRule=\"exact\"/></w:trPr>" + tc(para("b")) + "</w:tr>");
    // The skipped columns and the span add up to more than 32 bits hold, so a plain 32-bit sum
    // would wrap. Held to the two columns of the grid, each 0 wide, every edge stays at 0.
    for (const CellLayout& cell : absurd.cells) {
        EXPECT_FLOAT_EQ(cell.rect.x0, 0);
        EXPECT_FLOAT_EQ(cell.rect.x1, 0);
    }
    expect_no_overlaps(absurd);
    EXPECT_TRUE(std::isfinite(absurd.height));
    // The negative exact height of the second row must not take anything off the table: the two
    // rows still add up to 2 px or more.
    EXPECT_GE(absurd.height, 2);
}

TEST_F(TableLayoutTest, WidthAlignmentAndIndent) {
    // Free space is the available width less the table's: centred, 600 - 400 leaves 200 and half
    // of it is 100; to the right it is all 200. The larger of grid and dxa width counts, so 1000
    // twips leave the grid's 200 px, and a "pct" width is passed over: both give 600 - 200 = 400.
    // A table wider than the space starts at 0, not at -50. An indent may be negative, -300 twips
    // being -20 px, but gives way to centring.
    struct Case {
        std::string tbl_pr;
        float available;
        float expected;
    };
    // The grid is 3000 twips (200 px); a dxa width of 6000 twips is 400 px.
    const Case cases[] = {
        {"<w:jc w:val=\"center\"/>", 600, 200},
        {"<w:tblW w:w=\"6000\" w:type=\"dxa\"/><w:jc w:val=\"center\"/>", 600, 100},
        {"<w:tblW w:w=\"6000\" w:type=\"dxa\"/><w:jc w:val=\"right\"/>", 600, 200},
        {"<w:tblW w:w=\"6000\" w:type=\"dxa\"/><w:jc w:val=\"end\"/>", 600, 200},
        {"<w:tblW w:w=\"6000\" w:type=\"dxa\"/><w:jc w:val=\"left\"/>", 600, 0},
        {"<w:tblW w:w=\"6000\" w:type=\"pct\"/><w:jc w:val=\"right\"/>", 600, 400},
        {"<w:tblW w:w=\"1000\" w:type=\"dxa\"/><w:jc w:val=\"right\"/>", 600, 400},
        {"<w:tblW w:w=\"6000\" w:type=\"dxa\"/><w:jc w:val=\"center\"/>", 300, 0},
        {"<w:tblInd w:w=\"-300\" w:type=\"dxa\"/>", 600, -20},
        {"<w:tblInd w:w=\"300\"/><w:jc w:val=\"center\"/>", 600, 200},
    };
    for (const Case& c : cases) {
        const TableLayout out = layout(
            "<w:tblPr>" + c.tbl_pr + "</w:tblPr>" + grid({3000}) + "<w:tr>" + tc(para("a")) + "</w:tr>", c.available);
        EXPECT_NEAR(out.x_offset, c.expected, 0.01F) << c.tbl_pr;
        ASSERT_EQ(out.cells.size(), 1U);
        // The preferred width only moves the table: the cell stays as wide as its grid column, 200
        // px, even where w:tblW says 400.
        EXPECT_NEAR(out.cells[0].rect.x1 - out.cells[0].rect.x0, 200, 0.01F) << c.tbl_pr;
        EXPECT_NEAR(out.cells[0].rect.x0, out.x_offset, 0.01F);
    }
    // A table without rows (built by hand: a file's table always has one).
    docx::Table empty;
    // The model keeps the properties as XML text in `head`, so a table built by hand gives them
    // the same way.
    empty.head = "<w:tblPr><w:jc w:val=\"center\"/></w:tblPr>";
    empty.grid = {3000};
    const TableLayout none = layout_table(session, styles, empty, 600);
    EXPECT_TRUE(none.cells.empty());
    EXPECT_TRUE(none.row_extents.empty());
    EXPECT_FLOAT_EQ(none.height, 0);
    // The offset comes from the grid and the alignment alone, (600 - 200) / 2, and needs no row.
    EXPECT_NEAR(none.x_offset, 200, 0.01F);
}

TEST_F(TableLayoutTest, RowHeightRules) {
    const std::string three_lines = para("one") + para("two") + para("three");
    // Lays out a table of one row and one cell under the given row properties and returns the
    // height of that row.
    const auto row_height = [&](std::string_view tr_pr, const std::string& content) {
        const TableLayout out =
            layout(grid({3000}) + "<w:tr><w:trPr>" + std::string(tr_pr) + "</w:trPr>" + tc(content) + "</w:tr>");
        return out.row_extents.at(0).second - out.row_extents.at(0).first;
    };
    const float natural = row_height("", three_lines);
    // The cases below depend on this: 200 twips must be clearly less than the text needs, or an
    // exact height and a minimum would give the same row.
    EXPECT_GT(natural, px(200) * 2);
    // An exact row keeps its height; the text overflows it.
    EXPECT_FLOAT_EQ(row_height("<w:trHeight w:val=\"200\" w:hRule=\"exact\"/>", three_lines), 10 * kScale);
    // Without w:hRule the height is a minimum, and the text is already taller than 200 twips.
    EXPECT_FLOAT_EQ(row_height("<w:trHeight w:val=\"200\"/>", three_lines), natural);
    // A minimum above the text's height wins: 20000 twips are 1000 pt.
    EXPECT_FLOAT_EQ(row_height("<w:trHeight w:val=\"20000\" w:hRule=\"atLeast\"/>", three_lines), px(20000));
    // An empty cell still has the height of its paragraph mark.
    EXPECT_GT(row_height("", "<w:p/>"), 1);
}

TEST_F(TableLayoutTest, SpacingBetweenParagraphsIsTheLargerOfTheTwo) {
    const TableLayout out = layout(grid({3000}) + "<w:tr>" +
                                   tc(para("a", "<w:pPr><w:spacing w:after=\"240\"/></w:pPr>") +
                                      para("b", "<w:pPr><w:spacing w:before=\"120\"/></w:pPr>")) +
                                   "</w:tr>");
    const auto& paragraphs = out.cells.at(0).paragraphs;
    ASSERT_EQ(paragraphs.size(), 2U);
    // 240 twips after and 120 before are 12 pt and 6 pt. The gap is 12 pt, not their sum of 18,
    // and it lies outside the height of the first paragraph's lines.
    EXPECT_FLOAT_EQ(paragraphs[1].y - paragraphs[0].y, paragraphs[0].lines.height + 12 * kScale);
}

TEST_F(TableLayoutTest, VerticalMergesGrowTheLastCoveredRowAndContinuationsAreCounted) {
    // Twelve lines in the merged cell are far more than its three rows have from their own single
    // lines, so one of the rows must grow.
    std::string tall;
    for (int i = 0; i < 12; ++i) tall += para("line");
    const std::string restart = "<w:tcPr><w:vMerge w:val=\"restart\"/></w:tcPr>";
    const std::string merged = "<w:tcPr><w:vMerge/></w:tcPr>";
    const TableLayout out = layout(grid({2000, 2000, 2000}) + "<w:tr>" + tc(tall, restart) + tc(para("a")) +
                                   tc(para("b")) + "</w:tr><w:tr>" + tc("<w:p/>", merged) + tc(para("c")) +
                                   tc(para("d")) + "</w:tr><w:tr>" + tc("<w:p/>", merged) + tc(para("e")) +
                                   tc(para("f"), "<w:tcPr><w:vAlign w:val=\"bottom\"/></w:tcPr>") + "</w:tr>");
    ASSERT_EQ(out.row_extents.size(), 3U);
    const float row0 = out.row_extents[0].second - out.row_extents[0].first;
    const float row1 = out.row_extents[1].second - out.row_extents[1].first;
    const float row2 = out.row_extents[2].second - out.row_extents[2].first;
    EXPECT_FLOAT_EQ(row0, row1);  // the first two keep the height of their own text
    // The first two rows take up about two of the twelve lines, which leaves about ten for the
    // last, well over five times a row of one line.
    EXPECT_GT(row2, 5 * row0);
    ASSERT_EQ(out.cells.size(), 7U);  // two continuations have no entry
    // The merged cell reaches down through all three rows, though its only entry belongs to the
    // first.
    EXPECT_FLOAT_EQ(out.cells[0].rect.y1, out.height);
    EXPECT_EQ(out.cells[3].row, 1U);
    EXPECT_EQ(out.cells[3].cell, 1U);  // counted after the continuation
    // Bottom-aligned text ends at the row's bottom, above the bottom margin (0 by default).
    const CellLayout& bottom = out.cells[6];
    EXPECT_FLOAT_EQ(bottom.paragraphs[0].y + bottom.paragraphs[0].lines.height, out.height);
    // Its neighbour "e" has no alignment of its own and starts at the top of the same row.
    EXPECT_FLOAT_EQ(out.cells[5].paragraphs[0].y, out.row_extents[2].first);
    expect_no_overlaps(out);
}

TEST_F(TableLayoutTest, PicturesInCells) {
    // 914400 EMU are one inch, 96 px at zoom 1, and the columns of 400 px leave room for it at
    // full size.
    const std::string inch = test::drawing_run(true, 914400, 914400);
    const std::string anchored = test::drawing_run(false, 914400, 914400);
    const TableLayout out = layout(grid({6000, 6000}) + "<w:tr>" + tc("<w:p>" + inch + "</w:p>") +
                                   tc("<w:p>" + anchored + "</w:p>") + "</w:tr>");
    const auto& inline_objects = out.cells.at(0).paragraphs.at(0).lines.inline_objects();
    ASSERT_EQ(inline_objects.size(), 1U);
    EXPECT_FLOAT_EQ(inline_objects[0].rect.x1 - inline_objects[0].rect.x0, 96);
    EXPECT_FLOAT_EQ(inline_objects[0].rect.y1 - inline_objects[0].rect.y0, 96);
    // An anchored picture takes no room in the line, so the paragraph stays lower than the picture
    // is.
    EXPECT_LT(out.cells.at(1).paragraphs.at(0).lines.height, 96);
}

TEST_F(TableLayoutTest, BordersAndShading) {
    const TableLayout out = layout(
        grid({3000}) + "<w:tr>" +
        tc(para("a"),
           "<w:tcPr><w:shd w:fill=\"00FF00\"/><w:tcBorders><w:top w:val=\"double\" w:sz=\"16\" w:color=\"0000FF\"/>"
           "<w:left w:sz=\"0\" w:color=\"auto\"/><w:bottom w:val=\"nil\"/></w:tcBorders></w:tcPr>") +
        "</w:tr>");
    // Border sizes are eighths of a point: 16 gives 2 pt. A size of 0 is raised to a quarter
    // point, and an "auto" colour is black. The left border is drawn although it has no w:val,
    // while "nil" and a side not named at all give no border.
    const CellLook& cell = *out.cells.at(0).look;
    EXPECT_EQ(cell.shading, (platform::Rgba{0, 255, 0, 255}));
    ASSERT_TRUE(cell.top && cell.left);
    EXPECT_FLOAT_EQ(cell.top->width, 2 * kScale);
    EXPECT_EQ(cell.top->colour, (platform::Rgba{0, 0, 255, 255}));
    EXPECT_FLOAT_EQ(cell.left->width, 0.25F * kScale);
    EXPECT_EQ(cell.left->colour, (platform::Rgba{0, 0, 0, 255}));
    EXPECT_FALSE(cell.bottom);
    EXPECT_FALSE(cell.right);
}

// Cells that look alike hold one shared look, and cells that do not never share one:
// the corners, edges and inside of a bordered table, a shaded header row and cells of
// their own shading.
TEST_F(TableLayoutTest, CellsThatLookAlikeShareTheirLook) {
    const std::string borders =
        "<w:tblPr><w:tblBorders><w:top w:val=\"single\" w:sz=\"8\"/><w:left w:val=\"single\" w:sz=\"8\"/>"
        "<w:bottom w:val=\"single\" w:sz=\"8\"/><w:right w:val=\"single\" w:sz=\"8\"/>"
        "<w:insideH w:val=\"single\" w:sz=\"4\"/><w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders></w:tblPr>";
    // The header cells share one fill, so only their borders can tell them apart: in the bordered
    // table left, middle and right differ, in the plain one all three are alike.
    const std::string shaded = "<w:tcPr><w:shd w:fill=\"D9D9D9\"/></w:tcPr>";
    std::string rows = "<w:tr>" + tc(para("h"), shaded) + tc(para("h"), shaded) + tc(para("h"), shaded) + "</w:tr>";
    for (int r = 0; r < 20; ++r) {
        // Rows 0, 5, 10 and 15 use this, with the fills 001000, 001500, 002000 and 002500: four
        // looks that no other cell has. 10 + r always has two digits, which keeps the colour at
        // six.
        const std::string own = "<w:tcPr><w:shd w:fill=\"00" + std::to_string(10 + r) + "00\"/></w:tcPr>";
        rows += "<w:tr>" + tc(para("a")) + tc(para("b"), r % 5 == 0 ? own : "") + tc(para("c")) + "</w:tr>";
    }
    for (const std::string& inside : {borders + grid({1000, 1000, 1000}) + rows, grid({1000, 1000, 1000}) + rows}) {
        const TableLayout out = layout(inside);
        ASSERT_EQ(out.cells.size(), 63U);
        // Counts the different looks: a cell adds one only when no cell before it shares its look.
        std::size_t looks = 0;
        for (std::size_t i = 0; i < out.cells.size(); ++i) {
            const SharedCellLook& a = out.cells[i].look;
            bool seen = false;
            for (std::size_t j = 0; j < i; ++j) {
                const SharedCellLook& b = out.cells[j].look;
                // Holds both ways: equal looks must be one shared object, and a shared object must
                // not stand for looks that differ.
                EXPECT_EQ(a.shares(b), *a == *b) << "cells " << j << " and " << i;
                seen |= a.shares(b);
            }
            if (!seen) ++looks;
        }
        // Bordered: the header's three, the other rows' three and the last row's three,
        // and the four of their own shading. Plain: no look, the header's and the four.
        EXPECT_EQ(looks, inside.starts_with(borders) ? 13U : 6U);
    }
}

// The nested tables of a layout, each with its depth.
void walk_nested(const TableLayout& layout, int depth, const std::function<void(const NestedTable&, int)>& visit) {
    // `depth` is that of `layout` itself, and the tables in its cells are one deeper. Called with
    // 1 for the outermost table, it reports 2 for those directly inside; a table is visited before
    // the ones nested in it.
    for (const CellLayout& cell : layout.cells) {
        for (const NestedTable& nested : cell.tables) {
            visit(nested, depth + 1);
            walk_nested(*nested.layout, depth + 1, visit);
        }
    }
}

TEST_F(TableLayoutTest, NestedTablesAreLaidOutInsideTheirCells) {
    const std::string inner =
        "<w:tbl>" + grid({1000, 1000}) + "<w:tr>" + tc(para("x")) + tc(para("y")) + "</w:tr></w:tbl>";
    const TableLayout out = layout(grid({4000}) + "<w:tr>" + tc(para("before") + inner + para("after")) + "</w:tr>");
    const CellLayout& cell = out.cells.at(0);
    ASSERT_EQ(cell.tables.size(), 1U);
    ASSERT_EQ(cell.paragraphs.size(), 2U);
    const NestedTable& nested = cell.tables[0];
    // The nested table starts at the cell's left margin, 108 twips or 7.2 px, and just below the
    // first paragraph, the default top margin being 0.
    EXPECT_FLOAT_EQ(nested.x, px(108));
    EXPECT_FLOAT_EQ(nested.y, cell.paragraphs[0].lines.height);
    EXPECT_FLOAT_EQ(cell.paragraphs[1].y, nested.y + nested.layout->height);
    ASSERT_EQ(nested.layout->cells.size(), 2U);
    // Cells of a nested table are placed in its own frame, so this x does not include the offset
    // in the outer cell. To compare with the outer cell's edge, nested.x has to be added, as
    // below.
    EXPECT_FLOAT_EQ(nested.layout->cells[1].rect.x0, px(1000));
    EXPECT_LE(nested.x + nested.layout->cells[1].rect.x1, cell.rect.x1);

    // Tables nested as deep as the document model reads them are laid out with finite
    // geometry; deeper ones are shown as their text.
    std::string deep = para("core");
    // Wraps the text in six more tables than the model's depth limit. None has a grid, so the
    // cells have no width, and the geometry must stay finite all the same.
    for (int i = 0; i < docx::kMaxTableDepth + 6; ++i) deep = "<w:tbl><w:tr>" + tc(deep) + "</w:tr></w:tbl>";
    auto deep_table = docx::Table::parse(deep);
    ASSERT_TRUE(deep_table);
    const TableLayout deep_out = layout_table(session, styles, *deep_table, 600);
    int deepest = 0;
    walk_nested(deep_out, 1, [&](const NestedTable& table, int depth) {
        deepest = std::max(deepest, depth);
        EXPECT_TRUE(std::isfinite(table.x) && std::isfinite(table.y) && std::isfinite(table.layout->height));
        EXPECT_GE(table.layout->height, 1);
    });
    // Equality checks both sides of the limit: the deepest table allowed is still laid out as one,
    // and nothing below it is.
    EXPECT_EQ(deepest, docx::kMaxTableDepth);
}

// Every cell paragraph of a layout and of the tables nested in it, in order.
void collect_paragraphs(const TableLayout& layout, std::vector<const CellParagraph*>& out) {
    // A cell's own paragraphs all come before those of its nested tables, even where one follows a
    // table in the text. Two layouts of one table give the same order, so their lists can be
    // paired by index. The pointers lead into the layout, which must outlive them.
    for (const CellLayout& cell : layout.cells) {
        for (const CellParagraph& paragraph : cell.paragraphs) out.push_back(&paragraph);
        for (const NestedTable& nested : cell.tables) collect_paragraphs(*nested.layout, out);
    }
}

// Lays `table` out keeping its cells' galleys and again with its lines' positions alone,
// then moves the session's view and the note labels on, as later layouts do, and checks
// that the galleys the lean lines make when read are those of the first layout: same
// breaks, positions, heights and glyphs. `remade` tells whether the lean lines make them
// again or keep them (a picture has them shaped).
void expect_cell_galleys_made_again(LayoutSession& session, const docx::Styles& styles, const docx::Table& table,
                                    CellNumbering numbering, std::vector<NoteLabel>& footnotes, bool remade,
                                    const std::string& where) {
    // The span points at the caller's vector, so the labels changed further down are the very ones
    // both layouts were given. The vector must not be resized until the lines have been read.
    numbering.footnote_labels = footnotes;
    const TableLayout kept = layout_table(session, styles, table, 300, numbering);
    // The only difference from the first layout is the basis, so any difference in the result
    // comes from making the galleys again.
    const TableLayout lean = layout_table(
        session, styles, table, 300, numbering,
        std::make_shared<const LineBasis>(LineBasis{session.text, session.families, session.view, styles}));
    std::vector<const CellParagraph*> first;
    std::vector<const CellParagraph*> later;
    collect_paragraphs(kept, first);
    collect_paragraphs(lean, later);
    ASSERT_EQ(first.size(), later.size()) << where;
    EXPECT_EQ(lean.row_extents, kept.row_extents) << where;
    EXPECT_EQ(lean.line_cuts, kept.line_cuts) << where;

    // The session and the labels belong to the caller, which uses them for its next table, so both
    // are saved here and put back at the end.
    const ViewFlags view = session.view;
    const std::vector<NoteLabel> labels = footnotes;
    session.view.zoom = 2;
    for (NoteLabel& label : footnotes) label.label = "changed";
    // Has to come after the changes above and before the first galley() call: galleys still held
    // from the layouts would hide what making them again gives under the changed session.
    forget_recent_line_galleys();
    for (std::size_t p = 0; p < first.size(); ++p) {
        const std::string paragraph = where + " paragraph " + std::to_string(p);
        // The comparison is exact, with no tolerance: lines made again have to match the first
        // ones, not merely come close.
        EXPECT_EQ(std::tie(first[p]->x, first[p]->y), std::tie(later[p]->x, later[p]->y)) << paragraph;
        ASSERT_EQ(first[p]->marker.has_value(), later[p]->marker.has_value()) << paragraph;
        if (first[p]->marker)
            EXPECT_EQ(std::tie(first[p]->marker->x, first[p]->marker->y),
                      std::tie(later[p]->marker->x, later[p]->marker->y))
                << paragraph;
        test::expect_same_lines(first[p]->lines, later[p]->lines, paragraph);
        for (std::size_t l = 0; l < first[p]->lines.lines.size(); ++l) {
            const LineLayout& line = later[p]->lines.lines[l];
            // Lines laid out without a basis keep their galleys, so the first layout stays a fixed
            // reference however the session changes.
            EXPECT_FALSE(first[p]->lines.lines[l].galley_remade()) << paragraph;
            EXPECT_EQ(line.galley_remade(), remade) << paragraph;
            const auto a = first[p]->lines.lines[l].galley();
            const auto b = line.galley();
            ASSERT_TRUE(a && b) << paragraph << " line " << l;
            ASSERT_EQ(a->glyphs().size(), b->glyphs().size()) << paragraph << " line " << l;
            for (std::size_t g = 0; g < a->glyphs().size(); ++g) {
                const platform::Glyph& x = a->glyphs()[g];
                const platform::Glyph& y = b->glyphs()[g];
                // Glyphs are compared by character, position, advance, face and glyph id, so a
                // change of font or size shows even where the text is the same.
                EXPECT_EQ(std::tie(x.chr, x.x, x.y, x.advance, x.face, x.glyph_id),
                          std::tie(y.chr, y.x, y.y, y.advance, y.face, y.glyph_id))
                    << paragraph << " line " << l << " glyph " << g;
            }
        }
    }
    session.view = view;
    footnotes = labels;
}

// Cell lines laid out without galleys lie where those with galleys do and make the same
// galleys when read, however the session and the note labels have moved on: under the
// table style's run properties, justified and tabbed, with note marks and list markers,
// in nested tables; lines a picture had shaped keep their galleys.
TEST_F(TableLayoutTest, CellLinesMadeAgainAreTheFirstOnes) {
    const std::string words = "Cells break their lines at spaces and hyphens as the body does. ";
    const std::string styled = "<w:tblPr><w:tblStyle w:val=\"Grid\"/><w:tblLook w:val=\"04A0\"/></w:tblPr>";
    // Note 13 carries the label "2" in the list below. Its mark must still read so after the label
    // has been changed to another text.
    const std::string note =
        "<w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/></w:rPr>"
        "<w:footnoteReference w:id=\"13\"/></w:r>";
    // Joins justified text with a decimal tab at 2000 twips, 100 pt, filled with dots: here glyph
    // positions depend on the width and the tab stops, not on the text alone.
    const std::string justified =
        "<w:pPr><w:jc w:val=\"both\"/><w:tabs><w:tab w:val=\"decimal\" "
        "w:leader=\"dot\" w:pos=\"2000\"/></w:tabs></w:pPr>";
    const std::string nested = "<w:tbl>" + grid({2000, 1500}) + "<w:tr>" + tc(para(words + words)) +
                               tc(para(words, "<w:pPr><w:jc w:val=\"center\"/></w:pPr>")) + "</w:tr></w:tbl>";
    // Only the last case, whose paragraph starts with an inline picture, expects its lines to keep
    // their galleys.
    const struct {
        std::string inside;
        bool marked;  // the first paragraph is a list item
        bool remade;
    } cases[] = {
        {styled + grid({3000, 3000}) + "<w:tr>" + tc(para(words + words)) + tc(para(words)) + "</w:tr><w:tr>" +
             tc(para(words)) + tc(para(words, "<w:pPr><w:spacing w:before=\"120\"/></w:pPr>")) + "</w:tr>",
         false, true},
        {grid({4000}) + "<w:tr>" +
             tc("<w:p>" + justified +
                "<w:r><w:t>Total</w:t></w:r><w:r><w:tab/></w:r><w:r><w:t>12.50</w:t></w:r>"
                "<w:r><w:br/></w:r><w:r><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr><w:t xml:space=\"preserve\">" +
                words + "</w:t></w:r><w:r><w:t xml:space=\"preserve\">" + words + "</w:t></w:r></w:p>") +
             "</w:tr>",
         false, true},
        {grid({3000}) + "<w:tr>" +
             tc("<w:p><w:r><w:t xml:space=\"preserve\">" + words + "</w:t></w:r>" + note +
                "<w:r><w:t xml:space=\"preserve\">" + words + "</w:t></w:r></w:p>") +
             "</w:tr>",
         false, true},
        {grid({3000}) + "<w:tr>" + tc(para(words + words) + para(words)) + "</w:tr>", true, true},
        {grid({5000}) + "<w:tr>" + tc(para(words) + nested + para(words)) + "</w:tr>", false, true},
        {grid({3000}) + "<w:tr>" +
             tc("<w:p>" + test::drawing_run(true, 457200, 457200) + "<w:r><w:t xml:space=\"preserve\">" + words +
                "</w:t></w:r></w:p>") +
             "</w:tr>",
         false, false},
    };
    // Sizes are in half points: the style sets italic 9 pt text and makes the first row bold at 14
    // pt, so in the first case the lines of the two rows need different run properties when made
    // again.
    const docx::Styles table_styles = docx::Styles::parse(
        "<w:styles><w:style w:type=\"table\" w:styleId=\"Grid\"><w:rPr><w:i/><w:sz w:val=\"18\"/></w:rPr>"
        "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/><w:sz w:val=\"28\"/></w:rPr></w:tblStylePr>"
        "</w:style></w:styles>");
    std::vector<NoteLabel> footnotes{{12, "1"}, {13, "2"}};
    for (const auto& c : cases) {
        const docx::Table table = table_of(c.inside);
        CellListMarkers markers;
        // Markers are found by the address of their paragraph's block, so the key has to come from
        // the same table object that is then laid out.
        if (c.marked) {
            ListMarker marker;
            marker.text = "1.";
            marker.left = 36;
            marker.hanging = 18;
            markers.emplace(table.rows.at(0).cells.at(0).body.blocks.at(0).get(), marker);
        }
        expect_cell_galleys_made_again(session, table_styles, table, {&markers}, footnotes, c.remade, c.inside);
    }
}

// The tables of a real document make their cells' galleys again as they first were.
TEST_F(TableLayoutTest, CellLinesOfTheFixtureMadeAgainAreTheFirstOnes) {
    auto document = docx::Document::open(docx::test::read_test_file("tables.docx"));
    ASSERT_TRUE(document);
    // These tables are laid out without note labels or list markers.
    std::vector<NoteLabel> footnotes;
    for (const docx::BlockPtr& block : document->body.blocks) {
        const docx::ElementBlock* element = block->element();
        // Only tables at the top level of the body are picked out here; the ones nested in them
        // are reached through their layouts.
        if (element == nullptr || !element->table) continue;
        expect_cell_galleys_made_again(session, document->styles, *element->table, {}, footnotes, true,
                                       "a table of the fixture");
    }
}

// Empty cell paragraphs lie as a paragraph with one empty run does, which is laid out
// on its own; those of the same style, properties, cell run properties and width share
// one copy of their lines, with or without galleys.
TEST_F(TableLayoutTest, EmptyParagraphsShareTheirLinesWithTheirLikes) {
    const std::string big = "<w:pPr><w:pStyle w:val=\"Big\"/></w:pPr>";
    const std::string spaced = "<w:pPr><w:spacing w:line=\"480\"/></w:pPr>";
    const std::string wide = "<w:pPr><w:ind w:right=\"600\"/></w:pPr>";
    const auto empty = [](const std::string& ppr) { return "<w:p>" + ppr + "</w:p>"; };
    const std::string row = "<w:tr>" + tc(empty("")) + tc(empty("")) + "</w:tr>";
    // Ten paragraphs in four rows: the rows `row` hold one for each of the two column widths, and
    // the third row adds the styled, the narrower and the spaced one.
    const docx::Table shared =
        table_of("<w:tblPr><w:tblStyle w:val=\"Grid\"/><w:tblLook w:val=\"04A0\"/></w:tblPr>" + grid({2000, 3000}) +
                 row + row + "<w:tr>" + tc(empty("") + empty(big) + empty(wide)) + tc(empty(spaced)) + "</w:tr>" + row);
    // The same table with an empty run in every paragraph.
    docx::Table alone = shared;
    // Only `alone` may gain the runs: had they reached `shared` as well, both layouts would be of
    // the same table and the comparison would prove nothing. Each block here is a paragraph, which
    // std::get relies on.
    for (docx::TableRow& r : alone.rows)
        for (docx::TableCell& cell : r.cells)
            for (docx::BlockPtr& block : cell.body.blocks)
                std::get<docx::Paragraph>(docx::Block::make_mut(block).content).runs.emplace_back();
    const docx::Styles table_styles = docx::Styles::parse(
        "<w:styles><w:style w:type=\"table\" w:styleId=\"Grid\">"
        "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:sz w:val=\"28\"/></w:rPr></w:tblStylePr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Big\"><w:rPr><w:sz w:val=\"40\"/></w:rPr></w:style>"
        "</w:styles>");
    const auto basis = std::make_shared<const LineBasis>(LineBasis{session.text, session.families, session.view,
                                                                   table_styles});
    // A null basis makes the first round keep its galleys; the second has them made again when
    // read.
    for (const auto& lean : {std::shared_ptr<const LineBasis>(), basis}) {
        const std::string where = lean ? "lines made again" : "lines kept";
        const TableLayout out = layout_table(session, table_styles, shared, 600, {}, lean);
        const TableLayout reference = layout_table(session, table_styles, alone, 600, {}, lean);
        std::vector<const CellParagraph*> paragraphs;
        std::vector<const CellParagraph*> expected;
        collect_paragraphs(out, paragraphs);
        collect_paragraphs(reference, expected);
        ASSERT_EQ(paragraphs.size(), expected.size()) << where;
        EXPECT_EQ(out.row_extents, reference.row_extents) << where;
        std::vector<const LineList*> distinct;
        for (std::size_t p = 0; p < paragraphs.size(); ++p) {
            const std::string paragraph = where + " paragraph " + std::to_string(p);
            EXPECT_EQ(std::tie(paragraphs[p]->x, paragraphs[p]->y), std::tie(expected[p]->x, expected[p]->y))
                << paragraph;
            test::expect_same_lines(paragraphs[p]->lines, expected[p]->lines, paragraph);
            const LineList& lines = paragraphs[p]->lines.lines;
            // Sharing is tested on the lists themselves, as paragraphs with equal but separate
            // lines must count as distinct.
            if (std::ranges::none_of(distinct, [&](const LineList* other) { return other->shares(lines); }))
                distinct.push_back(&lines);
        }
        // The first row's two widths, the other rows' two, and the styled, spaced and
        // narrower paragraphs.
        EXPECT_EQ(distinct.size(), 7U) << where;
    }
}

// The characters of a cell paragraph's text that its lines cover.
std::size_t laid_out_chars(const ParagraphLines& lines) { return lines.lines.back().end; }

// Counts the text of all runs of a paragraph, or of the element for a block that is not one. That
// is the figure the end of the last laid-out line has to reach.
std::size_t text_chars(const docx::Block& block) {
    std::size_t count = 0;
    const std::vector<docx::Run>& runs = block.paragraph() ? block.paragraph()->runs : block.element()->runs;
    for (const docx::Run& run : runs) count += docx::char_count(run.text);
    return count;
}

void check_table(LayoutSession& session, const docx::Styles& styles, const docx::Table& table, float width,
                 std::size_t& tables_seen, std::size_t& cells_seen) {
    // Counts this table, and the recursion below counts the nested ones, so the caller can tell
    // how much was covered.
    ++tables_seen;
    const TableLayout out = layout_table(session, styles, table, width);
    expect_no_overlaps(out);
    // Walks the model and the layout side by side. `next` moves on only for cells that have an
    // entry, so after a continuation the model's cell index runs ahead of it within the row.
    std::size_t next = 0;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        for (std::size_t c = 0; c < table.rows[r].cells.size(); ++c) {
            const docx::TableCell& cell = table.rows[r].cells[c];
            if (cell.vmerge_continue) continue;
            ASSERT_LT(next, out.cells.size());
            const CellLayout& laid = out.cells[next++];
            EXPECT_EQ(laid.row, r);
            EXPECT_EQ(laid.cell, c);
            ++cells_seen;
            std::size_t paragraph = 0;
            std::size_t nested = 0;
            for (const docx::BlockPtr& block : cell.body.blocks) {
                if (block->element() && block->element()->table) {
                    ASSERT_LT(nested, laid.tables.size());
                    // A nested table is laid out again by itself, at a width of 600 px, and
                    // checked in the same way; the copy inside the cell is not what is examined
                    // here.
                    check_table(session, styles, *block->element()->table, 600, tables_seen, cells_seen);
                    ++nested;
                    continue;
                }
                ASSERT_LT(paragraph, laid.paragraphs.size());
                // The last line must end at the end of the text, so a paragraph whose tail was
                // lost in line breaking fails here.
                EXPECT_EQ(laid_out_chars(laid.paragraphs[paragraph++].lines), text_chars(*block));
            }
            EXPECT_EQ(paragraph, laid.paragraphs.size());
        }
    }
    // Entries left over would be cells that the model does not have.
    EXPECT_EQ(next, out.cells.size());
}

TEST_F(TableLayoutTest, EveryTableOfTheFixture) {
    auto document = docx::Document::open(docx::test::read_test_file("tables.docx"));
    ASSERT_TRUE(document);
    std::size_t tables = 0;
    std::size_t cells = 0;
    for (const docx::BlockPtr& block : document->body.blocks) {
        const docx::ElementBlock* element = block->element();
        if (element == nullptr || !element->table) continue;
        check_table(session, document->styles, *element->table, 642, tables, cells);
    }
    // Without these lower bounds the test would pass even if no table were found in the document.
    EXPECT_GE(tables, 5U);
    EXPECT_GT(cells, 20U);
}

}  // namespace
}  // namespace voru
