// What ribbon controls show over a small document: checked toggles, value boxes, colour
// bars, border options and which controls take clicks, per selection.

#include "docx/package/blank.hpp"
#include "voru/editor/tables/appearance/table_style_choice.hpp"
#include "voru/editor/tables/insert_table.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/ribbon/controls/control_state.hpp"
#include "voru/ribbon/controls/ribbon_control.hpp"
#include "voru/ribbon/tests/ribbon_test_support.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

using test::body_place;
using test::cell_place;
using test::control_labelled;

// Builds one paragraph with a single run. The property elements come before the content, as the
// schema orders them, and may be empty. The text goes in unescaped, so it must hold no markup
// characters.
std::string paragraph(std::string_view ppr, std::string_view rpr, std::string_view text) {
    return "<w:p><w:pPr>" + std::string(ppr) + "</w:pPr><w:r><w:rPr>" + std::string(rpr) +
           "</w:rPr><w:t>" + std::string(text) + "</w:t></w:r></w:p>";
}

// Blocks: 0 bold 12 pt, 1 plain, 2 centred in a named font, 3 justified with a double
// underline at 10.5 pt, 4 aligned to the end, 5 a table, 6 plain.
Editor sample_editor() {
    // The table look turns on the first row and, through noHBand 0, the banded rows; noVBand 1
    // turns the banded columns off. The attribute is negative, so 0 means shown. The first row is
    // also marked as a repeated header, and its first cell has no vAlign, to test the default.
    const std::string table =
        "<w:tbl><w:tblPr><w:tblStyle w:val=\"GridTable\"/>"
        "<w:tblLook w:firstRow=\"1\" w:lastRow=\"0\" w:firstColumn=\"0\" w:lastColumn=\"0\" w:noHBand=\"0\" "
        "w:noVBand=\"1\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>"
        "<w:tr><w:trPr><w:tblHeader/></w:trPr>" +
        test::cell(test::para("Head")) +
        "<w:tc><w:tcPr><w:vAlign w:val=\"center\"/></w:tcPr>" + test::para("Middle") + "</w:tc></w:tr>" +
        "<w:tr><w:tc><w:tcPr><w:vAlign w:val=\"bottom\"/></w:tcPr>" + test::para("Low") + "</w:tc>" +
        test::cell(test::para("Plain cell")) + "</w:tr></w:tbl>";
    // Font sizes are in half points: 24 is 12 pt and 21 is 10.5 pt. The cases name blocks by
    // index, so a new block belongs at the end; put earlier, it would shift the table away from
    // index 5.
    return test::editor_of(test::formatted_para("<w:b/><w:sz w:val=\"24\"/>", "Bold text") + test::para("Plain text") +
                           paragraph("<w:jc w:val=\"center\"/>", "<w:rFonts w:ascii=\"Liberation Serif\"/>", "Centred") +
                           paragraph("<w:jc w:val=\"both\"/>", "<w:u w:val=\"double\"/><w:sz w:val=\"21\"/>", "Double") +
                           paragraph("<w:jc w:val=\"end\"/>", "", "Right") + table + test::para("After"));
}

// The defaults describe an enabled, unchecked control without a value, so a row needs to name only
// what differs.
struct Expected {
    std::string_view tab, label;
    bool enabled = true;
    bool checked = false;
    // Unset means that the control must show no value, not that the value is left unchecked.
    std::optional<std::string_view> value{};
};

struct Case {
    const char* where;
    // Unset stands for no selection at all, which differs from a caret in plain text.
    std::optional<Place> caret;
    std::vector<Expected> controls;
};

