/*
 * Plays clicks and drags on the painted ruler and reads the outcome from the first paragraph's
 * properties XML. Pointer positions come from the geometry functions or from px distances at zoom
 * 1, where a point is 4/3 px. A harness frame that changes the document lays it out again, so a
 * test can go on with a second gesture. Expected positions in the XML are twips: 20 to a point,
 * about 566.93 to a centimetre.
 */
#include "voru/view/ruler/ruler.hpp"

#include "voru/editor/format/styles/template_styles.hpp"
#include "voru/view/ruler/tests/ruler_harness.hpp"

#include <gtest/gtest.h>
#include <regex>

namespace voru {
namespace {

using test::RulerHarness;

std::string indented(std::string_view ppr) {
    return "<w:p><w:pPr>" + std::string(ppr) + "</w:pPr><w:r><w:t>text</w:t></w:r></w:p>";
}

// In points: 36 left, 36 right and 18 for the first line, whose marker therefore stands 54 pt from
// the margin.
const std::string kIndents = R"(<w:ind w:left="720" w:right="720" w:firstLine="360"/>)";
const std::string kOneTab = R"(<w:tabs><w:tab w:val="left" w:pos="1440"/></w:tabs>)";

// The value of attribute `name` of the first element `element` in `xml`; "" without one.
std::string attribute(const std::string& xml, const std::string& element, const std::string& name) {
    std::smatch found;
    // The [^>]* parts keep the match inside one tag, so an attribute of a later element is not
    // taken for this one's.
    const std::regex pattern("<" + element + "\\b[^>]*\\b" + name + "=\"([^\"]*)\"");
    return std::regex_search(xml, found, pattern) ? found[1].str() : "";
}

std::string tabs_of(const std::string& ppr) {
    const auto start = ppr.find("<w:tabs>");
    if (start == std::string::npos) return "";
    // 9 is the length of the closing tag, which is kept in the result.
    return ppr.substr(start, ppr.find("</w:tabs>") + 9 - start);
}

// Each change on the ruler is one undo step, and one undo takes it back.
void expect_one_step(RulerHarness& h, std::size_t steps_before, const std::string& ppr_before) {
    // Undoes the change as well, so a caller that goes on afterwards starts from the paragraph as
    // it was before.
    EXPECT_EQ(h.editor.undo_stack().size(), steps_before + 1);
    h.editor.undo();
    EXPECT_EQ(h.ppr(), ppr_before);
}

TEST(Ruler, ClickOnTheColumnSetsATabOfTheChosenKindAtWholeQuarters) {
    RulerHarness h(test::para("text"));
    const RulerGeometry g = h.geometry();
    h.press({g.text_left + 30, g.top + 12});
    // 30 px snap to three quarters, 0.75 cm, which is 425.2 twips.
    EXPECT_EQ(tabs_of(h.ppr()), R"(<w:tabs><w:tab w:val="left" w:pos="425"/></w:tabs>)");
    expect_one_step(h, 0, "");

    // Four clicks on the kind button give a bar tab; a fifth gives a left one again.
    const RulerRect button = g.kind_button();
    const ImVec2 on_button{(button.x0 + button.x1) / 2, (button.y0 + button.y1) / 2};
    // Each press is a frame with the button down and one with it up, so the kind moves on by one
    // per press.
    for (int i = 0; i < 4; ++i) h.press(on_button);
    EXPECT_EQ(h.memory.new_tab_kind, docx::TabAlignment::Bar);
    h.press({g.text_left + 30, g.top + 12});
    EXPECT_EQ(tabs_of(h.ppr()), R"(<w:tabs><w:tab w:val="bar" w:pos="425"/></w:tabs>)");
    h.press(on_button);
    EXPECT_EQ(h.memory.new_tab_kind, docx::TabAlignment::Left);
}

TEST(Ruler, TabStopsAreNudgedMovedAndTakenAway) {
    struct Case {
        const char* name;
        std::function<void(RulerHarness&, ImVec2 tab)> act;
        std::string tabs;  // the w:tabs written; empty: none left
    };
    // A nudge is 0.05 cm, or 28.35 twips: 1440 becomes 1411.65 or 1468.35, written as 1412 and
    // 1468. Dragging off lets go at 60 px, past the removal depth of 48.
    const Case cases[] = {
        {"primary click", [](RulerHarness& h, ImVec2 tab) { h.press(tab); },
         R"(<w:tabs><w:tab w:val="left" w:pos="1412"/></w:tabs>)"},
        {"secondary click", [](RulerHarness& h, ImVec2 tab) { h.press(tab, true); },
         R"(<w:tabs><w:tab w:val="left" w:pos="1468"/></w:tabs>)"},
        // 130 px right of the margin: 14 quarter centimetres, 3.5 cm.
        {"drag", [](RulerHarness& h, ImVec2 tab) { h.drag_to(tab, {h.geometry().text_left + 130, tab.y}); },
         R"(<w:tabs><w:tab w:val="left" w:pos="1984"/></w:tabs>)"},
        // With Ctrl: 69 twentieths of a centimetre, 3.45 cm.
        {"fine drag", [](RulerHarness& h, ImVec2 tab) { h.drag_to(tab, {h.geometry().text_left + 130, tab.y}, true); },
         R"(<w:tabs><w:tab w:val="left" w:pos="1956"/></w:tabs>)"},
        {"drag off", [](RulerHarness& h, ImVec2 tab) { h.drag_to(tab, {tab.x, h.geometry().top + 60}); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulerHarness h(indented(kOneTab));
        const RulerGeometry g = h.geometry();
        const std::string before = h.ppr();
        // The stop at 1440 twips is 72 pt, so it stands 96 px right of the margin; 17 px down is
        // the middle of its hit square.
        c.act(h, {g.text_left + 96, g.top + 17});
        EXPECT_EQ(tabs_of(h.ppr()), c.tabs);
        expect_one_step(h, 0, before);
    }
}

TEST(Ruler, ADraggedTabShowsWhereItGoes) {
    RulerHarness h(indented(kOneTab));
    const RulerGeometry g = h.geometry();
    const ImVec2 tab{g.text_left + 96, g.top + 17};
    h.ruler(tab, true);
    // 96 + 20 = 116 px is 12.28 quarters, which snaps to 12, or 3 cm.
    h.ruler({tab.x + 20, tab.y}, true);
    ASSERT_TRUE(h.memory.hint);
    EXPECT_EQ(h.memory.hint->text, "3.00 cm");
    // 49 and then 47 px lie on either side of the removal depth of 48. Coming back up must bring
    // the distance back, so removal is settled only on letting go.
    h.ruler({tab.x + 20, g.top + 49}, true);
    EXPECT_EQ(h.memory.hint->text, "Let go to take it away");
    h.ruler({tab.x + 20, g.top + 47}, true);
    EXPECT_EQ(h.memory.hint->text, "3.00 cm");
    EXPECT_TRUE(h.hint_left);
    // The frame with the button up ends the drag and writes the stop: 3 cm are 1700.8 twips.
    h.ruler({tab.x + 20, g.top + 47});
    EXPECT_FALSE(h.memory.drag);
    EXPECT_EQ(tabs_of(h.ppr()), R"(<w:tabs><w:tab w:val="left" w:pos="1701"/></w:tabs>)");
}

TEST(Ruler, StopsAreWrittenOverTheStyleStops) {
    RulerHarness h(R"(<w:p><w:pPr><w:pStyle w:val="Tabbed"/></w:pPr><w:r><w:t>text</w:t></w:r></w:p>)");
    restore_styles(h.editor, R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                             R"(<w:style w:type="paragraph" w:styleId="Tabbed"><w:name w:val="Tabbed"/><w:pPr><w:tabs>)"
                             R"(<w:tab w:val="left" w:pos="720"/></w:tabs></w:pPr></w:style></w:styles>)");
    // Stops here if the style sheet was refused, since the paragraph would then have no inherited
    // stop to work on.
    ASSERT_TRUE(h.editor.unsaved_parts()) << "the styles were taken";
    // The harness lays out again only after a change made inside one of its own frames, and the
    // styles were replaced outside of them.
    h.lay_out();
    const RulerGeometry g = h.geometry();
    // The style's stop at 720 twips is 36 pt, or 48 px at zoom 1.
    const ImVec2 tab{g.text_left + 48, g.top + 17};
    h.drag_to(tab, {tab.x, g.top + 60});
    // The stop belongs to the style, so taking it away from this paragraph means writing an entry
    // that clears it.
    EXPECT_EQ(tabs_of(h.ppr()), R"(<w:tabs><w:tab w:val="clear" w:pos="720"/></w:tabs>)");
    h.editor.undo();
    // Nudged right, then back to where the style has it: nothing of its own is left.
    h.press(tab, true);
    // A moved style stop needs two entries: one clearing 720, where the style has it, and one for
    // the new place, 720 + 28.35.
    EXPECT_EQ(tabs_of(h.ppr()),
              R"(<w:tabs><w:tab w:val="clear" w:pos="720"/><w:tab w:val="left" w:pos="748"/></w:tabs>)");
    // 1.89 px is the 0.05 cm the stop has just moved, so the pointer meets it at its new place.
    h.press({tab.x + 1.89F, tab.y});
    EXPECT_EQ(tabs_of(h.ppr()), "");
    // An empty self-closed element would slip past tabs_of, which looks for the opening tag, so
    // the name itself must be gone.
    EXPECT_EQ(h.ppr().find("w:tabs"), std::string::npos);
}

TEST(Ruler, IndentMarkersAreDraggedAndNudged) {
    // left 36 pt, right 36 pt, first line 18 pt; each marker dropped 3 cm right of the
    // margin, the right one at the quarter centimetre from the margin nearest to 3 cm
    // left of the column's right edge (its value is worked out below).
    struct Case {
        IndentMarker kind;
        std::string left, right, first_line, hanging;
    };
    // 3 cm are 1701 twips. The first line then stands 1701 - 720 = 981 from the left indent. The
    // hanging marker moves the left indent but leaves the first line at 720 + 360 = 1080, hence a
    // hanging indent of 621. The left marker takes the first line along, so its 360 stays.
    const Case cases[] = {
        {IndentMarker::FirstLine, "720", "720", "981", ""},
        {IndentMarker::Hanging, "1701", "720", "", "621"},
        {IndentMarker::Left, "1701", "720", "360", ""},
        {IndentMarker::Right, "720", "", "360", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        RulerHarness h(indented(kIndents));
        const RulerGeometry g = h.geometry();
        const docx::ParagraphProps props = *h.editor.resolved_paragraph_properties();
        const float x = indent_marker_x(g, c.kind, props);
        const RulerRect r = indent_marker_rect(g, c.kind, x);
        const float to =
            c.kind == IndentMarker::Right ? g.text_right - 12 * g.quarter() : g.text_left + 12 * g.quarter();
        const std::string before = h.ppr();
        h.drag_to({x, (r.y0 + r.y1) / 2}, {to, (r.y0 + r.y1) / 2});
        const std::string ppr = h.ppr();
        EXPECT_EQ(attribute(ppr, "w:ind", "w:left"), c.left);
        // Snapping counts from the left margin even for the right marker. A 6.5 inch column is
        // 16.51 cm wide, so aiming at 13.51 cm lands on 13.5, and the right indent comes to about
        // 1706 twips and not 1701.
        const std::string right =
            c.right.empty() ? std::to_string(points_to_twips((g.text_right - dragged_x(g, to, false)) / g.scale))
                            : c.right;
        EXPECT_EQ(attribute(ppr, "w:ind", "w:right"), right);
        EXPECT_EQ(attribute(ppr, "w:ind", "w:firstLine"), c.first_line);
        EXPECT_EQ(attribute(ppr, "w:ind", "w:hanging"), c.hanging);
        expect_one_step(h, 0, before);
    }
}

TEST(Ruler, AClickOnAMarkerNudgesItByATwentiethOfACentimetre) {
    struct Case {
        IndentMarker kind;
        bool right_click;
        const char* attribute;
        const char* value;
    };
    // A primary click moves the marker 28.35 twips to the left and a secondary click to the right:
    // 360 becomes 332 or 388. Moving the right marker to the right makes its indent smaller, hence
    // 692 there too.
    const Case cases[] = {
        {IndentMarker::FirstLine, false, "w:firstLine", "332"},
        {IndentMarker::FirstLine, true, "w:firstLine", "388"},
        {IndentMarker::Left, false, "w:left", "692"},
        {IndentMarker::Right, true, "w:right", "692"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        RulerHarness h(indented(kIndents));
        const RulerGeometry g = h.geometry();
        const float x = indent_marker_x(g, c.kind, *h.editor.resolved_paragraph_properties());
        const RulerRect r = indent_marker_rect(g, c.kind, x);
        h.press({x, (r.y0 + r.y1) / 2}, c.right_click);
        EXPECT_EQ(attribute(h.ppr(), "w:ind", c.attribute), c.value);
        EXPECT_EQ(h.editor.undo_stack().size(), 1U);
        // A click leaves a hint behind just as a drag does.
        ASSERT_TRUE(h.memory.hint);
    }
}

TEST(Ruler, NothingWithoutASelection) {
    RulerHarness h(test::para("text"));
    h.editor.clear_selection();
    const RulerGeometry g = h.geometry();
    // The same spot sets a tab in the click test above; here the document's revision must not
    // move.
    h.press({g.text_left + 30, g.top + 12});
    EXPECT_EQ(h.editor.revision(), 0U);
    EXPECT_FALSE(ruler_band(h.editor, {h.scene.frames, h.scene.layout.layout->blocks, h.scene.view, {0, 0, 1600, 1200}}));
}

}  // namespace
}  // namespace voru
