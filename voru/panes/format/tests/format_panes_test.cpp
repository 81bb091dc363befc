// The Paragraph settings and Font panes in headless frames: what they write into the
// paragraphs and runs, and what layout makes of it.

#include "docx/format/paragraph_format.hpp"
#include "docx/xml/schema_order.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/panes/format/paragraph_pane_values.hpp"
#include "voru/panes/tests/pane_test_support.hpp"
#include "voru/panes/tests/schema_order_check.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::body_place;
using test::PaneBody;

constexpr float kPx = 4.0F / 3.0F;  // layout's pixels per point at zoom 1

class FormatPanes : public PaneBody {
protected:
    std::string ppr(std::size_t block) const { return test::paragraph(*editor_, block).ppr.str(); }
    // Types `text` into the number field of row `row`, as Ctrl+click lets one do.
    void type_number(std::string_view row, std::string_view text) {
        const std::optional<ImVec2> at = point_of(item_id("##value", {row}));
        ASSERT_TRUE(at) << row;
        context_.io().KeyCtrl = true;
        click(*at);
        context_.io().KeyCtrl = false;
        for (const char c : text) context_.io().AddInputCharacter(c);
        frame(*at);
        frame(*at, false, true);  // Enter leaves the field
        frame(*at);
    }
    const BlockLayout& laid_out(std::size_t block) {
        result_ = layout_document(layout_, editor_->document(), editor_->document_id(), editor_->revision());
        return result_.layout->blocks.at(block);
    }
    // The swatch numbered `n` of the open palette: theme colours from 0 row by row,
    // standard colours from 100.
    static ImGuiID palette_swatch(int n) {
        const ImGuiWindow* palette = ImGui::GetCurrentContext()->OpenPopupStack.back().Window;
        return ImHashStr("##swatch", 0, ImHashData(&n, sizeof(n), palette->ID));
    }
    LayoutResult result_;
};

// A hanging indent loads as "Hanging" by 1.27 cm; Apply stays disabled until a value
// differs (and again once a flag is changed back); it then writes the indents and spacing
// to every selected paragraph, but only the flags that changed, and keeps a line spacing
// of 0.3 lines as it is.
TEST_F(FormatPanes, ApplyWritesIndentsAndSpacingToEachParagraphAndOnlyTheChangedFlags) {
    const std::string hanging = R"(<w:p><w:pPr><w:spacing w:line="72" w:lineRule="auto"/>)"
                                R"(<w:ind w:left="720" w:hanging="720"/></w:pPr><w:r><w:t>one</w:t></w:r></w:p>)";
    open(PaneKind::ParagraphSettings, test::editor_of(hanging + test::para("two")));
    test::select(*editor_, body_place(0, 0), body_place(1, 2));
    frame();
    ParagraphFields& fields = state<ParagraphPaneValues>().fields;
    EXPECT_EQ(fields.special, SpecialIndent::Hanging);
    EXPECT_NEAR(fields.by, 1.27F, 1e-4F);
    EXPECT_NEAR(fields.line, 0.3F, 1e-6F);
    click_item("Apply");  // disabled: it does nothing
    fields.flags[1] = true;
    frame();
    fields.flags[1] = false;
    click_item("Apply");
    EXPECT_TRUE(editor_->undo_stack().empty());

    fields.left = 2.54F;
    fields.flags[1] = true;  // keep with next
    ASSERT_TRUE(click_item("Apply"));
    EXPECT_EQ(editor_->undo_stack().size(), 1U);
    for (const std::size_t block : {0U, 1U}) {
        SCOPED_TRACE(block);
        EXPECT_NE(ppr(block).find(R"(w:left="1440")"), std::string::npos) << ppr(block);
        EXPECT_NE(ppr(block).find(R"(w:hanging="720")"), std::string::npos) << ppr(block);
        EXPECT_NE(ppr(block).find(R"(w:line="72")"), std::string::npos) << ppr(block);
        EXPECT_NE(ppr(block).find("<w:keepNext/>"), std::string::npos) << ppr(block);
        EXPECT_EQ(ppr(block).find("w:widowControl"), std::string::npos) << ppr(block);
    }
    EXPECT_FALSE(state<ParagraphPaneValues>().loaded_for);  // reloads from the document next frame
}

