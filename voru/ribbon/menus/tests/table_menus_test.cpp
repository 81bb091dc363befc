// The menus of the table tabs, the Arrange groups and the Reading Room.

#include "docx/drawings/new_pictures.hpp"
#include "docx/body/table.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/ribbon/menus/tests/menu_test_support.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::body_place;
using test::MenuBench;
using test::para;

// "ab", a picture, "cd", the picture selected.
Editor picture_selected() {
    // The two letters take offsets 0 to 2 and the picture counts as one position, so the selection
    // from 2 to 3 holds exactly the picture.
    Editor editor = test::editor_of("<w:p><w:r><w:t>ab</w:t></w:r>" +
                                    docx::inline_picture_run_xml("rId5", 1000, 2000, 1, "p.png") +
                                    "<w:r><w:t>cd</w:t></w:r></w:p>");
    editor.select_exactly(Selection{body_place(0, 2), body_place(0, 3)});
    return editor;
}

TEST(TableMenus, ArrangeItemsMoveAndWrapTheSelectedPicture) {
    MenuBench bench(picture_selected());
    // "Wrap text" stands on both tabs, and both must read the same picture's state.
    for (std::string_view tab : {"Layout", "Picture format"})
        EXPECT_TRUE(bench.checked(tab, "Wrap text", "In line with text")) << tab;
    EXPECT_TRUE(bench.choose("Picture format", "Position on page", "Bottom right"));
    EXPECT_TRUE(bench.checked("Picture format", "Position on page", "Bottom right"));
    EXPECT_FALSE(bench.checked("Picture format", "Position on page", "Bottom centre"));
    // A position on the page takes the picture out of the line, so the inline item that fits the
    // starting state must lose its mark.
    EXPECT_FALSE(bench.checked("Picture format", "Position on page", "In line with text"));
    EXPECT_TRUE(bench.choose("Layout", "Wrap text", "Behind text"));
    // The result is dereferenced unchecked, which needs the picture to be still selected after
    // each change.
    EXPECT_EQ(selected_picture(bench.editor)->second.wrap, docx::TextWrap::BehindText);
    EXPECT_TRUE(bench.checked("Layout", "Wrap text", "Behind text"));
    EXPECT_TRUE(bench.choose("Layout", "Position on page", "In line with text"));
    EXPECT_TRUE(selected_picture(bench.editor)->second.is_inline);
    // Three choices changed the picture: "Bottom right", "Behind text" and "In line with text".
    // Asking for check marks adds no step.
    EXPECT_EQ(bench.editor.undo_stack().size(), 3U);

    // Without a drawing nothing is checked, and the operations change nothing.
    MenuBench none(test::editor_of(para("text")));
    none.editor.set_caret(body_place(0, 0), false);
    // The labels come from the control itself, so an item added to the menu is covered without a
    // change here.
    for (const MenuItem& item : test::control_labelled("Layout", "Wrap text").items)
        EXPECT_FALSE(none.checked("Layout", "Wrap text", item.label)) << item.label;
    for (const MenuItem& item : test::control_labelled("Layout", "Position on page").items)
        EXPECT_FALSE(none.checked("Layout", "Position on page", item.label)) << item.label;
    // The choice still reports true although there is no drawing to wrap; the empty undo stack is
    // what shows that nothing changed.
    EXPECT_TRUE(none.choose("Layout", "Wrap text", "Square"));
    EXPECT_TRUE(none.editor.undo_stack().empty());
}

TEST(TableMenus, ReadingRoomSettings) {
    MenuBench bench(test::editor_of(para("text")));
    // reading_room has to hold a value before the loop reads through it. A default-made one
    // already counts as "Moderate".
    bench.view.reading_room = ReadingRoom{};
    EXPECT_TRUE(bench.checked("Reading Room", "Column width", "Moderate"));
    // The rows build on one another, because one bench runs them all and each row lists the full
    // state after it. "Narrow" sets 380, which stays to the end; "Inverse" sets the first setting
    // to 2, so "Three lines" expects 380, 2 and 3. Reordering rows means working out the numbers
    // again.
    const std::tuple<std::string_view, std::string_view, float, std::uint8_t, std::uint8_t> cases[] = {
        {"Column width", "Very wide", 760.0F, 0, 0},
        {"Column width", "Narrow", 380.0F, 0, 0},
        {"Page colour", "Sepia", 380.0F, 1, 0},
        {"Page colour", "Inverse", 380.0F, 2, 0},
        {"Line focus", "Three lines", 380.0F, 2, 3},
        {"Line focus", "None", 380.0F, 2, 0},
    };
    for (const auto& [control, item, width, colour, focus] : cases) {
        EXPECT_TRUE(bench.choose("Reading Room", control, item));
        EXPECT_FLOAT_EQ(bench.view.reading_room->column_width, width) << item;
        EXPECT_EQ(bench.view.reading_room->first_setting, colour) << item;
        EXPECT_EQ(bench.view.reading_room->second_setting, focus) << item;
        EXPECT_TRUE(bench.checked("Reading Room", control, item)) << item;
    }
}

