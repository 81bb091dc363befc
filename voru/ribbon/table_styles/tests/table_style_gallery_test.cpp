/*
 * Tests the table-style list and what choosing a style does to a document. The list test parses a
 * styles part on its own. The editing tests give a fixture document a styles part, place the caret
 * or a cell range, call choose_table_style directly without drawing a menu, and read the outcome
 * back from the XML, the selection, the undo stack and the status message. The last test follows a
 * choice through saving and PDF export to the painted lines and fills.
 */
#include "voru/ribbon/table_styles/table_style_gallery.hpp"

#include "docx/format/style_edit.hpp"
#include "platform/text_system.hpp"
#include "voru/export/pdf/document_pdf.hpp"
#include "voru/editor/tables/tests/table_fixtures.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::table_editor;
using test::table_fixture;
using test::target_cells;
using test::table_xml;

const std::string kStylesOpen = R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";
const std::string kTableNormal =
    R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/></w:style>)";

// The id and the name go into the XML unescaped, so they must not hold quotes, ampersands or angle
// brackets.
std::string table_style(std::string_view id, std::string_view name) {
    return std::string(R"(<w:style w:type="table" w:styleId=")") + std::string(id) + R"("><w:name w:val=")" +
           std::string(name) + R"("/></w:style>)";
}

// The regular 3 by 3 table, and a paragraph after it, with these styles.
Editor editor_with_table_styles(std::string_view styles) {
    Editor editor = table_editor(table_fixture("regular").table);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns an Editor.
    EXPECT_TRUE(docx::set_styles_xml(test::EditorInternals::document(editor),
                                     kStylesOpen + std::string(styles) + "</w:styles>"));
    return editor;
}

