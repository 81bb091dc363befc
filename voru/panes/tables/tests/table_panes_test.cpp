// The table panes in headless frames: their buttons change the caret's table as the
// values kept in the panes say, and what the table then holds is what layout shows.

#include "docx/tables/table_convert.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/layout/tables/table_layout.hpp"
#include "voru/panes/tables/table_panes_state.hpp"
#include "voru/panes/tests/pane_test_support.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::cell_place;
using test::PaneBody;

float px(float twips) { return twips / 20.0F * kPxPerPoint; }

std::string tc(std::string_view text) { return test::cell(test::para(text)); }

// A table of three 1000-twip columns with one row of cells per text, then a paragraph.
std::string three_column_table(std::initializer_list<std::array<std::string_view, 3>> rows) {
    std::string xml;
    for (const auto& row : rows) xml += test::row(tc(row[0]) + tc(row[1]) + tc(row[2]));
    return test::table(xml) + test::para("after");
}

// The helpers look the table up by its block index on each call, so they see the document as the
// last click left it. The block must be a table, since the pointer is used unchecked.
class TablePanes : public PaneBody {
protected:
    std::string table_xml(std::size_t block = 0) const { return table_at(editor_->document().body, block)->to_xml(); }
    docx::CellTexts cell_texts(std::size_t block = 0) const { return *docx::table_cell_texts(table_xml(block)); }
    // Lays the table out afresh at a fixed width of 600, so the result does not follow later
    // edits.
    TableLayout laid_out(std::size_t block = 0) {
        return layout_table(layout_, editor_->document().styles, *table_at(editor_->document().body, block), 600);
    }
};

TEST_F(TablePanes, TablePropertiesWriteWhatTheLayoutShows) {
    open(PaneKind::TableProperties, test::editor_of(three_column_table({{"a", "b", "c"}, {"d", "e", "f"}})));
    // A reference into the pane's state: assignments below are what the next click applies.
    TablePropertiesValues& values = state<TablePanesState>().properties;
    editor_->set_caret(cell_place(0, 0, 0, 0, 0), false);
    frame();

    values.row_height_cm = 2.5F;
    values.row_height_exact = true;
    ASSERT_TRUE(click_item("Set height"));
    // 2.5 cm is 2.5 / 2.54 * 1440 = 1417.3 twips, written as 1417.
    EXPECT_TRUE(table_xml().contains(R"(<w:trHeight w:val="1417" w:hRule="exact"/>)")) << table_xml();
    EXPECT_FLOAT_EQ(laid_out().row_extents.at(0).second - laid_out().row_extents.at(0).first, px(1417));

    values.column_width_cm = 3;
    ASSERT_TRUE(click_item("Set width"));
    // 3 cm is 1700.8 twips, rounded to 1701, so the conversion rounds to the nearest twip and does
    // not cut off.
    EXPECT_TRUE(table_xml().contains(R"(<w:gridCol w:w="1701"/>)")) << table_xml();
    const TableLayout widths = laid_out();
    const CellLayout& first = widths.cells.at(0);
    EXPECT_FLOAT_EQ(first.rect.x1 - first.rect.x0, px(1701));

    // Top, left, bottom, right: 0.5 cm becomes 283 twips and 1 cm becomes 567.
    values.cell_margins_cm = {0.5F, 1, 0.5F, 1};
    ASSERT_TRUE(click_item("Set cell margins"));
    EXPECT_TRUE(table_xml().contains(R"(<w:tblCellMar><w:top w:w="283" w:type="dxa"/><w:left w:w="567" w:type="dxa"/>)"
                                     R"(<w:bottom w:w="283" w:type="dxa"/><w:right w:w="567" w:type="dxa"/></w:tblCellMar>)"))
        << table_xml();
    const TableLayout margins = laid_out();
    // The left margin shows in the layout as the distance from the cell's edge to its paragraph.
    EXPECT_FLOAT_EQ(margins.cells.at(0).paragraphs.at(0).x - margins.cells.at(0).rect.x0, px(567));

    ASSERT_TRUE(click_item("Down"));
    EXPECT_TRUE(table_xml().contains(R"(<w:textDirection w:val="tbRl"/>)")) << table_xml();
    ASSERT_TRUE(click_item("Across"));
    // Across is the default direction, so the element is removed instead of being written as lrTb.
    EXPECT_FALSE(table_xml().contains("w:textDirection")) << table_xml();

    // "Automatic" takes the height off: the row is as tall as its line again.
    ASSERT_TRUE(click_item("Automatic"));
    EXPECT_FALSE(table_xml().contains("w:trHeight")) << table_xml();
    EXPECT_LT(laid_out().row_extents.at(0).second, px(1417));
    // Every click above that changed the table is one undo step.
    EXPECT_EQ(editor_->undo_stack().size(), 6u);
}

