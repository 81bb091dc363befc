/*
 * Checks how a click in the borders preview becomes a chosen side, and how chosen borders and
 * shading reach the document. Two tests call the hit test and the merge directly. The others go
 * through the fixture: they open the pane on a small document, place or clear the caret, run a
 * frame so the pane loads from it, then click and compare the pane's state or the document. The
 * fixture turns preview offsets into screen clicks, so its points have to agree with the geometry
 * that the hit test is checked against.
 */
#include "docx/drawings/paragraph_borders.hpp"
#include "docx/xml/schema_order.hpp"
#include "voru/editor/format/borders/borders_choice.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/export/export_drawing.hpp"
#include "voru/panes/borders/borders_pane_state.hpp"
#include "voru/panes/borders/borders_preview.hpp"
#include "voru/panes/pages/page_panes_state.hpp"
#include "voru/panes/tests/pane_test_support.hpp"
#include "voru/panes/tests/schema_order_check.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using docx::BorderSpec;
using test::PaneBody;

// The side markup goes in as given, in the caller's order and without escaping, so a test decides
// exactly what the pane finds.
std::string bordered(std::string_view pbdr, std::string_view text) {
    return "<w:p><w:pPr><w:pBdr>" + std::string(pbdr) + "</w:pBdr></w:pPr><w:r><w:t>" + std::string(text) +
           "</w:t></w:r></w:p>";
}

// The size is in eighths of a point, as w:sz is: 12 means 1.5 pt. The space is fixed at 1.
std::string side(std::string_view name, std::string_view val, unsigned size, std::string_view colour) {
    return "<w:" + std::string(name) + " w:val=\"" + std::string(val) + "\" w:sz=\"" + std::to_string(size) +
           "\" w:space=\"1\" w:color=\"" + std::string(colour) + "\"/>";
}

// Borders with a top, left and bottom side as given and no right or between.
docx::ParagraphBorders three_sides(std::optional<BorderSpec> top, std::optional<BorderSpec> left,
                                   std::optional<BorderSpec> bottom) {
    docx::ParagraphBorders borders;
    borders.top = top;
    borders.left = left;
    borders.bottom = bottom;
    return borders;
}

TEST(BordersPreview, AClickMeansTheNearestSideWithin14Pixels) {
    // The preview spans 0,0 to 260,130: the inner box 24,16 to 236,114, the line
    // between at 65.
    struct Case {
        ImVec2 point;
        std::optional<ParagraphBorderSide> side;
    };
    // The limit is exclusive: (130, 3) is 13 px above the top line and counts, (130, 2) is 14 px
    // above and does not. (24, 16) lies on both Top and Left and gives Top, and (236, 114) lies on
    // Bottom and Right and gives Bottom, so a tie goes to the side that comes first in the enum.
    // (30, 60) is 6 px from Left but 5 px from Between, so the nearer line wins.
    const Case cases[] = {
        {{130, 16}, ParagraphBorderSide::Top},
        {{130, 3}, ParagraphBorderSide::Top},
        {{130, 114}, ParagraphBorderSide::Bottom},
        {{24, 40}, ParagraphBorderSide::Left},
        {{236, 90}, ParagraphBorderSide::Right},
        {{130, 65}, ParagraphBorderSide::Between},
        {{130, 40}, std::nullopt},
        {{130, 2}, std::nullopt},
        {{24, 16}, ParagraphBorderSide::Top},
        {{236, 114}, ParagraphBorderSide::Bottom},
        {{30, 60}, ParagraphBorderSide::Between},
        {{37, 60}, ParagraphBorderSide::Between},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(preview_side_at({0, 0}, {260, 130}, c.point), c.side);
    }
}