// Each field of the form, changed alone and applied, writes its property among the
// paragraph's others in schema order.
TEST_F(FormatPanes, ApplyWritesEachFieldInSchemaOrder) {
    struct Case {
        const char* name;
        std::function<void(ParagraphFields&)> edit;
        const char* written;
    };
    const auto flag = [](std::size_t k) { return [k](ParagraphFields& f) { f.flags[k] = !f.flags[k]; }; };
    const Case cases[] = {
        {"left", [](ParagraphFields& f) { f.left = 1; }, R"(w:left="567")"},
        {"right", [](ParagraphFields& f) { f.right = 0.5F; }, R"(w:right="283")"},
        {"hanging", [](ParagraphFields& f) { f.special = SpecialIndent::Hanging, f.by = 0.5F; }, R"(w:hanging="283")"},
        {"first line", [](ParagraphFields& f) { f.special = SpecialIndent::FirstLine, f.by = 1; },
         R"(w:firstLine="567")"},
        {"before", [](ParagraphFields& f) { f.before = 6; }, R"(w:before="120")"},
        {"after", [](ParagraphFields& f) { f.after = 1.26F; }, R"(w:after="25")"},
        {"line", [](ParagraphFields& f) { f.line = 1.5F; }, R"(w:line="360")"},
        {"below half a line", [](ParagraphFields& f) { f.line = 0.3F; }, R"(w:line="72")"},
        {"widow control", flag(0), "w:widowControl"},
        {"keep with next", flag(1), "<w:keepNext/>"},
        {"keep lines", flag(2), R"(<w:keepLines w:val="0"/>)"},
        {"page break", flag(3), "<w:pageBreakBefore/>"},
        {"same style", flag(4), "<w:contextualSpacing/>"},
    };
    const std::string styled = R"(<w:p><w:pPr><w:pStyle w:val="Normal"/><w:keepLines/><w:jc w:val="center"/>)"
                               R"(<w:rPr><w:b/></w:rPr></w:pPr><w:r><w:t>one</w:t></w:r></w:p>)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(PaneKind::ParagraphSettings, test::editor_of(styled));
        editor_->set_caret(body_place(0, 1), false);
        frame();
        c.edit(state<ParagraphPaneValues>().fields);
        ASSERT_TRUE(click_item("Apply"));
        EXPECT_NE(ppr(0).find(c.written), std::string::npos) << ppr(0);
        EXPECT_TRUE(test::children_in_schema_order(ppr(0), docx::PPR_CHILD_ORDER));
        EXPECT_EQ(editor_->undo_stack().size(), 1U);
    }
}

// The form belongs to the paragraph it was loaded for: the caret moving inside it, or a
// selection growing inside it, keeps what was typed; another paragraph reloads the form
// and drops what was not applied; so does a change the document makes to the paragraph.
TEST_F(FormatPanes, TheFormStaysInItsParagraphAndReloadsInAnother) {
    open(PaneKind::ParagraphSettings, test::editor_of(test::para("one") + test::para("two")));
    editor_->set_caret(body_place(0, 1), false);
    frame();
    state<ParagraphPaneValues>().fields.left = 3;
    state<ParagraphPaneValues>().fields.flags[1] = true;
    frame();
    EXPECT_FLOAT_EQ(state<ParagraphPaneValues>().fields.left, 3);
    for (const Selection& inside : {Selection{body_place(0, 2), body_place(0, 2)},
                                    Selection{body_place(0, 0), body_place(0, 3)}}) {
        editor_->select_exactly(inside);
        frame();
        EXPECT_FLOAT_EQ(state<ParagraphPaneValues>().fields.left, 3);
        EXPECT_TRUE(state<ParagraphPaneValues>().fields.flags[1]);
    }
    editor_->set_caret(body_place(1, 2), false);
    frame();
    EXPECT_FLOAT_EQ(state<ParagraphPaneValues>().fields.left, 0);
    click_item("Apply");  // nothing differs: disabled
    EXPECT_TRUE(editor_->undo_stack().empty());

    state<ParagraphPaneValues>().fields.left = 3;
    frame();
    docx::set_paragraph_indent(test::EditorInternals::document(*editor_).body.blocks, 1, 567, 0, 0,
                               editor_->document().styles);
    frame();
    EXPECT_NEAR(state<ParagraphPaneValues>().fields.left, 1, 0.001);
}