// The pen's colour and weight as the side buttons write them; a colour that is not
// one writes nothing and says why.
TEST_F(TablePanes, BorderSidesTakeThePen) {
    open(PaneKind::TableProperties, test::editor_of(three_column_table({{"a", "b", "c"}, {"d", "e", "f"}})));
    TablePropertiesValues& values = state<TablePanesState>().properties;
    editor_->set_caret(cell_place(0, 0, 0, 0, 0), false);
    frame();
    struct Case {
        std::string colour;
        std::uint32_t weight;
        std::string_view side;
        std::string written;  // empty: refused
    };
    // The first two rows go past the weight limits, 200 down to 96 and 1 up to 2, and show that
    // lower-case digits come out in capitals and "AUTO" in small letters. The third is refused for
    // its "#". The last leaves out the element name and checks only the attributes.
    const Case cases[] = {
        {"1f4e79", 200, "Top", R"(<w:top w:val="single" w:sz="96" w:space="0" w:color="1F4E79"/>)"},
        {"AUTO", 1, "Bottom", R"(<w:bottom w:val="single" w:sz="2" w:space="0" w:color="auto"/>)"},
        {"#1F4E79", 8, "Left", ""},
        {"C00000", 12, "Right", R"( w:val="single" w:sz="12" w:space="0" w:color="C00000"/>)"},
    };
    for (const Case& c : cases) {
        values.border_colour = c.colour;
        values.border_weight = c.weight;
        // Cleared so that a message found after the click can only come from this case.
        editor_->clear_status();
        const std::string before = table_xml();
        ASSERT_TRUE(click_item(c.side)) << c.side;
        if (c.written.empty()) {
            EXPECT_EQ(table_xml(), before) << c.colour;
            EXPECT_EQ(editor_->status_message(), "Choose a colour as six hexadecimal digits, such as 1F4E79.");
        } else {
            EXPECT_TRUE(table_xml().contains(c.written)) << c.colour << "\n" << table_xml();
        }
    }
    // The export draws the top line at the pen's width.
    const TableLayout drawn = laid_out();
    // The first case drew this cell's top line, and the clicks on other sides since then have left
    // it in place.
    const CellLayout& first = drawn.cells.at(0);
    ASSERT_TRUE(first.look->top);
    // 96 eighths of a point are 12 points.
    EXPECT_NEAR(first.look->top->width, 12 * kPxPerPoint, 0.01F);
    // Inside lines of a single cell change nothing and take no undo step.
    const std::size_t steps = editor_->undo_stack().size();
    ASSERT_TRUE(click_item("Inside horizontal"));
    EXPECT_EQ(editor_->undo_stack().size(), steps);
}

TEST_F(TablePanes, OutsideATableThePanesSayWhereToPutTheCaret) {
    const std::pair<PaneKind, std::string_view> panes[] = {{PaneKind::TableProperties, "Set height"},
                                                           {PaneKind::Sort, "Sort"}};
    for (const auto& [kind, button] : panes) {
        // The paragraph is block 0 and the table block 1, which is why the caret goes to
        // cell_place(1, ...) below.
        open(kind, test::editor_of(test::para("text") + three_column_table({{"a", "b", "c"}})));
        editor_->set_caret(test::body_place(0, 0), false);
        frame();
        // Outside a table the pane returns after its hint, so the button is never drawn and has no
        // place on screen.
        EXPECT_FALSE(point_of(item_id(button))) << button;
        editor_->set_caret(cell_place(1, 0, 0, 0, 0), false);
        EXPECT_TRUE(point_of(item_id(button))) << button;
    }
}