// Each case puts a bare caret in one place and compares several controls with their expected
// state. The places in the table are given by block, row and column: in block 5, row 0 and column
// 1 is the cell aligned to the middle, and row 1 and column 0 the one aligned to the bottom.
TEST(ControlState, FollowsTheSelection) {
    // Boxes fall back to their own label where the text names nothing: Font in the plain
    // paragraph, Table style outside a table. Font size does not; it shows 10 for a run without a
    // size, and no value at all without a selection.
    const std::vector<Case> cases = {
        {"bold 12 pt",
         body_place(0, 2),
         {{"Home", "Bold", true, true},
          {"Home", "Italic", true, false},
          {"Home", "Font size", true, false, "12"},
          {"Home", "Align left", true, true}}},
        {"plain",
         body_place(1, 2),
         {{"Home", "Bold", true, false},
          {"Home", "Underline", true, false},
          {"Home", "Font size", true, false, "10"},
          {"Home", "Font", true, false, "Font"},
          {"Home", "Align left", true, true},
          {"Home", "Centre", true, false},
          {"Home", "Bullets", true, false},
          // No styles part: neither the block's style nor a default style is found.
          {"Home", "Style", true, false, "Normal"},
          // Outside a table the table controls stay enabled but show nothing.
          {"Table design", "Header row", true, false},
          {"Table design", "Table style", true, false, "Table style"},
          {"Table layout", "Align to top of cell", true, false},
          {"Table layout", "Repeat header rows", true, false},
          // Nothing drawn is selected.
          {"Picture format", "Wrap text", false},
          {"Picture format", "Crop", false},
          {"Shape format", "Edit text", false}}},
        {"centred in a named font",
         body_place(2, 1),
         {{"Home", "Centre", true, true}, {"Home", "Align left", true, false}, {"Home", "Font", true, false, "Liberation Serif"}}},
        {"justified, double underline, 10.5 pt",
         body_place(3, 1),
         {{"Home", "Justify", true, true}, {"Home", "Underline", true, true}, {"Home", "Font size", true, false, "10.5"}}},
        {"aligned to the end", body_place(4, 1), {{"Home", "Align right", true, true}, {"Home", "Justify", true, false}}},
        {"header cell without vAlign",
         cell_place(5, 0, 0, 0, 1),
         {{"Table design", "Header row", true, true},
          {"Table design", "First column", true, false},
          {"Table design", "Banded rows", true, true},
          {"Table design", "Total row", true, false},
          {"Table design", "Banded columns", true, false},
          // No style of the document has the id: the id itself.
          {"Table design", "Table style", true, false, "GridTable"},
          {"Table layout", "Align to top of cell", true, true},
          {"Table layout", "Align to middle of cell", true, false},
          {"Table layout", "Repeat header rows", true, true}}},
        {"cell aligned to the middle",
         cell_place(5, 0, 1, 0, 1),
         {{"Table layout", "Align to top of cell", true, false}, {"Table layout", "Align to middle of cell", true, true}}},
        {"cell aligned to the bottom in a row that is no header",
         cell_place(5, 1, 0, 0, 1),
         {{"Table layout", "Align to bottom of cell", true, true}, {"Table layout", "Repeat header rows", true, false}}},
        {"no selection",
         std::nullopt,
         {{"Home", "Bold", false, false},
          {"Home", "Font size", false},
          {"File", "New", true},
          {"Table design", "Header row", true, false},
          {"Table design", "Table style", true, false, "Table style"}}},
    };
    // One editor serves all the cases, which works because each of them first sets or clears the
    // selection.
    Editor editor = sample_editor();
    const RibbonState ribbon;
    for (const Case& c : cases) {
        if (c.caret)
            editor.select_exactly(Selection{*c.caret, *c.caret});
        else
            editor.clear_selection();
        // The facts are read from the editor as it stands now, so this has to come after the
        // selection is changed; facts kept from an earlier case would describe the wrong place.
        const EditorFacts facts = read_editor_facts(editor, ViewSettings{});
        for (const Expected& e : c.controls) {
            const ControlState state = control_state(control_labelled(e.tab, e.label), ribbon, editor, facts);
            EXPECT_EQ(state.enabled, e.enabled) << c.where << ": " << e.label;
            EXPECT_EQ(state.checked, e.checked) << c.where << ": " << e.label;
            // An expected value that is unset turns into nullopt here, so a control that shows a
            // value where its row names none fails the test.
            EXPECT_EQ(state.value, e.value ? std::optional<std::string>(*e.value) : std::nullopt)
                << c.where << ": " << e.label;
        }
    }
}

// On a new blank document the boxes name what the text is in: the default font and size
// at the caret in its empty paragraph, the table style of the caret's table (the default
// one while it names none), and the zoom in its button's label.
TEST(RibbonBoxes, ShowTheCurrentValue) {
    // A blank package has the styles that sample_editor lacks, which is why the values differ from
    // the case table above: Calibri and 11 here, Font and 10 there.
    auto opened = Editor::open(docx::blank_docx(), std::nullopt, "Document1.docx");
    // Ends the test if the document did not open, since the next line dereferences the result.
    ASSERT_TRUE(opened);
    Editor& editor = *opened;
    editor.set_caret(body_place(0, 0), false);
    const RibbonState ribbon;
    ViewSettings view;
    // Returns the control's value, or its label where it has none; Zoom needs the second way. The
    // view is captured by reference and the facts are read anew on each call, so changes to the
    // document or the zoom show in the next call.
    const auto shown = [&](std::string_view tab, std::string_view label) {
        const ControlState state =
            control_state(control_labelled(tab, label), ribbon, editor, read_editor_facts(editor, view));
        return state.value ? state.value : state.label;
    };
    EXPECT_EQ(shown("Home", "Font"), "Calibri");
    EXPECT_EQ(shown("Home", "Font size"), "11");
    insert_new_table(editor, 2, 2);
    // Inserting the table has to leave the caret in one of its cells, because the style box
    // describes the table around the caret.
    ASSERT_TRUE(editor.selection() && editor.selection()->focus.cell);
    EXPECT_EQ(shown("Table design", "Table style"), "Normal Table");
    choose_table_style(editor, "GridTable4-Accent1");
    // The style is chosen by its id but shown by its name. In sample_editor no style has the id,
    // so there the box shows the id itself.
    EXPECT_EQ(shown("Table design", "Table style"), "Grid Table 4 Accent 1");
    EXPECT_EQ(shown("View", "Zoom"), "100%");
    // Zoom is a factor, so 1.5 reads as 150%.
    view.zoom = 1.5F;
    EXPECT_EQ(shown("View", "Zoom"), "150%");
}