// Spacing typed into the grid is written at once, in twips, line spacing at least half a
// line; layout moves the next paragraph down by the space and the indent moves the lines.
TEST_F(FormatPanes, SpacingIsWrittenAtOnceAndLayoutMovesTheLines) {
    open(PaneKind::ParagraphSettings, test::editor_of(test::para("one") + test::para("two")));
    editor_->set_caret(body_place(1, 0), false);
    frame();
    const float top = laid_out(1).origin_y;
    const auto text_left = [this] { return laid_out(1).origin_x + laid_out(1).lines.lines.at(0).x; };
    const float left = text_left();

    type_number("Space before", "12");
    EXPECT_NE(ppr(1).find(R"(w:before="240")"), std::string::npos) << ppr(1);
    EXPECT_NEAR(laid_out(1).origin_y - top, 12.0F * kPx, 0.01F);

    type_number("Line spacing", "0.2");
    EXPECT_NE(ppr(1).find(R"(w:line="120")"), std::string::npos) << ppr(1);

    frame();
    state<ParagraphPaneValues>().fields.left = 2.54F;
    ASSERT_TRUE(click_item("Apply"));
    EXPECT_NEAR(text_left() - left, 72.0F * kPx, 0.01F);
    EXPECT_NEAR(laid_out(1).origin_y - top, 12.0F * kPx, 0.01F);
}

// An exact line height reads as single spacing; Apply of an indent keeps it.
TEST_F(FormatPanes, ApplyKeepsAnExactLineHeight) {
    open(PaneKind::ParagraphSettings,
         test::editor_of(R"(<w:p><w:pPr><w:spacing w:line="360" w:lineRule="exact"/></w:pPr></w:p>)"));
    editor_->set_caret(body_place(0, 0), false);
    frame();
    state<ParagraphPaneValues>().fields.right = 1;
    ASSERT_TRUE(click_item("Apply"));
    EXPECT_NE(ppr(0).find(R"(w:lineRule="exact")"), std::string::npos) << ppr(0);
    EXPECT_NE(ppr(0).find(R"(w:right="567")"), std::string::npos) << ppr(0);
}

// Each effect check box writes its own property onto the selected runs; a character
// spacing of 0 removes w:spacing rather than writing 0.
TEST_F(FormatPanes, FontEffectsAndCharacterSpacingWriteTheirProperties) {
    struct Case {
        const char* label;
        const char* written;
    };
    const Case cases[] = {
        {"Bold", "<w:b/>"},           {"Strikethrough", "<w:strike/>"},
        {"Double strikethrough", "<w:dstrike/>"}, {"Small caps", "<w:smallCaps/>"},
        {"All caps", "<w:caps/>"},    {"Hidden", "<w:vanish/>"},
    };
    for (const Case& effect : cases) {
        SCOPED_TRACE(effect.label);
        open(PaneKind::Font, test::editor_of(test::formatted_para(R"(<w:spacing w:val="40"/>)", "word")));
        test::select(*editor_, body_place(0, 0), body_place(0, 4));
        frame();
        ASSERT_TRUE(click_item(effect.label));
        EXPECT_NE(test::rpr_of(*editor_, 0, "word").find(effect.written), std::string::npos)
            << test::rpr_of(*editor_, 0, "word");
        EXPECT_EQ(editor_->undo_stack().size(), 1U);
    }

    open(PaneKind::Font, test::editor_of(test::formatted_para(R"(<w:spacing w:val="40"/>)", "word")));
    test::select(*editor_, body_place(0, 0), body_place(0, 4));
    frame();
    const float wide = laid_out(0).lines.lines.at(0).galley()->size().width;
    type_number("Spacing", "0");
    EXPECT_EQ(test::rpr_of(*editor_, 0, "word").find("w:spacing"), std::string::npos)
        << test::rpr_of(*editor_, 0, "word");
    // 2 pt less between the letters (after the last one too, or not).
    const float narrower = wide - laid_out(0).lines.lines.at(0).galley()->size().width;
    EXPECT_GE(narrower, 3 * 2.0F * kPx - 0.01F);
    EXPECT_LE(narrower, 4 * 2.0F * kPx + 0.01F);
}

