#include "docx/body/building_blocks.hpp"
#include "docx/package/document_properties.hpp"
#include "docx/sections/header_footer.hpp"
#include "docx/sections/watermark.hpp"
#include "voru/editor/objects/cover_page_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/editor/tests/reference_commands_test_support.hpp"
#include "voru/panes/design/design_panes_state.hpp"
#include "voru/panes/tests/pane_test_support.hpp"
#include "voru/panes/tests/saved_package_checks.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::PaneBody;

// Whether every header part that applies to the section of `block` holds the watermark.
bool every_header_has(const Editor& editor, std::size_t block, std::string_view text) {
    const auto [section, ids] = docx::section_header_ids(editor.document().body, block);
    if (ids.empty()) return false;
    for (const std::string& id : ids) {
        const auto part = docx::header_footer_part(editor.document().package, id);
        if (!part || part->xml.find(text) == std::string::npos) return false;
    }
    return true;
}

// The watermark proposed for a section without one goes, with the colour and layout
// chosen, into every header of the caret's section (first-page header included)
// as one undo step; "Automatic" is light grey; "Remove watermark" then
// clears every section.
TEST_F(PaneBody, TheWatermarkPaneMarksEveryHeaderOfTheCaretsSection) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("sections.docx");
    Editor editor = test::fixture_editor("sections.docx");
    const std::size_t last_block = editor.document().body.blocks.size() - 1;
    editor.set_caret(test::body_place(last_block, 0), false);
    open(PaneKind::Watermark, std::move(editor));
    frame();
    ASSERT_TRUE(state<DesignPanesState>().watermark);
    EXPECT_EQ(*state<DesignPanesState>().watermark, docx::WatermarkSpec::for_text("CONFIDENTIAL"));
    press(item_id("##colour", {"wm-colour"}));
    press(popup_item_id("Red"));
    ASSERT_TRUE(click_item("Horizontal"));
    ASSERT_TRUE(click_item("Apply"));
    EXPECT_EQ(editor_->undo_stack().size(), 1U);
    EXPECT_TRUE(editor_->unsaved_parts());
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(every_header_has(*reopened, last_block, "CONFIDENTIAL"));
    const auto written = docx::section_watermark(reopened->document(), last_block);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->text, "CONFIDENTIAL");
    EXPECT_EQ(written->colour, "C00000");
    EXPECT_TRUE(written->horizontal);
    press(item_id("##colour", {"wm-colour"}));
    press(popup_item_id("Automatic"));
    EXPECT_EQ(state<DesignPanesState>().watermark->colour, "C0C0C0");

    ASSERT_TRUE(click_item("Remove watermark"));
    for (const auto& watermark : docx::section_watermarks(editor_->document())) EXPECT_FALSE(watermark);
    EXPECT_TRUE(test::saved_and_reopened(*editor_, original));
}

// "Dropped" makes the caret paragraph's first letter a drop cap of the lines chosen,
// which stay chosen; "In margin" moves it and "None" puts the letter back. "None" where
// there is no drop cap changes nothing but still takes its step.
TEST_F(PaneBody, TheDropCapPaneDropsTheFirstLetter) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("plain.docx");
    Editor editor = test::fixture_editor("plain.docx");
    editor.set_caret(test::body_place(2, 0), false);
    const std::size_t blocks = editor.document().body.blocks.size();
    open(PaneKind::DropCap, std::move(editor));
    frame();
    EXPECT_EQ(state<DesignPanesState>().drop_cap_lines, 3u);
    state<DesignPanesState>().drop_cap_lines = 4;
    ASSERT_TRUE(click_item("Dropped"));
    EXPECT_EQ(state<DesignPanesState>().drop_cap_lines, 4u);
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    ASSERT_EQ(reopened->document().body.blocks.size(), blocks + 1);
    const std::string frame_xml = reopened->document().body.block_xml(2);
    EXPECT_NE(frame_xml.find(R"(w:dropCap="drop")"), std::string::npos) << frame_xml;
    EXPECT_NE(frame_xml.find(R"(w:lines="4")"), std::string::npos) << frame_xml;

    const std::vector<std::string> texts = test::texts(*reopened);
    ASSERT_TRUE(click_item("In margin"));
    const std::string margin_xml = editor_->document().body.block_xml(2);
    EXPECT_NE(margin_xml.find(R"(w:dropCap="margin")"), std::string::npos) << margin_xml;
    ASSERT_TRUE(click_item("None"));
    ASSERT_EQ(editor_->document().body.blocks.size(), blocks);
    const std::vector<std::string> restored = test::texts(*editor_);
    const std::size_t steps = editor_->undo_stack().size();
    ASSERT_TRUE(click_item("None"));
    EXPECT_EQ(test::texts(*editor_), restored);
    EXPECT_EQ(editor_->undo_stack().size(), steps + 1);
    EXPECT_EQ(restored[2], texts[2] + texts[3]);
}

// A second design replaces the first cover page at the start of the document under a
// new w:id, the caret goes to the very start, and a blank title shows its placeholder.
TEST_F(PaneBody, TheCoverPagePaneKeepsOneCoverPageAtTheStart) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("plain.docx");
    Editor editor = test::fixture_editor("plain.docx");
    ASSERT_TRUE(
        docx::set_properties(test::EditorInternals::document(editor).package, docx::DocumentProperty::Title, "   "));
    editor.set_caret(test::body_place(4, 3), false);
    const std::vector<std::string> texts = test::texts(editor);
    open(PaneKind::CoverPage, std::move(editor));
    frame();
    ASSERT_TRUE(click_item("Banded"));
    const std::string first = editor_->document().body.block_xml(0);
    ASSERT_TRUE(click_item("Facet"));
    const std::string second = editor_->document().body.block_xml(0);
    EXPECT_EQ(docx::cover_page_index(editor_->document().body), 0u);
    EXPECT_EQ(test::count(editor_->document().body.to_xml(), "Cover Pages"), 1u);
    EXPECT_NE(second.find("[Document title]"), std::string::npos) << second;
    EXPECT_NE(first.substr(0, first.find("/>")), second.substr(0, second.find("/>")));  // the w:id
    EXPECT_EQ(editor_->selection(), (Selection{test::body_place(0, 0), test::body_place(0, 0)}));
    EXPECT_EQ(editor_->undo_stack().size(), 2u);
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(docx::cover_page_index(reopened->document().body), 0u);

    ASSERT_TRUE(click_item("Remove current cover page"));
    EXPECT_FALSE(docx::cover_page_index(editor_->document().body));
    EXPECT_EQ(test::texts(*editor_), texts);
    remove_cover_page(*editor_);
    EXPECT_EQ(editor_->status_message(), kNoCoverPage);
}

// Each design fills its paragraphs from the properties; blank ones show placeholders.
TEST(CoverPage, BlankPropertiesShowTheirPlaceholders) {
    docx::DocumentProperties properties;
    properties.title = "Plan";
    properties.subject = " \t";
    properties.creator = "Ann";
    const std::string banded = cover_page_paragraphs(CoverDesign::Banded, properties, "");
    for (const std::string_view expected : {">Plan<", ">[Document subtitle]<", ">Ann \u00B7 [Company name] \u00B7 [Date]<"})
        EXPECT_NE(banded.find(expected), std::string::npos) << expected;
    const std::string simple = cover_page_paragraphs(CoverDesign::Simple, properties, "5 March 2026");
    EXPECT_NE(simple.find(">5 March 2026<"), std::string::npos);
}

}  // namespace
}  // namespace voru
