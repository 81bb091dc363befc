// Border presets and single sides on a whole table and on cell selections: what is
// written into w:tblBorders and w:tcBorders, and the lines the exported pages draw.

#include "voru/editor/tables/table_editing.hpp"
#include "voru/export/tests/exported_pages.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"
#include "voru/layout/pages/layout_driver.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace voru {
namespace {

using docx::CellPos;
using test::tc;

constexpr std::string_view kTopLine = R"(<w:top w:val="single" w:sz="4" w:space="0" w:color="auto"/>)";
constexpr std::string_view kNilSides =
    R"(<w:tblBorders><w:top w:val="nil"/><w:left w:val="nil"/><w:bottom w:val="nil"/><w:right w:val="nil"/>)"
    R"(<w:insideH w:val="nil"/><w:insideV w:val="nil"/></w:tblBorders>)";

// The distinct heights of the horizontal lines and places of the vertical ones that
// the exported pages draw.
struct DrawnLines {
    std::set<long> rows;
    std::set<long> columns;
};

DrawnLines exported_lines(const Editor& editor) {
    DrawnLines lines;
    for (const PaintPage& page : test::exported_pages(editor))
        for (const PaintItem& item : page.items)
            if (const auto* line = std::get_if<PaintLine>(&item.kind)) {
                if (line->y1 == line->y2) lines.rows.insert(std::lround(line->y1));
                if (line->x1 == line->x2) lines.columns.insert(std::lround(line->x1));
            }
    return lines;
}

struct BorderCase {
    std::string table;
    BorderOption option;
    CellPos anchor;
    std::optional<CellPos> focus;
    std::vector<std::string> written;  // pieces the table's XML holds after
    std::vector<std::string> gone;  // pieces it no longer holds
    std::size_t rows;  // horizontal lines drawn at so many heights
    std::size_t columns;  // vertical lines drawn at so many places
};

TEST(TableBorders, PresetsAndSidesAreWrittenAndDrawn) {
    const std::string regular = test::table_fixture("regular").table;
    // The middle cell carries borders of its own: a start line and a bottom line, which
    // the export draws as its left and bottom edges.
    const std::string own =
        test::grid_table(3, test::row(tc("", "a1") + tc("", "a2") + tc("", "a3")) +
                                test::row(tc("", "b1") +
                                          tc(R"(<w:tcBorders><w:start w:val="single" w:sz="8" w:space="0" w:color="FF0000"/>)"
                                             R"(<w:bottom w:val="single" w:sz="8" w:space="0" w:color="FF0000"/></w:tcBorders>)",
                                             "b2") +
                                          tc("", "b3")) +
                                test::row(tc("", "c1") + tc("", "c2") + tc("", "c3")));
    const std::string all = R"(<w:tblBorders><w:top w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
                            R"(<w:left w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
                            R"(<w:bottom w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
                            R"(<w:right w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
                            R"(<w:insideH w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
                            R"(<w:insideV w:val="single" w:sz="4" w:space="0" w:color="auto"/></w:tblBorders>)";
    const BorderCase cases[] = {
        {regular, BorderOption::All, {1, 1}, {}, {all}, {}, 4, 4},
        {regular, BorderOption::All, {0, 0}, {}, {all}, {}, 4, 4},
        {regular, BorderOption::Outside, {1, 1}, {}, {R"(<w:insideH w:val="nil"/>)", R"(<w:insideV w:val="nil"/>)"}, {}, 2, 2},
        {regular, BorderOption::Inside, {1, 1}, {}, {R"(<w:top w:val="nil"/>)", R"(<w:right w:val="nil"/>)"}, {}, 2, 2},
        {regular, BorderOption::None, {1, 1}, {}, {std::string(kNilSides)}, {}, 0, 0},
        {own, BorderOption::None, {0, 0}, {}, {std::string(kNilSides)}, {"<w:tcBorders>"}, 0, 0},
        {own, BorderOption::Outside, {0, 0}, {}, {R"(<w:insideH w:val="nil"/>)", "<w:tcBorders><w:start "}, {}, 3, 3},
        // One cell: its outline; an inside side changes nothing there.
        {regular, BorderOption::Top, {1, 1}, {}, {"<w:tcPr><w:tcBorders>" + std::string(kTopLine) + "</w:tcBorders></w:tcPr>"}, {}, 1, 0},
        {own, BorderOption::Top, {1, 1}, {}, {"<w:tcBorders>" + std::string(kTopLine) + "<w:start "}, {}, 2, 1},
        {own, BorderOption::Left, {1, 1}, {}, {R"(<w:tcBorders><w:left w:val="single" w:sz="4" w:space="0" w:color="auto"/><w:bottom )"},
         {"<w:start "}, 1, 1},
        // Rows 0 and 1 whole: the outline's bottom only under row 1; the line between them.
        {regular, BorderOption::Bottom, {0, 2}, CellPos{1, 0}, {R"(<w:bottom w:val="single")"}, {"<w:top "}, 1, 0},
        {regular, BorderOption::InsideHorizontal, {0, 0}, CellPos{1, 2}, {R"(<w:bottom w:val="single")", R"(<w:top w:val="single")"}, {}, 1, 0},
        {regular, BorderOption::InsideVertical, {2, 0}, CellPos{2, 1}, {R"(<w:right w:val="single")", R"(<w:left w:val="single")"}, {}, 0, 1},
    };
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.option)) + " at " + std::to_string(c.anchor.row) + "," +
                     std::to_string(c.anchor.cell));
        Editor editor = test::table_editor(c.table);
        test::target_cells(editor, c.anchor, c.focus);
        apply_table_border_option(editor, c.option);
        ASSERT_FALSE(editor.status_message()) << *editor.status_message();
        Editor reopened = test::saved_and_reopened(editor);
        const std::string after = test::table_xml(reopened);
        for (const std::string& piece : c.written) EXPECT_TRUE(after.contains(piece)) << piece << "\n" << after;
        for (const std::string& piece : c.gone) EXPECT_FALSE(after.contains(piece)) << piece << "\n" << after;
        const DrawnLines lines = exported_lines(reopened);
        EXPECT_EQ(lines.rows.size(), c.rows);
        EXPECT_EQ(lines.columns.size(), c.columns);
    }
}