// Over runs of different formats each control writes its change to every selected
// run in one step; frames without a change write nothing.
TEST_F(FormatPanes, FontControlsActOnEveryRunOfTheSelection) {
    const std::string paragraph =
        R"(<w:p><w:r><w:rPr><w:b/><w:color w:val="C00000"/><w:sz w:val="24"/></w:rPr><w:t>one</w:t></w:r>)"
        R"(<w:r><w:rPr><w:i/><w:sz w:val="40"/></w:rPr><w:t>two</w:t></w:r></w:p>)";
    const struct {
        const char* control;
        std::function<void()> act;
        const char* written;
    } cases[] = {
        {"Font",
         [&] {
             ASSERT_TRUE(click_item("##font"));
             frame();
             press(popup_item_id("Georgia"));
         },
         R"(w:ascii="Georgia")"},
        {"Size", [&] { type_number("Size", "14"); }, R"(<w:sz w:val="28"/>)"},
        {"Colour",
         [&] {
             ASSERT_TRUE(click_item("##button", {"font-colour"}));
             frame();
             press(palette_swatch(101));
         },
         R"(<w:color w:val="FF0000"/>)"},
        {"Underline", [&] { ASSERT_TRUE(click_item("Underline")); }, R"(<w:u w:val="single"/>)"},
        {"Spacing 1.25", [&] { type_number("Spacing", "1.25"); }, R"(<w:spacing w:val="25"/>)"},
        {"Spacing -0.5", [&] { type_number("Spacing", "-0.5"); }, R"(<w:spacing w:val="-10"/>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        open(PaneKind::Font, test::editor_of(paragraph));
        test::select(*editor_, body_place(0, 0), body_place(0, 6));
        const std::uint64_t revision = editor_->revision();
        for (int i = 0; i < 3; ++i) frame({200, 300});
        EXPECT_EQ(editor_->revision(), revision) << "nothing changed, nothing written";
        c.act();
        for (const char* run : {"one", "two"})
            EXPECT_TRUE(test::rpr_of(*editor_, 0, run).contains(c.written)) << run << ": " << test::rpr_of(*editor_, 0, run);
        EXPECT_EQ(editor_->undo_stack().size(), 1U);
    }
}

// "Hidden" reads w:vanish w:val="0" as off and ticking writes the empty element; a colour
// of "auto" shows as black, and choosing black writes it.
TEST_F(FormatPanes, FontPaneReadsOffValuesAndUnreadableColours) {
    open(PaneKind::Font, test::editor_of(test::formatted_para(R"(<w:vanish w:val="0"/><w:color w:val="auto"/>)", "word")));
    test::select(*editor_, body_place(0, 0), body_place(0, 4));
    frame();
    ASSERT_TRUE(click_item("Hidden"));
    std::string rpr = test::rpr_of(*editor_, 0, "word");
    EXPECT_TRUE(rpr.contains("<w:vanish/>")) << rpr;
    EXPECT_FALSE(rpr.contains(R"(w:val="0")")) << rpr;

    ASSERT_TRUE(click_item("##button", {"font-colour"}));
    frame();
    const ImGuiWindow* palette = ImGui::GetCurrentContext()->OpenPopupStack.back().Window;
    EXPECT_TRUE(std::ranges::any_of(palette->DrawList->VtxBuffer, [](const ImDrawVert& v) {
        return v.col == ui::kPrimaryFill;
    })) << "black is the selected swatch";
    press(palette_swatch(1));  // black, the theme's second colour
    rpr = test::rpr_of(*editor_, 0, "word");
    EXPECT_TRUE(rpr.contains(R"(<w:color w:val="000000"/>)")) << rpr;
}

}  // namespace
}  // namespace voru
