// The colour drop-downs of the ribbon: what a picked swatch does to the runs, the
// paragraphs, the page and the table cells, and the drop-down that offers them.

#include "docx/package/settings.hpp"
#include "docx/tests/text_counting.hpp"
#include "voru/ribbon/model/colour_swatches.hpp"
#include "voru/ribbon/menus/shading_swatches.hpp"
#include "voru/ribbon/menus/tests/menu_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <string>
#include <utility>
#include <vector>

namespace voru {
namespace {

using docx::test::occurrences;
using test::body_place;
using test::cell_place;
using test::MenuBench;

// Searches the control's swatches in order for an exact name and returns a reference into that
// list, so the result lives as long as the list does.
const ColourSwatch& swatch_named(const RibbonControl& control, std::string_view name) {
    for (const ColourSwatch& swatch : control.colours)
        if (swatch.name == name) return swatch;
    ADD_FAILURE() << control.label << ": " << name;
    // A reference has to be returned and there is none to give, so once the failure is recorded
    // the whole test program ends here, along with the tests still to run.
    std::abort();
}

// Goes from the labels straight to the pick, without opening a popup. The tab is needed because
// "Shading" stands both on Home, for paragraphs, and on Table design, for cells.
void pick(MenuBench& bench, std::string_view tab, std::string_view control, std::string_view swatch) {
    const RibbonControl& picker = test::control_labelled(tab, control);
    run_colour_pick(bench.target(), picker, swatch_named(picker, swatch));
}

// Highlight and font colour act on the selected runs and are remembered for the
// controls; the empty choice takes the property away and is remembered as empty.
TEST(ColourSwatches, RunColoursAreWrittenAndRemembered) {
    const struct {
        const char* control;
        const char* swatch;
        const char* written;  // in the run's w:rPr; null: neither property is there
        // A pointer to member lets one loop read last_highlight in some cases and last_font_colour
        // in the others.
        std::string RibbonState::*remembered;
        const char* remembered_value;
    } cases[] = {
        {"Highlight", "Turquoise", R"(<w:highlight w:val="cyan"/>)", &RibbonState::last_highlight, "cyan"},
        {"Highlight", "No highlight", nullptr, &RibbonState::last_highlight, ""},
        {"Font colour", "#C00000", R"(<w:color w:val="C00000"/>)", &RibbonState::last_font_colour, "C00000"},
        {"Font colour", "Automatic", nullptr, &RibbonState::last_font_colour, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.swatch);
        // The run starts with both properties, so a removal has something to remove and a written
        // value must replace an old one, as "cyan" replaces "red". A new bench per case also
        // starts the undo count at zero.
        MenuBench bench(test::editor_of(test::formatted_para(R"(<w:color w:val="00B050"/><w:highlight w:val="red"/>)",
                                                             "word")));
        test::select(bench.editor, body_place(0, 0), body_place(0, 4));
        pick(bench, "Home", c.control, c.swatch);
        const std::string rpr = test::rpr_of(bench.editor, 0, "word");
        // A removal case looks just for the property of its own control: after "No highlight" that
        // is w:highlight, while the run's w:color plays no part in the check.
        const std::string_view property = std::string_view(c.control) == "Highlight" ? "w:highlight" : "w:color";
        if (c.written)
            EXPECT_TRUE(rpr.contains(c.written)) << rpr;
        else
            EXPECT_FALSE(rpr.contains(property)) << rpr;
        EXPECT_EQ(bench.ribbon.*c.remembered, c.remembered_value);
        EXPECT_EQ(bench.editor.undo_stack().size(), 1U);
    }
}

TEST(ColourSwatches, ParagraphShadingActsOnTheCaretParagraphInOneStep) {
    MenuBench bench(test::editor_of(test::para("one") + test::para("two")));
    bench.editor.set_caret(body_place(1, 1), false);
    pick(bench, "Home", "Shading", "Yellow");
    EXPECT_TRUE(test::paragraph(bench.editor, 1).ppr.contains(R"(<w:shd w:val="clear" w:color="auto" w:fill="FFFF00"/>)"))
        << test::paragraph(bench.editor, 1).ppr;
    EXPECT_FALSE(test::paragraph(bench.editor, 0).ppr.contains("w:shd"));
    // Counted before the second pick, so the one step belongs to "Yellow" alone.
    EXPECT_EQ(bench.editor.undo_stack().size(), 1U);
    pick(bench, "Home", "Shading", "No colour");
    EXPECT_FALSE(test::paragraph(bench.editor, 1).ppr.contains("w:shd"));
}

// The colour is the first child of w:document, one at a time, shown through the
// setting; no colour takes both away, and Undo brings back what was there.
TEST(ColourSwatches, PageColourWritesTheBackgroundAndItsSetting) {
    MenuBench bench(test::editor_of(test::para("one"), ""));
    // Reads the package anew on each call, so the same lambda serves before and after a pick or an
    // undo.
    const auto setting = [&] {
        return docx::setting_element(bench.editor.document().package, "w:displayBackgroundShape");
    };
    const auto document_xml = [&] { return bench.editor.document().body.to_xml(); };

    pick(bench, "Design", "Page colour", "Light orange");
    // The second colour must replace the first: one w:background is expected below, with the
    // FFF2CC of "Light gold".
    pick(bench, "Design", "Page colour", "Light gold");
    const std::string xml = document_xml();
    const std::size_t root = xml.find("<w:document");
    // The left side is the offset just after the root's start tag. Equality means that nothing,
    // not even white space, stands between that tag and w:background.
    EXPECT_EQ(xml.find('>', root) + 1, xml.find(R"(<w:background w:color="FFF2CC"/>)")) << xml;
    EXPECT_EQ(occurrences(xml, "<w:background"), 1U);
    EXPECT_EQ(setting(), "<w:displayBackgroundShape/>");
    EXPECT_TRUE(bench.editor.unsaved_parts());

    // Taken right before the repeated pick, so the rise can come from that pick alone. The XML
    // stays the same while the revision grows, and whatever is kept by revision, such as
    // LabelCounts, is then taken afresh.
    const std::uint64_t revision = bench.editor.revision();
    pick(bench, "Design", "Page colour", "Light gold");
    EXPECT_GT(bench.editor.revision(), revision) << "the same colour again still counts";
    EXPECT_EQ(document_xml(), xml);

    pick(bench, "Design", "Page colour", "No colour");
    EXPECT_FALSE(document_xml().contains("<w:background"));
    EXPECT_EQ(setting(), std::nullopt);

    // One undo has to restore both the element in the body and the setting in the package, so
    // removing them must have been a single step.
    bench.editor.undo();
    EXPECT_EQ(document_xml(), xml);
    EXPECT_EQ(setting(), "<w:displayBackgroundShape/>");
}

// The cells of a range over two rows, or the caret's cell alone; no colour takes w:shd
// away and keeps the rest of each w:tcPr.
TEST(ColourSwatches, TableShadingShadesTheRangeOrTheCaretCell) {
    // w:tcW and w:vAlign are there as neighbours: the schema orders the children of w:tcPr, and
    // w:shd belongs between these two.
    const std::string cell = "<w:tc><w:tcPr><w:tcW w:w=\"1000\" w:type=\"dxa\"/><w:vAlign w:val=\"center\"/></w:tcPr>"
                             "<w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc>";
    // Three rows of two cells give six cells, which the counts below rest on.
    const std::string table = test::table(test::row(cell + cell) + test::row(cell + cell) + test::row(cell + cell));
    const std::string shading = R"(<w:shd w:val="clear" w:color="auto" w:fill="D9D9D9"/>)";
    const std::string in_order = R"(<w:tcW w:w="1000" w:type="dxa"/>)" + shading + R"(<w:vAlign w:val="center"/>)";

    MenuBench range(test::editor_of(table));
    // The range is drawn upwards, from row 1 to row 0, with both ends in cell 1. Four shaded cells
    // are expected all the same: two rows taken whole, two cells in each.
    range.editor.select_cells(
        CellRangeSelection{.table = 0, .anchor_row = 1, .anchor_cell = 1, .focus_row = 0, .focus_cell = 1});
    pick(range, "Table design", "Shading", "#D9D9D9");
    std::string xml = range.editor.document().body.to_xml();
    EXPECT_EQ(occurrences(xml, in_order), 4U) << xml;
    // Equal to the count of in_order above, so there is no w:shd in a wrong place or in the third
    // row.
    EXPECT_EQ(occurrences(xml, "<w:shd"), 4U);
    EXPECT_EQ(range.editor.undo_stack().size(), 1U);
    EXPECT_FALSE(range.editor.cell_range());
    EXPECT_EQ(range.editor.selection()->focus, cell_place(0, 0, 1, 0, 0)) << "the range's first cell";

    MenuBench caret(test::editor_of(table));
    caret.editor.set_caret(cell_place(0, 2, 1, 0, 1), false);
    pick(caret, "Table design", "Shading", "#D9D9D9");
    EXPECT_EQ(occurrences(caret.editor.document().body.to_xml(), "<w:shd"), 1U);
    // The caret was set after the "x", at offset 1; the pick leaves it in the same cell but at
    // offset 0.
    EXPECT_EQ(caret.editor.selection()->focus, cell_place(0, 2, 1, 0, 0));
    pick(caret, "Table design", "Shading", "No colour");
    xml = caret.editor.document().body.to_xml();
    EXPECT_FALSE(xml.contains("<w:shd"));
    // All six cells have w:tcW directly followed by w:vAlign again, so the cell that was shaded is
    // back to its first form.
    EXPECT_EQ(occurrences(xml, R"(<w:tcW w:w="1000" w:type="dxa"/><w:vAlign w:val="center"/>)"), 6U);

    MenuBench outside(test::editor_of(test::para("one")));
    outside.editor.set_caret(body_place(0, 0), false);
    pick(outside, "Table design", "Shading", "#D9D9D9");
    EXPECT_EQ(outside.editor.status_message(), "Put the caret in a table first.");
    EXPECT_TRUE(outside.editor.undo_stack().empty());
}

// The drop-down below a colour picker: its swatch for the remembered colour outlined
// dark, a pick carried out and the popup closed; other controls get their menu.
TEST(ColourSwatches, TheDropDownPicksASwatchAndCloses) {
    MenuBench bench(test::editor_of(test::para("word")));
    test::select(bench.editor, body_place(0, 0), body_place(0, 4));
    const RibbonControl& highlight = test::control_labelled("Home", "Highlight");
    constexpr ImU32 kCurrentOutline = IM_COL32(15, 23, 42, 255);
    // Set between frames and used up by the next one, so an activation is asked for once.
    std::optional<ImGuiID> activate;
    bool open = true;
    bool done = false;
    std::vector<ImDrawVert> vertices;
    const auto frame = [&] {
        platform::run_headless_frame(bench.gui, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImGui::Begin("probe");
            if (activate) ImGui::ActivateItem(*activate);
            activate.reset();
            // The exchange passes true in the first frame alone, which opens the popup once. The
            // call stands before "|| done" so that it still runs after a pick; the other way
            // round, short-circuiting would skip it.
            done = ribbon_menu_popup(bench.target(), highlight, std::exchange(open, false)) || done;
            const ImGuiContext& g = *ImGui::GetCurrentContext();
            // The window is null until the popup has begun. The vertices are copied inside the
            // frame because the draw list is reset when the window is next drawn; after the popup
            // closes, the last copy stays.
            if (!g.OpenPopupStack.empty() && g.OpenPopupStack.back().Window)
                vertices.assign(g.OpenPopupStack.back().Window->DrawList->VtxBuffer.begin(),
                                g.OpenPopupStack.back().Window->DrawList->VtxBuffer.end());
            ImGui::End();
        });
    };
    // ImGui measures a new auto-sized window in its first frame, so size and drawing are looked at
    // after the second.
    frame();
    frame();
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    ASSERT_FALSE(g.OpenPopupStack.empty());
    const ImGuiWindow* popup = g.OpenPopupStack.back().Window;
    EXPECT_GE(popup->Size.x, 200);
    // Nothing has been picked on this bench yet, so the outline marks the colour the ribbon state
    // starts with.
    EXPECT_TRUE(std::ranges::any_of(vertices, [&](const ImDrawVert& v) { return v.col == kCurrentOutline; }))
        << "the remembered yellow is outlined";
    // An index from zero into the highlight list: yellow is 0, bright green 1, turquoise 2.
    const int turquoise = 2;
    // Rebuilds the swatch's ImGui id from outside. Each hash is the seed of the next, from the
    // popup's id through two strings and the index to the item's label, so this chain must follow
    // the popup's own id nesting exactly or the activation reaches nothing.
    ImGuiID id = ImHashStr("swatches", 0, popup->ID);
    id = ImHashStr("format.highlight", 0, id);
    id = ImHashStr("##swatch", 0, ImHashData(&turquoise, sizeof(turquoise), id));
    activate = id;
    // ActivateItem queues the request in one frame and the item answers it in the next, hence two
    // frames.
    frame();
    frame();
    EXPECT_TRUE(done);
    EXPECT_TRUE(g.OpenPopupStack.empty());
    EXPECT_EQ(bench.ribbon.last_highlight, "cyan");
    EXPECT_TRUE(test::rpr_of(bench.editor, 0, "word").contains(R"(<w:highlight w:val="cyan"/>)"));
}

}  // namespace
}  // namespace voru
