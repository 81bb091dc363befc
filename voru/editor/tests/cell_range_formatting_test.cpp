/*
 * Checks that a formatting command given while a cell range is selected reaches exactly the cells
 * in that range. Each case supplies a way to select, a command and a test for one cell's
 * paragraph. The loop opens a new document, selects, formats, collects the cells that pass and
 * compares them with the expected set. It then checks that the range survives, that the toggle's
 * state follows it, and that one undo restores the XML.
 */
#include "docx/styles/run_toggle.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace voru {
namespace {

using test::cell;
using test::cell_place;
using test::editor_of;
using test::para;
using test::row;
using test::table;

using Cells = std::set<std::pair<std::size_t, std::size_t>>;

// The first paragraph of a cell of the table at block 1.
const docx::Paragraph& cell_paragraph(const Editor& editor, std::size_t r, std::size_t c) {
    // The table has to be at block 1, and the cell's first block has to be a paragraph; both hold
    // for the document built in the loop below.
    return *container_of(editor.document().body, CellRef{1, r, c})->blocks.front()->paragraph();
}

// Looking at the first run is enough here, since a cell's text is built as a single piece and the
// command formats whole cells. The paragraph must have a run, because front() on an empty list is
// undefined.
bool first_run_has(const docx::Paragraph& paragraph, std::string_view element) {
    return paragraph.runs.front().rpr.str().find(element) != std::string::npos;
}

TEST(CellRange, FormattingAppliesToEveryCell) {
    struct Case {
        std::string name;
        std::function<void(Editor&)> select;
        std::function<void(Editor&)> format;
        std::function<bool(const docx::Paragraph&)> formatted;
        // The cells that should be formatted, as row and cell index; a cell missing from the
        // result and one too many both fail the comparison.
        Cells cells;
        std::optional<docx::RunToggle> button;  // the toggle whose state shows the range's
    };
    const auto select_part = [](std::size_t r, std::size_t c, TablePart part) {
        // The values are captured by copy, because the returned function runs in the loop, long
        // after this call has ended.
        return [=](Editor& editor) {
            editor.set_caret(cell_place(1, r, c, 0, 0), false);
            editor.select_table_part(part);
        };
    };
    const Cells header = {{0, 0}, {0, 1}, {0, 2}};
    // The XML stores font sizes in half points, so the size case asks for 14 and looks for 28.
    const std::vector<Case> cases = {
        {"row, Ctrl+B", select_part(0, 1, TablePart::Row),
         [](Editor& editor) { editor.toggle_run_flag(docx::RunToggle::Bold); },
         [](const docx::Paragraph& p) { return first_run_has(p, "<w:b/>"); }, header, docx::RunToggle::Bold},
        {"header row dragged across, italic",
         [](Editor& editor) {
             // The caret starts after the first character of the first cell and is then extended
             // to the very start of the third. Neither end covers its whole cell, yet the result
             // has to be a range over all three header cells.
             editor.set_caret(cell_place(1, 0, 0, 0, 1), false);
             editor.set_caret(cell_place(1, 0, 2, 0, 0), true);
         },
         [](Editor& editor) { editor.toggle_run_flag(docx::RunToggle::Italic); },
         [](const docx::Paragraph& p) { return first_run_has(p, "<w:i/>"); }, header, docx::RunToggle::Italic},
        {"column, Ctrl+R", select_part(1, 2, TablePart::Column), [](Editor& editor) { editor.set_alignment(2); },
         [](const docx::Paragraph& p) { return p.ppr.str().find(R"(<w:jc w:val="right"/>)") != std::string::npos; },
         {{0, 2}, {1, 2}}, std::nullopt},
        {"table, font size", select_part(1, 1, TablePart::Table),
         [](Editor& editor) { editor.apply_run_format({docx::RunFormatChange::Size{14}}); },
         [](const docx::Paragraph& p) { return first_run_has(p, R"(<w:sz w:val="28"/>)"); },
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = editor_of(para("before") +
                                  table(row(cell(para("Code")) + cell(para("Item")) + cell(para("Qty"))) +
                                        row(cell(para("X-1")) + cell(para("Bolt")) + cell(para("2")))) +
                                  para("after"));
        // Kept from before the selection, to be compared with the XML after the undo.
        const std::string original = editor.document().body.to_xml();
        c.select(editor);
        ASSERT_TRUE(editor.cell_range());
        if (c.button) EXPECT_FALSE(editor.run_flag_active(*c.button));
        c.format(editor);
        Cells formatted;
        for (std::size_t r = 0; r < 2; ++r)
            for (std::size_t column = 0; column < 3; ++column)
                if (c.formatted(cell_paragraph(editor, r, column))) formatted.insert({r, column});
        EXPECT_EQ(formatted, c.cells);
        EXPECT_TRUE(editor.cell_range());
        if (c.button) {
            EXPECT_TRUE(editor.run_flag_active(*c.button));
            // One cell that is not formatted shows the button off.
            editor.select_cells({1, 0, 0, 1, 2});
            // The range now covers both rows, and the second one was not formatted, so the toggle
            // has to read as off.
            EXPECT_FALSE(editor.run_flag_active(*c.button));
        }
        // The command makes one undo step however many cells it formats, and changing the
        // selection adds none.
        EXPECT_EQ(editor.undo_stack().size(), 1u);
        editor.undo();
        EXPECT_EQ(editor.document().body.to_xml(), original);
    }
}

}  // namespace
}  // namespace voru