// merged_borders takes a side from the choice where its changed flag is set, even if that side is
// absent there, and from the paragraph otherwise. Here Top becomes red, Left is removed although
// the paragraph has a thin one, and Bottom stays thin.
TEST(BordersChoiceEdits, ChangedSidesReplaceAndTheOthersStay) {
    const BorderSpec red{"FF0000", 8, 1};
    const BorderSpec thin{std::nullopt, 2};
    BordersChoice choice;
    choice.line = red;
    choice.toggle(ParagraphBorderSide::Top);
    choice.toggle(ParagraphBorderSide::Left);
    choice.toggle(ParagraphBorderSide::Left);  // twice: absent, but changed
    EXPECT_EQ(choice.changed, (std::array<bool, 5>{true, true, false, false, false}));

    EXPECT_EQ(merged_borders(choice, three_sides(std::nullopt, thin, thin)), three_sides(red, std::nullopt, thin));

    // A new size reaches the sides that are present; Left, toggled off above, must not come back.
    choice.line.size = 10;
    choice.apply_line_to_sides();
    EXPECT_EQ(choice.sides.top->size, 10u);
    EXPECT_FALSE(choice.sides.left);
}

class BordersPane : public PaneBody {
protected:
    BordersPane() { height_ = 900; }  // the whole pane, Apply included
    // The top left corner of the preview, found with the pointer.
    ImVec2 preview_origin() {
        const ImGuiID preview = item_id("##borders-preview");
        // Any point inside the preview will do as a start, because the walk below finds the corner
        // from it.
        const std::optional<ImVec2> inside = point_of(preview);
        EXPECT_TRUE(inside);
        if (!inside) return {};
        // Each probe draws a whole frame with the pointer at that point, since ImGui works out the
        // hovered item while drawing.
        const auto hovered = [&](ImVec2 at) {
            frame(at);
            return ImGui::GetCurrentContext()->HoveredId == preview;
        };
        // Steps up and then left one pixel at a time while the preview stays hovered, so the
        // result is the last pixel still inside it. The checks against 0 end the walk at the
        // window's edge.
        ImVec2 corner = *inside;
        while (corner.y > 0 && hovered({corner.x, corner.y - 1})) --corner.y;
        while (corner.x > 0 && hovered({corner.x - 1, corner.y})) --corner.x;
        return corner;
    }
    void click_side(ImVec2 origin, ParagraphBorderSide which) {
        // Indexed by the enum's value, so the order must stay Top, Left, Bottom, Right, Between.
        // The points suit a preview drawn at its full 260 by 130; a narrower one would put Right
        // elsewhere.
        const ImVec2 offsets[] = {{130, 16}, {24, 40}, {130, 114}, {236, 90}, {130, 65}};
        const ImVec2 at = offsets[static_cast<std::size_t>(which)];
        click({origin.x + at.x, origin.y + at.y});
    }
    // Looks among the top-level blocks of the body; a paragraph inside a table cell needs its
    // cell's own block list.
    docx::ParagraphBorders borders_of(std::size_t block) {
        return docx::paragraph_borders_at(editor_->document().body.blocks, block);
    }
};