// A box too narrow for its label is widened to hold it; one wide enough keeps its width.
TEST(RibbonBoxes, AreWideEnoughForTheirLabel) {
    // The second argument is the width of the label. At 90 the box grows to 106, which is 16 more
    // than the label; at 25 the label would need far less than 152, so the box stays at 152.
    EXPECT_EQ(control_size(control_labelled("Mailings", "Recipient shown"), 90).x, 106);
    EXPECT_EQ(control_size(control_labelled("Home", "Font"), 25).x, 152);
}

TEST(ControlState, BulletsAndNumberingFollowTheListOfTheFirstSelectedParagraph) {
    Editor editor = test::fixture_editor("lists.docx");
    // Finds the first body paragraph whose first run starts with the text, so the test does not
    // depend on block numbers in the fixture. Blocks that are not paragraphs give null and are
    // passed over, and the check for empty runs comes before front(), which is undefined on an
    // empty list.
    const auto block_of = [&](std::string_view text) {
        for (std::size_t i = 0; i < editor.document().body.blocks.size(); ++i)
            if (const docx::Paragraph* p = editor.document().body.blocks[i]->paragraph();
                p && !p->runs.empty() && p->runs.front().text.starts_with(text))
                return i;
        // Records a failure without stopping, so a missing text is reported by name and the test
        // goes on with block 0. The typed zero below keeps both returns of the lambda the same
        // type.
        ADD_FAILURE() << text;
        return std::size_t{0};
    };
    // The inner pair is Bullets, then Numbering. The heading before the list checks that neither
    // is on outside a list.
    const std::pair<std::string_view, std::pair<bool, bool>> cases[] = {
        {"A bulleted list", {false, false}},
        {"Apples", {true, false}},
        {"Open the package", {false, true}},
    };
    const RibbonState ribbon;
    for (const auto& [text, checked] : cases) {
        // The caret goes before the first character, where the paragraph's list must already
        // count.
        const Place at = body_place(block_of(text), 0);
        editor.select_exactly(Selection{at, at});
        const EditorFacts facts = read_editor_facts(editor, ViewSettings{});
        EXPECT_EQ(control_state(control_labelled("Home", "Bullets"), ribbon, editor, facts).checked, checked.first) << text;
        EXPECT_EQ(control_state(control_labelled("Home", "Numbering"), ribbon, editor, facts).checked, checked.second)
            << text;
    }
}

// Each case changes one or two view settings and checks one toggle of the View tab. Several
// settings are tested twice, since turning one view on also has to turn Print layout off.
TEST(ControlState, ViewSettingsShowAsChecked) {
    struct ViewCase {
        const char* setting;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*set)(ViewSettings&);
        std::string_view label;
        bool checked;
    };
    const ViewCase cases[] = {
        {"default", [](ViewSettings&) {}, "Print layout", true},
        {"default", [](ViewSettings&) {}, "Vertical", true},
        {"default", [](ViewSettings&) {}, "Formatting marks", false},
        {"marks", [](ViewSettings& v) { v.formatting_marks = true; }, "Formatting marks", true},
        {"read mode", [](ViewSettings& v) { v.read_mode = true; }, "Print layout", false},
        {"read mode", [](ViewSettings& v) { v.read_mode = true; }, "Read mode", true},
        {"two pages", [](ViewSettings& v) { v.pages_across = 2; }, "Multiple pages: pages side by side", true},
        {"two pages in read mode",
         [](ViewSettings& v) {
             // Two pages across alone check the toggle in the case before; with read mode on as
             // well it must be unchecked, though pages_across is still 2.
             v.pages_across = 2;
             v.read_mode = true;
         },
         "Multiple pages: pages side by side", false},
        {"side to side", [](ViewSettings& v) { v.pages_across = kSideToSidePages; }, "Side to side", true},
        {"draft", [](ViewSettings& v) { v.view_mode = ViewMode::Draft; }, "Draft", true},
        {"draft", [](ViewSettings& v) { v.view_mode = ViewMode::Draft; }, "Print layout", false},
        {"split", [](ViewSettings& v) { v.split_view = true; }, "Split", true},
        {"gridlines off", [](ViewSettings& v) { v.table_gridlines = false; }, "Gridlines", false},
    };
    const RibbonState ribbon;
    for (const ViewCase& c : cases) {
        Editor editor = sample_editor();
        // Fresh settings for each case, so that read mode or draft from one case does not carry
        // into the next.
        ViewSettings view;
        c.set(view);
        const EditorFacts facts = read_editor_facts(editor, view);
        EXPECT_EQ(control_state(control_labelled("View", c.label), ribbon, editor, facts).checked, c.checked)
            << c.setting << ": " << c.label;
    }
}

