// Cell margins written into the table's properties, and the centimetres the table
// panes type turned into twips.

#include "docx/xml/units.hpp"
#include "voru/editor/tables/table_editing.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace voru {
namespace {

// A twip is 1/1440 inch and an inch is 2.54 cm, so 5 cm come to 2834.6 twips and round to 2835.
TEST(CellMargins, CentimetresAsTwips) {
    struct Case {
        float centimetres;
        std::uint32_t twips;
    };
    // The last three cases have no twip value of their own: a negative length and a NaN become 0,
    // and a length too large for 32 bits stops at the maximum.
    const Case cases[] = {
        {2.5F, 1417}, {0.3F, 170}, {5, 2835}, {0.19F, 108}, {0, 0}, {-1, 0}, {std::nanf(""), 0},
        {1e10F, std::numeric_limits<std::uint32_t>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(docx::centimetres_to_unsigned_twips(c.centimetres), c.twips) << c.centimetres;
}

// One editor runs through both cases, so the second call meets the margins the first one wrote and
// has to replace them.
TEST(CellMargins, ReplaceTheTablesMarginsWhole) {
    Editor editor = test::table_editor(test::table_fixture("regular").table);
    test::target_cells(editor, {1, 1});
    struct Case {
        std::array<float, 4> centimetres;
        std::string written;
    };
    // In the second case -2 cm is written as 0, and 100 cm, about 56693 twips, is held at 31680,
    // which is 22 inches.
    const Case cases[] = {
        {{0, 0.19F, 0, 0.19F},
         R"(<w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/>)"
         R"(<w:right w:w="108" w:type="dxa"/></w:tblCellMar>)"},
        {{5, 5, -2, 100},
         R"(<w:tblCellMar><w:top w:w="2835" w:type="dxa"/><w:left w:w="2835" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/>)"
         R"(<w:right w:w="31680" w:type="dxa"/></w:tblCellMar>)"},
    };
    for (const Case& c : cases) {
        set_table_cell_margins(editor, c.centimetres);
        const std::string xml = test::table_xml(editor);
        EXPECT_TRUE(xml.contains(c.written)) << xml;
        // The first and the last match being the same means the element occurs once.
        EXPECT_EQ(xml.find("<w:tblCellMar>"), xml.rfind("<w:tblCellMar>")) << xml;
        EXPECT_EQ(editor.selection()->focus.cell, (CellRef{0, 1, 1}));
    }
    EXPECT_EQ(editor.undo_stack().size(), 2u);
    // The same margins again change nothing.
    set_table_cell_margins(editor, cases[1].centimetres);
    EXPECT_EQ(editor.undo_stack().size(), 2u);

    // The margins of case 0 differ from those now in the table, so the unchanged undo count shows
    // the refusal and not an edit without effect.
    editor.set_caret(test::body_place(1, 0), false);
    set_table_cell_margins(editor, cases[0].centimetres);
    EXPECT_EQ(editor.status_message(), "Put the caret in a table first.");
    EXPECT_EQ(editor.undo_stack().size(), 2u);
}

}  // namespace
}  // namespace voru