// Follows one edit from the click through the document, the undo stack and the saved XML to the
// exported page.
TEST_F(BordersPane, ClickingASideOfThePreviewTogglesItAndApplyWritesIt) {
    open(PaneKind::BordersAndShading, test::editor_of(bordered(side("bottom", "double", 12, "00FF00"), "one")));
    editor_->set_caret(test::body_place(0, 1), false);
    frame();
    const BorderSpec bottom = *borders_of(0).bottom;
    // With no top border to read, the pane takes its current line from the bottom one.
    EXPECT_EQ(state<ParagraphBordersValues>().choice.line, bottom);

    const ImVec2 origin = preview_origin();
    click_side(origin, ParagraphBorderSide::Top);
    EXPECT_EQ(state<ParagraphBordersValues>().choice.sides.top, bottom);
    // Two clicks leave Left absent but marked as changed, so Apply must not write it.
    click_side(origin, ParagraphBorderSide::Left);
    click_side(origin, ParagraphBorderSide::Left);
    EXPECT_FALSE(state<ParagraphBordersValues>().choice.sides.left);
    // The shading is set in the state directly, without its menu; the flag has to be set with it
    // to mark the value as the user's change.
    state<ParagraphBordersValues>().shading = "00B050";
    state<ParagraphBordersValues>().shading_changed = true;
    ASSERT_TRUE(click_item("Apply"));

    EXPECT_EQ(borders_of(0), three_sides(bottom, std::nullopt, bottom));
    EXPECT_EQ(docx::paragraph_shading(editor_->document().body.blocks, 0), "00B050");
    // Borders and shading go in together as a single undo step.
    EXPECT_EQ(editor_->undo_stack().size(), 1u);
    // The editor remembers the applied line, which a paragraph without borders is later offered.
    EXPECT_EQ(editor_->border_line(), bottom);
    const std::string saved = test::saved_main_part(*editor_);
    // The match runs from the opening of w:pBdr straight into w:top, so it also proves that the
    // new top is written before the existing bottom.
    EXPECT_NE(saved.find("<w:pBdr><w:top w:val=\"double\""), std::string::npos);
    EXPECT_NE(saved.find(R"(<w:shd w:val="clear" w:color="auto" w:fill="00B050"/>)"), std::string::npos);

    // The export paints both borders in their colour and the shading under the text.
    const PaintList pages =
        paint_document_for_export(layout_, editor_->document(), 9, editor_->revision(), MarkupMode::NoMarkup);
    ASSERT_FALSE(pages.empty());
    std::size_t green_lines = 0;
    bool shaded = false;
    for (const PaintItem& item : pages[0].items) {
        // The comparison adds 1 for a line in pure green, 00FF00.
        if (const auto* line = std::get_if<PaintLine>(&item.kind))
            green_lines += line->r == 0 && line->g == 255 && line->b == 0;
        // 00B050 is 0, 176, 80 in decimal.
        if (const auto* rect = std::get_if<PaintRect>(&item.kind))
            shaded |= rect->r == 0 && rect->g == 176 && rect->b == 80;
    }
    // A lower bound, one line for the top and one for the bottom, so the test does not depend on
    // how many strokes a double border is painted with.
    EXPECT_GE(green_lines, 2u);
    EXPECT_TRUE(shaded);
}

TEST_F(BordersPane, ApplyingATopKeepsEachParagraphsOwnBottomAndRemovesWhatWasTakenAway) {
    open(PaneKind::BordersAndShading,
         test::editor_of(bordered(side("bottom", "single", 4, "FF0000") + side("left", "single", 4, "FF0000"), "one") +
                         bordered(side("bottom", "dotted", 8, "0000FF"), "two") +
                         bordered(side("bottom", "dashed", 10, "auto"), "three")));
    // The pane loads from the paragraph at the caret, here the dashed one of size 10, while Apply
    // covers the whole selection.
    test::select(*editor_, test::body_place(0, 0), test::body_place(2, 0));  // the caret on the third
    frame();
    BordersChoice& choice = state<ParagraphBordersValues>().choice;
    EXPECT_EQ(choice.line.size, 10u);  // shown as 1.25 pt, kept as 10
    const ImVec2 origin = preview_origin();
    // Bottom is never clicked, so it stays unchanged and each paragraph keeps its own. Left ends
    // absent but changed, which takes the red left border off the first paragraph even though the
    // third never had one.
    click_side(origin, ParagraphBorderSide::Top);
    click_side(origin, ParagraphBorderSide::Left);  // absent here: on, then off again
    click_side(origin, ParagraphBorderSide::Left);
    // Taken before Apply, since the bottoms are compared with what the paragraphs held until then.
    const docx::ParagraphBorders before[] = {borders_of(0), borders_of(1), borders_of(2)};
    ASSERT_TRUE(click_item("Apply"));
    for (std::size_t b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        const docx::ParagraphBorders after = borders_of(b);
        EXPECT_EQ(after.bottom, before[b].bottom);
        EXPECT_FALSE(after.left);
        ASSERT_TRUE(after.top);
        EXPECT_EQ(after.top->size, 10u);
    }

    // Taking every side away removes the borders element.
    frame();
    // None has to count as a change to the bottoms too, which differ between the paragraphs;
    // otherwise they would survive Apply.
    ASSERT_TRUE(click_item("None"));
    ASSERT_TRUE(click_item("Apply"));
    for (std::size_t b = 0; b < 3; ++b) EXPECT_EQ(test::paragraph(*editor_, b).ppr.find("w:pBdr"), std::string::npos);
}