// The bars depend on the colours remembered in the ribbon state, not on the text at the caret, so
// the document stays the same throughout.
TEST(ControlState, ColourBarsShowTheLastChosenColour) {
    Editor editor = sample_editor();
    const RibbonControl& highlight = control_labelled("Home", "Highlight");
    const RibbonControl& font_colour = control_labelled("Home", "Font colour");
    struct ColourCase {
        std::string_view last_highlight, last_font_colour;
        std::optional<platform::Rgba> highlight_bar, font_bar;
    };
    // Highlights are given by name and font colours as six hex digits, with or without a leading #
    // and in either case: #2f5496 gives 0x2F, 0x54, 0x96. Alpha is 255 in each bar. The value
    // 12345 is one digit short, so it gives no bar.
    const ColourCase cases[] = {
        // At start: yellow and red.
        {"yellow", "FF0000", platform::Rgba{255, 255, 0, 255}, platform::Rgba{255, 0, 0, 255}},
        {"green", "#2f5496", platform::Rgba{0, 255, 0, 255}, platform::Rgba{0x2F, 0x54, 0x96, 255}},
        // "No highlight" has no colour of its own; an unknown value none either.
        {"", "auto", std::nullopt, std::nullopt},
        {"purple", "12345", std::nullopt, std::nullopt},
    };
    RibbonState ribbon;
    for (const ColourCase& c : cases) {
        ribbon.last_highlight = c.last_highlight;
        ribbon.last_font_colour = c.last_font_colour;
        const EditorFacts facts = read_editor_facts(editor, ViewSettings{});
        EXPECT_EQ(control_state(highlight, ribbon, editor, facts).colour, c.highlight_bar) << c.last_highlight;
        EXPECT_EQ(control_state(font_colour, ribbon, editor, facts).colour, c.font_bar) << c.last_font_colour;
    }
    // A disabled control has no bar.
    editor.clear_selection();
    // Uses a new RibbonState because the loop ends on values that have no bar even when the
    // control is enabled. With the starting yellow, a missing bar can only come from the cleared
    // selection.
    EXPECT_FALSE(control_state(highlight, RibbonState{}, editor, read_editor_facts(editor, ViewSettings{})).colour);
}

// The remembered option is kept in the ribbon state under the control's command, here
// para.borders, so it does not depend on a selection.
TEST(ControlState, BorderButtonsShowTheRememberedOptionEvenWhenDisabled) {
    Editor editor = sample_editor();
    RibbonState ribbon;
    const RibbonControl& borders = control_labelled("Home", "Borders");
    // Before anything is remembered the option is unset; the button does not fall back to a
    // default.
    EXPECT_FALSE(control_state(borders, ribbon, editor, read_editor_facts(editor, ViewSettings{})).border_option);
    ribbon.border_choices["para.borders"] = "Outside borders";
    editor.clear_selection();
    const ControlState state = control_state(borders, ribbon, editor, read_editor_facts(editor, ViewSettings{}));
    // Confirms that the control really is disabled, or the next check would say nothing about
    // disabled buttons.
    EXPECT_FALSE(state.enabled);
    EXPECT_EQ(state.border_option, "Outside borders");
    // Only the border buttons remember one.
    ribbon.border_choices["format.bold"] = "Top border";
    // Bold has an entry under its own command, yet must show no option, so an entry in the map is
    // not enough by itself.
    EXPECT_FALSE(
        control_state(control_labelled("Home", "Bold"), ribbon, editor, read_editor_facts(editor, ViewSettings{}))
            .border_option);
}

// Trailing zeros and the point go, but real fractions stay: 12 gives 12 and 8.25 keeps both
// decimals. All the inputs are exact in binary, so rounding plays no part in the result.
TEST(ControlState, SizeValuesDropWholeDecimals) {
    const std::pair<float, std::string_view> cases[] = {{12, "12"}, {10.5F, "10.5"}, {8.25F, "8.25"}, {72, "72"}, {0.5F, "0.5"}};
    for (const auto& [points, text] : cases) EXPECT_EQ(format_size_value(points), text) << points;
}

}  // namespace
}  // namespace voru
