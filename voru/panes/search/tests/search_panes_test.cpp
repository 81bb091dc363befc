#include "voru/panes/search/search_panes_state.hpp"
#include "voru/panes/task_pane.hpp"

#include "docx/xml/utf8.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/search/search_actions.hpp"
#include "voru/panes/tests/pane_test_support.hpp"
#include "voru/panes/text/text_panes.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::kBodyTop;
using test::PaneBody;

std::string heading(int level, std::string_view text) {
    return "<w:p><w:pPr><w:outlineLvl w:val=\"" + std::to_string(level) + "\"/></w:pPr><w:r><w:t>" +
           std::string(text) + "</w:t></w:r></w:p>";
}

TEST_F(PaneBody, NavigationRowsMoveTheCaretToTheirHeading) {
    open(PaneKind::Navigation, test::editor_of(heading(0, "One") + test::para("text") + heading(1, "Two")));
    frame();
    const float row = ImGui::GetTextLineHeightWithSpacing();
    click({100, kBodyTop + row + row / 2});
    EXPECT_EQ(editor_->selection(), (Selection{test::body_place(2, 0), test::body_place(2, 0)}));
    EXPECT_EQ(editor_->caret_jumps(), 1U);
    EXPECT_TRUE(editor_->undo_stack().empty());
}

// Each heading's "Go to" puts the caret at the start of its heading, with no typing
// marker or pending format left and the page asked to show it; a heading too long for
// the pane keeps its button, on the line below.
TEST_F(PaneBody, NavigationGoToPutsTheCaretAtItsHeading) {
    const std::string long_heading(80, 'w');
    open(PaneKind::Navigation, test::editor_of(heading(0, "One") + test::para("text") + heading(1, "Two") +
                                               heading(1, long_heading) + test::para("end")));
    frame();
    for (const int row : {1, 0, 2}) {
        SCOPED_TRACE(row);
        editor_->set_caret(test::body_place(4, 1), false);
        editor_->apply_run_format({docx::RunFormatChange::Toggle{docx::RunToggle::Bold, true}});
        const std::uint64_t jumps = editor_->caret_jumps();
        const std::optional<ImVec2> at = point_of(child_item_id("##headings", "Go to", {row}));
        ASSERT_TRUE(at);
        click(*at);
        const Place start = test::body_place(row == 0 ? 0 : static_cast<std::size_t>(row) + 1, 0);
        EXPECT_EQ(editor_->selection(), (Selection{start, start}));
        EXPECT_FALSE(editor_->pending_format());
        EXPECT_EQ(editor_->caret_jumps(), jumps + 1);
    }
    EXPECT_TRUE(editor_->undo_stack().empty());
}

// long.docx's headings, as its file styles them, are the Navigation pane's rows in
// order; a click on a row further down puts the caret at that heading.
TEST_F(PaneBody, NavigationListsTheHeadingsOfALongDocument) {
    open(PaneKind::Navigation, test::fixture_editor("long.docx"));
    std::vector<HeadingRow> styled;
    const auto& blocks = editor_->document().body.blocks;
    for (std::size_t block = 0; block < blocks.size(); ++block) {
        const docx::Paragraph* paragraph = blocks[block]->paragraph();
        if (!paragraph || !paragraph->style || !paragraph->style->starts_with("Heading")) continue;
        const std::uint8_t level = paragraph->style == "Heading1" ? 0 : 1;
        styled.push_back({block, level, std::string(docx::trim_white_space(docx::block_text(*blocks[block])))});
    }
    ASSERT_EQ(styled.size(), 44U) << "11 first-level and 33 second-level headings";
    EXPECT_EQ(document_headings(*editor_), styled);
    frame();
    const float row = ImGui::GetTextLineHeightWithSpacing();
    for (std::size_t index : {9U, 2U, 20U}) {
        click({100, kBodyTop + row * static_cast<float>(index) + row / 2});
        const Place start = test::body_place(styled[index].block, 0);
        EXPECT_EQ(editor_->selection(), (Selection{start, start})) << styled[index].text;
    }
    EXPECT_TRUE(editor_->undo_stack().empty());
}