// Both border panes offer the same seven weights, 0.25 pt to 3 pt, written in points.
// In Borders and shading a row carries a sample of its line and puts the weight onto
// the sides already there; 4.5 pt is no longer offered.
TEST_F(BordersPane, BothPanesOfferTheSharedWeightRows) {
    // A row of the open popup inside the ID scope of its weight.
    const auto weight_row = [](std::string_view label, int eighths) {
        // Rebuilds the ID that ImGui gives a row: the popup's ID seeds the hash of the weight, and
        // that seeds the hash of the label. A popup must be open, because the stack's last entry
        // is read without a check.
        const ImGuiWindow* popup = ImGui::GetCurrentContext()->OpenPopupStack.back().Window;
        return ImHashStr(label.data(), label.size(), ImHashData(&eighths, sizeof eighths, popup->ID));
    };
    open(PaneKind::BordersAndShading, test::editor_of(bordered(side("bottom", "single", 4, "FF0000"), "one")));
    editor_->set_caret(test::body_place(0, 1), false);
    frame();
    BordersChoice& choice = state<ParagraphBordersValues>().choice;
    press(item_id("##border-width"));
    // 4.5 pt would be 36 eighths. No such row exists, so the press changes nothing and the popup
    // stays open for the next one.
    press(weight_row("4.5 pt", 36));
    EXPECT_EQ(choice.line.size, 4u);
    press(weight_row("1.5 pt", 12));
    EXPECT_EQ(choice.line.size, 12u);
    ASSERT_TRUE(choice.sides.bottom);
    // The new weight reaches the bottom border that is there and adds no top.
    EXPECT_EQ(choice.sides.bottom->size, 12u);
    EXPECT_FALSE(choice.sides.top);

    open(PaneKind::PageBorders, test::editor_of(test::para("page")));
    frame();
    press(item_id("##width", {"page-border"}));
    press(popup_item_id("2.25 pt"));
    ASSERT_TRUE(state<PagePanesState>().page_border);
    // 2.25 pt times 8 is 18.
    EXPECT_EQ(state<PagePanesState>().page_border->border.size, 18u);
}

// In a table cell the pane reads the caret's own paragraph: a plain one starts without
// sides and the line last applied, a bordered one with its borders; Apply writes there.
TEST_F(BordersPane, InATableCellItReadsAndWritesTheCellsParagraph) {
    open(PaneKind::BordersAndShading,
         test::editor_of(test::table(
             test::row(test::cell(test::para("in cell") + bordered(side("top", "wave", 6, "0000FF"), "below"))))));
    editor_->set_caret(test::cell_place(0, 0, 0, 0, 1), false);
    frame();
    EXPECT_EQ(state<ParagraphBordersValues>().choice.sides, docx::ParagraphBorders{});
    // Nothing has been applied in this editor yet, so the line is the starting one: no colour and
    // size 4, which is 0.5 pt.
    EXPECT_EQ(state<ParagraphBordersValues>().choice.line, (BorderSpec{std::nullopt, 4, 1}));
    ASSERT_TRUE(click_item("Box"));
    ASSERT_TRUE(click_item("Apply"));
    // The body's first block is the table, so the paragraphs are reached through its first cell.
    const auto cell_borders = [this](std::size_t block) {
        const docx::Table& table = *editor_->document().body.blocks[0]->element()->table;
        return docx::paragraph_borders_at(table.rows[0].cells[0].body.blocks, block);
    };
    const docx::ParagraphBorders inside = cell_borders(0);
    // Box means the four outer sides; the line between paragraphs is not part of it.
    EXPECT_TRUE(inside.top && inside.left && inside.bottom && inside.right);
    EXPECT_FALSE(inside.between);

    // Moving the caret to the other paragraph makes the next frame load that one, replacing the
    // choice left from the first.
    editor_->set_caret(test::cell_place(0, 0, 0, 1, 1), false);
    frame();
    EXPECT_EQ(state<ParagraphBordersValues>().choice.sides, cell_borders(1));
    EXPECT_EQ(state<ParagraphBordersValues>().choice.line, cell_borders(1).top);
}