// Counts the definitions in the serialised styles. The needle includes the closing quote, so
// "TableGrid" is not found in a longer id that starts the same way.
std::size_t definitions_of(const Editor& editor, std::string_view id) {
    const std::string text = docx::styles_xml(editor.document());
    const std::string needle = "w:styleId=\"" + std::string(id) + "\"";
    std::size_t count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

// The style id of the first table in the XML that names one, or an empty string when none does.
std::string table_style_of(const Editor& editor) {
    const std::string xml = table_xml(editor);
    const std::size_t at = xml.find("<w:tblStyle w:val=\"");
    if (at == std::string::npos) return {};
    // 19 is the length of the text searched for above, up to and including its opening quote; the
    // two must change together.
    const std::size_t start = at + 19;
    return xml.substr(start, xml.find('"', start) - start);
}

// The second case writes "zebra" before "My light" but expects them the other way round and the
// name as "Zebra", so the list follows the parsed styles' order and names, not those of the XML
// text.
TEST(TableStyleGallery, DocumentStylesInListOrderThenTheMissingBuiltIns) {
    using Entries = std::vector<TableStyleEntry>;
    const auto entries = [](std::string_view styles) {
        return table_style_entries(docx::Styles::parse(kStylesOpen + std::string(styles) + "</w:styles>"));
    };
    // TableNormal is left out, so a document with no other table style offers just the built-ins.
    EXPECT_EQ(entries(kTableNormal), (Entries{{"TableGrid", "Table Grid"},
                                              {"GridTable1Light", "Grid Table 1 Light"},
                                              {"GridTable4-Accent1", "Grid Table 4 Accent 1"}}));
    // A built-in the document defines is listed once, by the document's name and in its place.
    EXPECT_EQ(entries(kTableNormal + table_style("Zebra", "zebra") + table_style("GridTable1Light", "My light")),
              (Entries{{"GridTable1Light", "My light"},
                       {"Zebra", "Zebra"},
                       {"TableGrid", "Table Grid"},
                       {"GridTable4-Accent1", "Grid Table 4 Accent 1"}}));
}

TEST(TableStyleGallery, ChoosingAddsTheDefinitionOnceAndStylesTheCaretsTable) {
    Editor editor = editor_with_table_styles(kTableNormal);
    target_cells(editor, {1, 2});
    choose_table_style(editor, "TableGrid");
    EXPECT_EQ(definitions_of(editor, "TableGrid"), 1U);
    EXPECT_TRUE(editor.unsaved_parts());
    EXPECT_EQ(table_style_of(editor), "TableGrid");
    // Adding the definition and styling the table together leave a single undo step.
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    EXPECT_EQ(editor.selection(), (Selection{test::cell_place(0, 1, 2, 0, 0), test::cell_place(0, 1, 2, 0, 0)}));
    // Cells are listed row by row, so row 1, column 2 of three columns, counted from zero, is at 1
    // * 3 + 2 = 5. Its text must survive the change of style.
    EXPECT_EQ(test::cell_texts(table_xml(editor))[5], "b3");

    // The same choice again: no second definition, no undo step.
    choose_table_style(editor, "TableGrid");
    EXPECT_EQ(definitions_of(editor, "TableGrid"), 1U);
    EXPECT_EQ(editor.undo_stack().size(), 1U);

    // The step takes the table back to no style; the definition stays.
    editor.undo();
    EXPECT_EQ(table_style_of(editor), "");
    EXPECT_EQ(definitions_of(editor, "TableGrid"), 1U);
}

// The definition is added even though no table can take it. That leaves no undo step, so
// unsaved_parts is what shows that the document changed.
TEST(TableStyleGallery, OutsideATableTheDefinitionIsStillAdded) {
    Editor editor = editor_with_table_styles(kTableNormal);
    // Block 0 is the table and block 1 the paragraph after it.
    editor.select_exactly(Selection{test::body_place(1, 0), test::body_place(1, 0)});
    choose_table_style(editor, "GridTable4-Accent1");
    EXPECT_EQ(definitions_of(editor, "GridTable4-Accent1"), 1U);
    EXPECT_TRUE(editor.unsaved_parts());
    EXPECT_EQ(editor.status_message(), "Put the caret in a table first.");
    EXPECT_TRUE(editor.undo_stack().empty());
}

TEST(TableStyleGallery, ACellRangeLeavesTheCaretInItsFirstCornerClampedToItsRow) {
    // A ragged table whose first row has three cells: row 1 cell 4 (1-based) clamps to its third.
    Editor editor = table_editor(table_fixture("ragged").table);
    ASSERT_TRUE(
        docx::set_styles_xml(test::EditorInternals::document(editor), kStylesOpen + kTableNormal + "</w:styles>"));
    // Counted from zero, the range runs between row 2, column 1 and row 0, column 3. The caret is
    // expected in the upper corner, with column 3 reduced to 2, and not at the range's smallest
    // column, 1.
    target_cells(editor, {2, 1}, docx::CellPos{0, 3});
    choose_table_style(editor, "GridTable1Light");
    EXPECT_EQ(table_style_of(editor), "GridTable1Light");
    EXPECT_FALSE(editor.cell_range());
    EXPECT_EQ(editor.selection(), (Selection{test::cell_place(0, 0, 2, 0, 0), test::cell_place(0, 0, 2, 0, 0)}));
}

TEST(TableStyleGallery, AProtectedDocumentIsLeftAlone) {
    Editor editor = test::editor_of(table_fixture("regular").table + test::para("after"),
                                    R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)");
    ASSERT_TRUE(
        docx::set_styles_xml(test::EditorInternals::document(editor), kStylesOpen + kTableNormal + "</w:styles>"));
    // Starts from a saved state, so that the check of unsaved_parts below shows what the choice
    // did and not what the setup did.
    editor.mark_saved();
    target_cells(editor, {0, 0});
    choose_table_style(editor, "TableGrid");
    EXPECT_EQ(definitions_of(editor, "TableGrid"), 0U);
    EXPECT_FALSE(editor.unsaved_parts());
    EXPECT_EQ(table_style_of(editor), "");
    // Only the presence of a message is checked, not its wording.
    EXPECT_TRUE(editor.status_message().has_value());
}

// Each common style chosen on a document without it shows in the exported PDF: its
// borders in their colour, and for Grid Table 4 Accent 1 the first row's shading.
TEST(TableStyleGallery, AChosenStyleShowsInTheExportedPdf) {
    struct Case {
        std::string_view id;
        PaintRect or_line;  // a colour the page must hold: a fill, else a border line
        bool fill;
    };
    const std::array<Case, 3> cases{{
        {"TableGrid", {.r = 0, .g = 0, .b = 0}, false},
        {"GridTable1Light", {.r = 0x99, .g = 0x99, .b = 0x99}, false},
        {"GridTable4-Accent1", {.r = 0x44, .g = 0x72, .b = 0xC4}, true},
    }};
    platform::TextSystem text;
    LayoutSession session{text};
    std::uint64_t id = 1;
    // The cases share one layout session, and each export gets an id of its own: 1, 2, then 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Editor editor = editor_with_table_styles(kTableNormal);
        target_cells(editor, {0, 0});
        choose_table_style(editor, c.id);
        auto saved = editor.save_to_bytes();
        // A failed ASSERT ends the whole test, so the cases after it do not run.
        ASSERT_TRUE(saved);
        auto pdf = export_document_pdf(session, **saved, id++, "styled", MarkupMode::NoMarkup);
        ASSERT_TRUE(pdf) << pdf.error();
        ASSERT_FALSE(pdf->drawing.empty());
        const auto same_colour = [&](const auto& item) {
            return item.r == c.or_line.r && item.g == c.or_line.g && item.b == c.or_line.b;
        };
        std::size_t found = 0;
        // Only the first page is searched. The case decides which kind of item counts: rectangles
        // for a fill, lines for borders, so an item of the right colour but the other kind adds
        // nothing.
        for (const PaintItem& item : pdf->drawing.front().items) {
            if (const auto* rect = std::get_if<PaintRect>(&item.kind); rect && c.fill && same_colour(*rect)) ++found;
            if (const auto* line = std::get_if<PaintLine>(&item.kind); line && !c.fill && same_colour(*line)) ++found;
        }
        // Shading fills the three cells of the first row; borders draw the grid's lines.
        EXPECT_GE(found, c.fill ? 3U : 8U);
    }
}

}  // namespace
}  // namespace voru