// Rows are indented 14 pixels a level, so a fourth-level heading starts 28 pixels to the
// right of a second-level one; a blank heading has no row, and a click at the start of
// the indented row puts the caret at its heading.
TEST_F(PaneBody, NavigationRowsAreIndentedByLevel) {
    open(PaneKind::Navigation, test::editor_of(heading(1, "Two") + heading(2, "  ") + test::para("text") +
                                               heading(3, "Four")));
    frame();
    const float line = ImGui::GetTextLineHeightWithSpacing();
    // The first pixel from the left at which the pointer finds row `row`.
    const auto row_start = [&](int row) -> std::optional<float> {
        for (float x = 0; x < 100; ++x) {
            frame({x, kBodyTop + line * static_cast<float>(row) + line / 2});
            if (ImGui::GetCurrentContext()->HoveredId != 0) return x;
        }
        return std::nullopt;
    };
    const std::optional<float> second = row_start(0);
    const std::optional<float> fourth = row_start(1);
    ASSERT_TRUE(second && fourth);
    EXPECT_EQ(*fourth - *second, 28);
    click({*fourth, kBodyTop + line + line / 2});
    EXPECT_EQ(editor_->selection(), (Selection{test::body_place(3, 0), test::body_place(3, 0)}));
}

TEST_F(PaneBody, GoToAsksThePageViewForThePageOrSaysWhatToType) {
    open(PaneKind::GoTo, test::editor_of(test::para("text")));
    frame();
    // The field is on the line under the label "Page number".
    const ImVec2 field{20, kBodyTop + ImGui::GetTextLineHeightWithSpacing() + 8};
    type_and_enter(field, " 7 ");
    EXPECT_EQ(view_.go_to_page, 7u);
    EXPECT_EQ(state<SearchPanesState>().go_to_message, std::nullopt);
    view_.go_to_page.reset();
    state<SearchPanesState>().go_to_page_text.clear();
    type_and_enter(field, "3.5");
    EXPECT_EQ(view_.go_to_page, std::nullopt);
    EXPECT_EQ(state<SearchPanesState>().go_to_message, "Type a page number, such as 3.");
}

TEST_F(PaneBody, ReplaceAllIsOneUndoStepAndSaysHowMany) {
    open(PaneKind::Replace, test::editor_of(test::para("cat, Cat and cat") + test::para("cats")));
    state<SearchPanesState>().find_text = "cat";
    state<SearchPanesState>().replace_text = "dog";
    state<SearchPanesState>().find_position = 2;
    editor_->set_find_whole_words(true);
    frame();
    // Under the two fields, the two check boxes, the count line and Previous and Next.
    const ImGuiStyle& style = ImGui::GetStyle();
    const float row = kBodyTop + 4 * ImGui::GetFrameHeightWithSpacing() + (13 + style.ItemSpacing.y) +
                      (32 + style.ItemSpacing.y) + 16;
    const float replace_width = ImGui::CalcTextSize("Replace").x + 0.5F + 2 * style.FramePadding.x;
    click({replace_width + style.ItemSpacing.x + 10, row});
    EXPECT_EQ(test::texts(*editor_), (std::vector<std::string>{"dog, dog and dog", "cats"}));
    EXPECT_EQ(state<SearchPanesState>().replace_result, "Replaced 3");
    EXPECT_EQ(state<SearchPanesState>().find_position, 0u);
    EXPECT_EQ(editor_->undo_stack().size(), 1u);
}

// With the find text typed but no match, Previous and Next can be pressed and do nothing,
// and Replace all says it replaced none without taking an undo step.
TEST_F(PaneBody, ReplaceAllWithoutAMatchSaysReplacedNone) {
    open(PaneKind::Replace, test::editor_of(test::para("dog")));
    state<SearchPanesState>().find_text = "cat";
    state<SearchPanesState>().replace_text = "cow";
    editor_->set_caret(test::body_place(0, 1), false);
    frame();
    ASSERT_TRUE(click_item("Next"));
    ASSERT_TRUE(click_item("Previous"));
    EXPECT_EQ(editor_->selection(), (Selection{test::body_place(0, 1), test::body_place(0, 1)}));
    EXPECT_FALSE(state<SearchPanesState>().replace_result);
    ASSERT_TRUE(click_item("Replace all"));
    EXPECT_EQ(state<SearchPanesState>().replace_result, "Replaced 0");
    EXPECT_TRUE(editor_->undo_stack().empty());
    EXPECT_EQ(state<SearchPanesState>().go_to_message, std::nullopt) << "the Go to pane keeps its own line";
}

// A symbol button types its symbol over the selection, as one undo step.
TEST_F(PaneBody, SymbolButtonsTypeTheirSymbol) {
    EXPECT_EQ(std::ranges::count(kPaneSymbols, ' '), 46) << "47 symbols";
    open(PaneKind::Symbol, test::editor_of(test::para("abc")));
    test::select(*editor_, test::body_place(0, 1), test::body_place(0, 2));
    frame();
    ASSERT_TRUE(click_item("##symbol", {"\xC2\xA9"}));
    EXPECT_EQ(test::texts(*editor_), std::vector<std::string>{"a\xC2\xA9" "c"});
    EXPECT_EQ(editor_->undo_stack().size(), 1u);
}

}  // namespace
}  // namespace voru
