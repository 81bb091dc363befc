#include "voru/view/painters/table_cells_painter.hpp"

#include "docx/styles/styles.hpp"
#include "platform/galley_painter.hpp"
#include "voru/layout/tests/layout_test_support.hpp"
#include "voru/view/painters/page_colours.hpp"
#include "voru/view/tests/view_frame_support.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace voru {
namespace {

using test::Painted;

const ImU32 kRed = IM_COL32(255, 0, 0, 255);
const ImU32 kBlue = IM_COL32(0, 0, 255, 255);
const ImU32 kGreen = IM_COL32(0, 255, 0, 255);
const ImU32 kGridline = platform::straight_colour(kGridlineColour);

class TableCellsPainter : public test::ViewFrameTest {
protected:
    Painted paint(std::span<const CellLayout> cells, bool gridlines, platform::Rgba text = kPageTextColour,
                  ImVec2 origin = {50, 60}) {
        return frame(
            [&](ImDrawList& painter) { paint_table_cells(context.text(), painter, origin, cells, gridlines, text); });
    }

    static CellLayout cell_at(FloatRect rect) {
        CellLayout cell;
        cell.rect = rect;
        return cell;
    }

    std::shared_ptr<const platform::Galley> galley_of(std::string_view piece) {
        return test::galley_of(context.text(), session, piece);
    }
};

TEST_F(TableCellsPainter, BordersWhereCellsHaveThemAndGridlinesWhereTheyDoNot) {
    CellLayout framed = cell_at({0, 0, 100, 40});
    const CellBorder red{2, {255, 0, 0, 255}};
    framed.look = CellLook{.shading = platform::Rgba{0, 255, 0, 255}, .top = red, .bottom = red, .left = red, .right = red};
    CellLayout open = cell_at({120, 0, 220, 40});
    open.look = CellLook{.top = CellBorder{1, {0, 0, 255, 255}}};
    const CellLayout cells[] = {framed, open};

    for (const bool gridlines : {false, true}) {
        const Painted painted = paint(cells, gridlines);
        // The shading under the framed cell, moved to the table's origin.
        const ImVec4 shading = Painted::bounds(painted.with_colour(kGreen));
        EXPECT_EQ(shading.x, 50);
        EXPECT_EQ(shading.y, 60);
        EXPECT_EQ(shading.z, 150);
        EXPECT_EQ(shading.w, 100);
        // One solid segment (a quad) per border.
        EXPECT_EQ(painted.with_colour(kRed).size(), 4U * 4);
        EXPECT_EQ(painted.with_colour(kBlue).size(), 4U);
        // The open cell's other three edges, dashed in 3 px steps: 17 dashes along the
        // 100 px bottom, 7 along each 40 px side.
        EXPECT_EQ(painted.with_colour(kGridline).size(), gridlines ? (17U + 7 + 7) * 4 : 0U);
    }
    const Painted unbordered = paint(std::span(&open, 1), false);
    EXPECT_EQ(unbordered.vertices.size(), 4U);  // the top border alone

    // Cells outside the painter's clip draw nothing.
    EXPECT_TRUE(paint(cells, true, kPageTextColour, {5000, 5000}).vertices.empty());
}

// On screen as in export, a row of exact height shows only the lines that fit it: nothing
// of its cell is drawn below the row's bottom, over the next row.
TEST_F(TableCellsPainter, AnExactHeightRowDrawsNothingBelowItsBottom) {
    const TableLayout table = test::table_with_an_overflowing_exact_row(session);
    ASSERT_EQ(table.cells.size(), 2U);
    const ImVec2 origin{50, 60};
    const Painted painted = paint(std::span(&table.cells[0], 1), false, kPageTextColour, origin);
    ASSERT_FALSE(painted.vertices.empty()) << "the first line fits and is drawn";
    EXPECT_LE(Painted::bounds(painted.vertices).w, origin.y + table.row_extents.at(0).second);
}

TEST_F(TableCellsPainter, NoGridlineOverANeighboursBorder) {
    // The upper cell's bottom border is the lower cell's top side, which has none; the
    // lower cell's own bottom border covers the next cell's top only in part.
    CellLayout upper = cell_at({0, 0, 100, 40});
    upper.look = CellLook{.bottom = CellBorder{1, {255, 0, 0, 255}}};
    CellLayout lower = cell_at({0, 40, 100, 80});
    lower.look = CellLook{.bottom = CellBorder{1, {255, 0, 0, 255}}};
    const CellLayout wide = cell_at({0, 80, 220, 120});
    const CellLayout cells[] = {upper, lower, wide};

    const Painted painted = paint(cells, true, kPageTextColour, {0, 0});
    EXPECT_EQ(painted.with_colour(kRed).size(), 2U * 4);
    bool dash_on_shared_side = false;
    bool dash_on_wide_top = false;
    for (const ImDrawVert& v : painted.with_colour(kGridline)) {
        dash_on_shared_side |= std::abs(v.pos.y - 40) < 1.5F && v.pos.x > 1 && v.pos.x < 99;
        dash_on_wide_top |= std::abs(v.pos.y - 80) < 1.5F && v.pos.x > 101;
    }
    EXPECT_FALSE(dash_on_shared_side);
    EXPECT_TRUE(dash_on_wide_top);
}

TEST_F(TableCellsPainter, TextInTheFallbackColourWithItsTabLeaders) {
    CellLayout cell = cell_at({0, 0, 300, 30});
    LineLayout line;
    line.set_galley(galley_of("Total"), {{100, 200, 0, 10, platform::kPlaceholderColour, docx::TabLeaderKind::Dot}});
    line.x = 4;
    line.y = 2;
    cell.paragraphs.push_back({10, 5, {}});
    cell.paragraphs.back().lines.lines = {line};

    const ImU32 body_text = IM_COL32(15, 23, 42, 255);
    for (const platform::Rgba fallback : {kPageTextColour, kHeaderFooterColour}) {
        const Painted painted = paint(std::span(&cell, 1), false, fallback, {0, 0});
        const ImU32 text_colour = platform::straight_colour(fallback);
        EXPECT_FALSE(painted.with_colour(text_colour).empty());
        if (fallback == kHeaderFooterColour) {
            // Header and footer tables: the body's text colour at alpha 140.
            EXPECT_EQ(text_colour >> IM_COL32_A_SHIFT, 140U);
            EXPECT_NEAR(static_cast<int>((text_colour >> IM_COL32_R_SHIFT) & 0xFF), 15, 1);
            EXPECT_NEAR(static_cast<int>((text_colour >> IM_COL32_B_SHIFT) & 0xFF), 42, 1);
        }
        // Dots of the leader without a colour of its own, on a 2.78 px grid from 102.86 to
        // 197.38, relative to the line at (14, 7).
        const ImVec4 dots = Painted::bounds(painted.with_colour(body_text));
        if (fallback == kHeaderFooterColour) {
            EXPECT_NEAR(dots.x, 14 + 102.86 - 0.6, 0.02);
            EXPECT_NEAR(dots.z, 14 + 197.38 + 0.6, 0.02);
            EXPECT_NEAR(dots.y, 7 - 0.5 - 0.6, 0.02);
        }
    }
}

TEST_F(TableCellsPainter, MergedCellsHaveNoBordersInside) {
    // Two columns of 1.5 in; the first row one merged cell, the left column's last two
    // rows one cell; every border single red.
    const auto tc = [&](const std::string& pr) {
        return "<w:tc><w:tcPr>" + pr + "</w:tcPr><w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc>";
    };
    std::string borders;
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        borders += std::string("<w:") + side + " w:val=\"single\" w:sz=\"8\" w:color=\"FF0000\"/>";
    const auto table = docx::Table::parse(
        "<w:tbl><w:tblPr><w:tblBorders>" + borders +
        "</w:tblBorders></w:tblPr><w:tblGrid><w:gridCol w:w=\"2160\"/><w:gridCol w:w=\"2160\"/></w:tblGrid>"
        "<w:tr>" +
        tc("<w:gridSpan w:val=\"2\"/>") + "</w:tr><w:tr>" + tc("<w:vMerge w:val=\"restart\"/>") + tc("") +
        "</w:tr><w:tr>" + tc("<w:vMerge/>") + tc("") + "</w:tr></w:tbl>");
    ASSERT_TRUE(table);
    const docx::Styles styles = docx::Styles::parse("<w:styles/>");
    const TableLayout layout = layout_table(session, styles, *table, 600);
    ASSERT_EQ(layout.cells.size(), 4U);
    ASSERT_EQ(layout.row_extents.size(), 3U);
    const float middle = layout.cells[1].rect.x1;  // between the columns
    const float second_row_end = layout.row_extents[1].second;

    const Painted painted = paint(layout.cells, true, kPageTextColour, {0, 0});
    const auto red = painted.with_colour(kRed);
    ASSERT_FALSE(red.empty());
    EXPECT_TRUE(painted.with_colour(kGridline).empty());  // every cell has its borders
    // A border quad's vertices lie within a pixel and a half of its edge.
    const auto near = [](float a, float b) { return std::abs(a - b) < 1.5F; };
    bool middle_in_first_row = false;
    bool middle_below = false;
    bool rule_in_merged_column = false;
    bool rule_in_right_column = false;
    for (const ImDrawVert& v : red) {
        if (near(v.pos.x, middle)) {
            const bool in_first_row = v.pos.y < layout.row_extents[0].second - 2;
            middle_in_first_row |= in_first_row;
            middle_below |= !in_first_row;
        }
        if (near(v.pos.y, second_row_end)) {
            rule_in_merged_column |= v.pos.x < middle - 2;
            rule_in_right_column |= v.pos.x > middle + 2;
        }
    }
    EXPECT_FALSE(middle_in_first_row);
    EXPECT_TRUE(middle_below);
    EXPECT_FALSE(rule_in_merged_column);
    EXPECT_TRUE(rule_in_right_column);
}

}  // namespace
}  // namespace voru