TEST(TableMenus, TableItemsRunTheTableCommandsAndOpenTheTablePane) {
    // Block 0 is the paragraph and block 1 the table, with two rows of three cells.
    const std::string content = para("before") + test::table(test::row(test::cell(para("a")) + test::cell(para("b")) +
                                                                       test::cell(para("c"))) +
                                                             test::row(test::cell(para("d")) + test::cell(para("e")) +
                                                                       test::cell(para("f"))));
    MenuBench bench(test::editor_of(content));
    // Block 1, row 1, cell 1, all counted from zero: the cell with "e". "Delete rows" then takes
    // the row d, e, f and leaves one.
    bench.editor.put_caret_in_cell(1, 1, 1);
    EXPECT_TRUE(bench.choose("Table layout", "Delete", "Delete rows"));
    EXPECT_EQ(table_at(bench.editor.document().body, 1)->rows.size(), 1U);
    EXPECT_TRUE(bench.choose("Table layout", "Select", "Select table"));
    // Either form of selection passes, a range of cells or an ordinary selection.
    EXPECT_TRUE(bench.editor.cell_range() || bench.editor.selection());
    for (const auto& [control, item] : {std::pair{"Row height", "More row settings"}, {"Column width", "More column settings"}}) {
        EXPECT_TRUE(bench.choose("Table layout", control, item));
        // Exactly one request is expected in both rounds, so taken() must also empty the list;
        // otherwise the second round would see two.
        EXPECT_EQ(bench.taken(), std::vector<UiRequest>{PaneKind::TableProperties});
    }
    EXPECT_TRUE(bench.enabled("Table design", "Borders", "Inside vertical border"));
    EXPECT_FALSE(bench.enabled("Table design", "Pen weight", "1 pt"));
    bench.choose("Table design", "Borders", "Outside borders");
    // The choice is kept under the key "table.borders". at() throws when there is no entry, which
    // fails the test as well.
    EXPECT_EQ(bench.ribbon.border_choices.at("table.borders"), "Outside borders");
}

// The sizes in centimetres of the Row height and Column width menus reach the table in
// twips; AutoFit and Quick tables run their table commands.
TEST(TableMenus, SizesFitsAndQuickTablesFromTheirMenus) {
    const std::string content = para("before") + test::table(test::row(test::cell(para("a")) + test::cell(para("b"))));
    // A centimetre is 1440 / 2.54 = 566.93 twips, rounded to the nearest whole: 0.5 cm is 283.46
    // and gives 283, 2 cm is 1133.86 and gives 1134. The patterns stop after w:val, so further
    // attributes may follow.
    const std::pair<std::string_view, std::string_view> sizes[] = {
        {"0.5 cm", R"(<w:trHeight w:val="283")"},   {"0.75 cm", R"(<w:trHeight w:val="425")"},
        {"1 cm", R"(<w:trHeight w:val="567")"},     {"1.5 cm", R"(<w:trHeight w:val="850")"},
        {"2 cm", R"(<w:trHeight w:val="1134")"},
    };
    for (const auto& [label, written] : sizes) {
        // A new bench for each label, so the height found was written by this choice and not by an
        // earlier one.
        MenuBench bench(test::editor_of(content));
        bench.editor.put_caret_in_cell(1, 0, 0);
        EXPECT_TRUE(bench.choose("Table layout", "Row height", label));
        EXPECT_NE(bench.editor.document().body.to_xml().find(written), std::string::npos) << label;
    }
    // Same conversion: 3 cm is 1700.79 and gives 1701, 8 cm is 4535.43 and gives 4535. The pattern
    // names just the attribute, so it matches in whichever element carries the width.
    const std::pair<std::string_view, std::string_view> widths[] = {
        {"3 cm", R"(w:w="1701")"}, {"6 cm", R"(w:w="3402")"}, {"8 cm", R"(w:w="4535")"}};
    for (const auto& [label, written] : widths) {
        MenuBench bench(test::editor_of(content));
        bench.editor.put_caret_in_cell(1, 0, 0);
        EXPECT_TRUE(bench.choose("Table layout", "Column width", label));
        EXPECT_NE(bench.editor.document().body.to_xml().find(written), std::string::npos) << label;
    }
    MenuBench fit(test::editor_of(content));
    fit.editor.put_caret_in_cell(1, 0, 0);
    EXPECT_TRUE(fit.choose("Table layout", "AutoFit", "Fixed column width"));
    EXPECT_NE(fit.editor.document().body.to_xml().find(R"(<w:tblLayout w:type="fixed"/>)"), std::string::npos);
    MenuBench quick(test::editor_of(para("text")));
    quick.editor.set_caret(body_place(0, 0), false);
    EXPECT_TRUE(quick.choose("Insert", "Quick tables", "Calendar"));
    // The caret's paragraph stays block 0 and the new table comes after it as block 1.
    EXPECT_NE(table_at(quick.editor.document().body, 1), nullptr);
}

}  // namespace
}  // namespace voru