// Top and bottom alone match no Setting; Box puts the current line on the left and right
// too. A style tile and the side buttons change the sides, and Apply writes w:pBdr with
// its sides, and w:shd, in schema order among the paragraph's other properties.
TEST_F(BordersPane, SettingStyleAndSideButtonsWriteInSchemaOrder) {
    // The paragraph has properties both before and after w:pBdr, so a w:shd simply added at the
    // end would land after w:spacing and w:jc and fail the order check.
    const std::string paragraph =
        "<w:p><w:pPr><w:pStyle w:val=\"Normal\"/><w:pBdr>" + side("top", "single", 8, "FF0000") +
        side("bottom", "single", 8, "FF0000") +
        R"(</w:pBdr><w:spacing w:after="0"/><w:jc w:val="center"/><w:rPr><w:b/></w:rPr></w:pPr>)"
        "<w:r><w:t>one</w:t></w:r></w:p>";
    open(PaneKind::BordersAndShading, test::editor_of(paragraph));
    editor_->set_caret(test::body_place(0, 1), false);
    frame();
    BordersChoice& choice = state<ParagraphBordersValues>().choice;
    // A copy, because the style tile below rewrites the sides in the choice.
    const BorderSpec red = *choice.sides.bottom;
    ASSERT_TRUE(click_item("Box"));
    EXPECT_EQ(choice.sides.left, red);
    EXPECT_EQ(choice.sides.right, red);
    EXPECT_FALSE(choice.sides.between);

    // A style tile restyles the sides already present and becomes the current line's style, which
    // the inside border then takes.
    ASSERT_TRUE(click_item("Wave"));
    EXPECT_EQ(choice.sides.top->style, docx::BorderStyle::Wave);
    EXPECT_EQ(choice.sides.right->style, docx::BorderStyle::Wave);
    ASSERT_TRUE(click_item("Inside borders"));
    EXPECT_EQ(choice.sides.between, choice.line);
    // Box had switched Left on, so this click takes it off.
    ASSERT_TRUE(click_item("Left border"));
    EXPECT_FALSE(choice.sides.left);
    state<ParagraphBordersValues>().shading = "FFFF00";
    state<ParagraphBordersValues>().shading_changed = true;
    ASSERT_TRUE(click_item("Apply"));

    const std::string ppr = test::paragraph(*editor_, 0).ppr.str();
    EXPECT_TRUE(test::children_in_schema_order(ppr, docx::PPR_CHILD_ORDER));
    const auto pbdr = docx::find_child_element(ppr, "w:pBdr");
    ASSERT_TRUE(pbdr);
    const std::string_view sides = std::string_view(ppr).substr(pbdr->start, pbdr->end - pbdr->start);
    EXPECT_TRUE(test::children_in_schema_order(sides, test::kParagraphBorderSides));
    // Top, bottom, right and between remain once Left is gone.
    EXPECT_EQ(docx::child_elements(sides).size(), 4u) << sides;
    EXPECT_NE(ppr.find(R"(<w:shd w:val="clear" w:color="auto" w:fill="FFFF00"/>)"), std::string::npos) << ppr;
    EXPECT_EQ(editor_->border_line().style, docx::BorderStyle::Wave);
}

// Without a paragraph at the caret the pane shows nothing.
TEST_F(BordersPane, WithoutACaretParagraphItShowsNothing) {
    open(PaneKind::BordersAndShading, test::editor_of(test::para("one")));
    editor_->clear_selection();
    frame();
    // No point of the window hits the Box button, which shows that it was not drawn.
    EXPECT_FALSE(point_of(item_id("Box")));
}

}  // namespace
}  // namespace voru