TEST_F(TablePanes, SortPaneSortsByTheChosenColumn) {
    // The sizes tell number order from text order: as numbers 1,000 comes before 10 and 9 when
    // descending, while as text "9" would lead.
    open(PaneKind::Sort, test::editor_of(three_column_table(
                             {{"Name", "Size", "Day"}, {"pear", "10", "2024-03-01"}, {"Apple", "9", "2023-12-31"},
                              {"fig", "1,000", "2024-01-15"}})));
    editor_->set_caret(cell_place(0, 1, 0, 0, 0), false);
    frame();
    // Column 1 is Size, as the state counts from 0.
    state<TablePanesState>().sort.column = 1;
    state<TablePanesState>().sort.descending = true;
    ASSERT_TRUE(click_item("Sort"));
    const docx::CellTexts texts = cell_texts();
    // has_header_row is true by default, so the first row stays on top and only the three below it
    // are sorted.
    EXPECT_EQ(texts.at(0).at(0), "Name");
    EXPECT_EQ((std::vector<std::string>{texts[1][0], texts[2][0], texts[3][0]}),
              (std::vector<std::string>{"fig", "pear", "Apple"}));
    EXPECT_EQ(editor_->undo_stack().size(), 1u);
    // Clicked again, the table is already in order: no undo step.
    ASSERT_TRUE(click_item("Sort"));
    EXPECT_EQ(editor_->undo_stack().size(), 1u);
}

TEST_F(TablePanes, ConvertPaneOffersOneWayAndKeepsTheSeparator) {
    open(PaneKind::ConvertTableAndText, test::editor_of(three_column_table({{"a", "b", "c"}, {"d", "e", "f"}})));
    editor_->set_caret(cell_place(0, 0, 0, 0, 0), false);
    frame();
    ASSERT_TRUE(click_item("Semicolons"));
    EXPECT_EQ(state<TablePanesState>().convert_separator, ';');
    // With the caret in a table only the way to text is offered.
    EXPECT_FALSE(point_of(item_id("Convert to table")));
    ASSERT_TRUE(click_item("Convert to text"));
    // Each row becomes one paragraph with its cells joined by the separator; the paragraph after
    // the table is untouched.
    EXPECT_EQ(test::texts(*editor_), (std::vector<std::string>{"a;b;c", "d;e;f", "after"}));

    // Reopened on another document, the pane still splits at semicolons.
    open(PaneKind::ConvertTableAndText, test::editor_of(test::para("x;y") + test::para("z")));
    // The selection runs from the start of the first paragraph to the end of "z", so both become
    // rows.
    test::select(*editor_, test::body_place(0, 0), test::body_place(1, 1));
    frame();
    EXPECT_FALSE(point_of(item_id("Convert to text")));
    ASSERT_TRUE(click_item("Convert to table"));
    // "z" has no semicolon and gives one cell; its row is filled up with an empty one to match the
    // two columns of "x;y".
    EXPECT_EQ(cell_texts(), (docx::CellTexts{{"x", "y"}, {"z", ""}}));
}

TEST_F(TablePanes, FormulaPaneTypesTheResultIntoTheCell) {
    open(PaneKind::Formula, test::editor_of(three_column_table({{"1", "2", ""}, {"4", "5", ""}, {"", "", ""}})));
    // Row 2, column 0: the cells above hold 1 and 4.
    editor_->set_caret(cell_place(0, 2, 0, 0, 0), false);
    frame();
    // Small letters and spaces around the parts are accepted.
    state<TablePanesState>().formula_text = " = average ( above ) ";
    ASSERT_TRUE(click_item("Insert result"));
    // (1 + 4) / 2 = 2.5.
    EXPECT_EQ(cell_texts().at(2).at(0), "2.5");
    // Inserting the result leaves the formula as it was typed, ready for the next cell.
    EXPECT_EQ(state<TablePanesState>().formula_text, " = average ( above ) ");
}

}  // namespace
}  // namespace voru