TEST(TableBorders, WhatChangesNothingAndWhatIsNotAPreset) {
    const std::string regular = test::table_fixture("regular").table;
    Editor editor = test::table_editor(regular);
    test::target_cells(editor, {1, 1});
    apply_table_border_option(editor, BorderOption::InsideHorizontal);
    EXPECT_TRUE(editor.undo_stack().empty());
    // A single side is not a preset of the whole table.
    set_table_borders(editor, BorderOption::Top);
    EXPECT_EQ(editor.status_message(), "Choose all, none, outside or inside borders.");
    EXPECT_EQ(test::table_xml(editor), regular);
}

// The row borders of a table as another word processor writes them, each cell with its
// own left and bottom border and a fill, the first row a top border too; a row inserted
// below the last copies them. Every border the screen draws is drawn in the PDF as well:
// none lies under a later cell's fill.
TEST(TableBorders, TheExportDrawsEveryRowBorderTheScreenDraws) {
    const std::string single = R"(w:val="single" w:sz="4" w:space="0" w:color="000000"/>)";
    const auto cell_pr = [&](bool top) {
        return "<w:tcBorders>" + (top ? "<w:top " + single : "") + "<w:left " + single + "<w:bottom " + single +
               "</w:tcBorders>" + R"(<w:shd w:val="clear" w:color="auto" w:fill="DDEEFF"/>)";
    };
    Editor editor = test::table_editor(test::grid_table(
        2, test::row(tc(cell_pr(true), "a1") + tc(cell_pr(true), "a2")) + test::row(tc(cell_pr(false), "b1") + tc(cell_pr(false), "b2"))));
    test::target_cells(editor, {1, 0});
    insert_table_row_below(editor);
    ASSERT_FALSE(editor.status_message()) << *editor.status_message();

    // The screen paints the cells' borders over all their fills: each border edge of the
    // laid-out table, as heights in tenths of a point below its top.
    platform::TextSystem text;
    LayoutSession session{text};
    session.view.formatting_marks = true;
    const LayoutResult screen = layout_document(session, editor.document(), editor.document_id(), editor.revision());
    const float s = px_per_point(session.view);
    std::set<long> on_screen;
    for (const CellLayout& cell : screen.layout->blocks.at(0).table()->cells) {
        if (cell.look->top) on_screen.insert(std::lround(cell.rect.y0 / s * 10));
        if (cell.look->bottom) on_screen.insert(std::lround(cell.rect.y1 / s * 10));
    }
    EXPECT_EQ(on_screen.size(), 4U);

    // The PDF page's horizontal lines that no fill painted after them covers.
    const PaintList pages = test::exported_pages(editor);
    const PaintPage& page = pages.at(0);
    std::vector<PaintLine> drawn;
    for (std::size_t i = 0; i < page.items.size(); ++i) {
        const auto* line = std::get_if<PaintLine>(&page.items[i].kind);
        if (!line || line->y1 != line->y2) continue;
        const auto covers = [&](const PaintItem& later) {
            const auto* fill = std::get_if<PaintRect>(&later.kind);
            return fill && fill->y < line->y1 + line->width / 2 && fill->y + fill->height > line->y1 - line->width / 2 &&
                   fill->x < std::max(line->x1, line->x2) && fill->x + fill->width > std::min(line->x1, line->x2);
        };
        if (std::none_of(page.items.begin() + static_cast<std::ptrdiff_t>(i) + 1, page.items.end(), covers))
            drawn.push_back(*line);
    }
    ASSERT_FALSE(drawn.empty());
    const float top = std::ranges::min(drawn, {}, &PaintLine::y1).y1;
    std::set<long> in_pdf;
    for (const PaintLine& line : drawn) in_pdf.insert(std::lround((line.y1 - top) * 10));
    const long screen_top = *on_screen.begin();
    std::set<long> screen_rows;
    for (const long y : on_screen) screen_rows.insert(y - screen_top);
    EXPECT_EQ(in_pdf, screen_rows);
}

}  // namespace
}  // namespace voru
