#include "voru/view/outline/outline_view.hpp"

#include "docx/body/block_text.hpp"
#include "platform/headless_gui.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/view/outline/outline_rows.hpp"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <iterator>
#include <optional>
#include <string>

namespace voru {
namespace {

// long.docx in the outline view, drawn in headless frames with synthetic input.
class OutlineViewFrames : public ::testing::Test {
protected:
    OutlineViewFrames() : editor(test::fixture_editor("long.docx")) {}

    // One frame; `key`, when given, is pressed in it with Alt and Shift held.
    void frame(ImVec2 mouse = {-1, -1}, bool down = false, std::optional<int> key = std::nullopt) {
        ImGuiIO& io = context.io();
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        io.KeyAlt = io.KeyShift = key.has_value();
        if (key) io.KeysDown[*key] = true;
        platform::run_headless_frame(context, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::SetNextWindowSize({900, 1100});
            ImGui::Begin("central", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            repaint = outline_view(editor, outline);
            ImGui::End();
        });
        if (key) io.KeysDown[*key] = false;
        io.KeyAlt = io.KeyShift = false;
    }
    void press(int key) {
        frame({-1, -1}, false, key);
        const bool asked = repaint;
        frame();
        EXPECT_TRUE(asked) << "a handled key asks for another frame";
    }
    void click(ImVec2 at) {
        frame(at);
        frame(at, true);
        frame(at);
    }
    // The id of a row's item: the expander (with its sign) or "##row".
    static ImGuiID row_item(std::size_t block, std::string_view label) {
        ImGuiID seed = 0;
        for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
            if (std::string_view(window->Name).find("/outline-view_") != std::string_view::npos) seed = window->ID;
        const int id = static_cast<int>(block);
        return ImHashStr(label.data(), label.size(), ImHashData(&id, sizeof(id), seed));
    }
    // Where the pointer hovers item `id`, searched down the view at `x`.
    std::optional<ImVec2> point_of(ImGuiID id, float x) {
        for (float y = 24; y < 1100; y += 3) {
            frame({x, y});
            if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2{x, y};
        }
        return std::nullopt;
    }
    std::vector<OutlineRow> rows() const { return visible_outline_rows(outline_levels(editor), outline); }
    std::vector<std::size_t> headings(std::uint8_t deepest) const {
        std::vector<std::size_t> blocks;
        for (const OutlineRow& row : rows())
            if (row.level <= deepest) blocks.push_back(row.block);
        return blocks;
    }

    platform::GuiContext context;
    Editor editor;
    OutlineState outline;
    bool repaint = false;
};

// The outline lists long.docx's headings with their levels (first-level 0, second-level
// 1) between its body text; the Alt+Shift keys filter, fold and show first lines only.
TEST_F(OutlineViewFrames, KeysFilterFoldAndShortenTheRows) {
    frame();
    const std::size_t every_paragraph = rows().size();
    const std::vector<std::size_t> first_level = headings(0);
    const std::vector<std::size_t> both_levels = headings(1);
    ASSERT_EQ(first_level.size(), 11U);
    ASSERT_EQ(both_levels.size(), 44U);
    for (std::size_t block : both_levels) {
        const std::string style = editor.document().body.blocks[block]->paragraph()->style.value_or("");
        EXPECT_TRUE(style == "Heading1" || style == "Heading2") << style;
    }

    press(GLFW_KEY_2);
    EXPECT_EQ(rows().size(), 44U) << "levels 1 and 2 only";
    press(GLFW_KEY_1);
    EXPECT_EQ(rows().size(), 11U);
    // Collapsing at the caret, then showing everything again unfolds it.
    editor.set_caret(test::body_place(both_levels[1], 0), false);
    press(GLFW_KEY_MINUS);
    EXPECT_EQ(outline.collapsed, std::set<std::size_t>{both_levels[1]});
    press(GLFW_KEY_A);
    EXPECT_EQ(rows().size(), every_paragraph);
    EXPECT_TRUE(outline.collapsed.empty());
    // Plus (Shift and Equals) expands again.
    press(GLFW_KEY_MINUS);
    press(GLFW_KEY_EQUAL);
    EXPECT_TRUE(outline.collapsed.empty());

    press(GLFW_KEY_L);
    EXPECT_TRUE(outline.first_line_only);
    const std::size_t body = first_level[0] + 1;
    const std::string text = docx::block_text(*editor.document().body.blocks[body]);
    ASSERT_GT(text.size(), 90U);
    EXPECT_EQ(outline_row_text(text, kBodyTextLevel, true), text.substr(0, 90));

    // Without Alt and Shift the keys do nothing.
    context.io().KeysDown[GLFW_KEY_L] = true;
    frame();
    context.io().KeysDown[GLFW_KEY_L] = false;
    frame();
    EXPECT_TRUE(outline.first_line_only);
    EXPECT_FALSE(repaint);
    EXPECT_TRUE(editor.undo_stack().empty());
}

// A heading's expander folds everything up to the next heading of its level; a row's
// text puts the caret at the start of its paragraph.
TEST_F(OutlineViewFrames, ExpandersFoldAndRowsPlaceTheCaret) {
    frame();
    const std::vector<std::size_t> first_level = headings(0);
    const std::size_t chapter = first_level[0];
    const std::optional<ImVec2> expander = point_of(row_item(chapter, "⊕##expander"), 40);
    ASSERT_TRUE(expander);
    click(*expander);
    EXPECT_EQ(outline.collapsed, std::set<std::size_t>{chapter});
    std::vector<std::size_t> shown;
    for (const OutlineRow& row : rows()) shown.push_back(row.block);
    const auto at = std::ranges::find(shown, chapter);
    ASSERT_NE(at, shown.end());
    EXPECT_EQ(*(at + 1), first_level[1]) << "the chapter's text and sections are folded";
    click(*expander);
    EXPECT_TRUE(outline.collapsed.empty());

    const std::size_t section = headings(1)[1];
    const std::optional<ImVec2> text = point_of(row_item(section, "##row"), 100);
    ASSERT_TRUE(text);
    click(*text);
    EXPECT_EQ(editor.selection(), (Selection{test::body_place(section, 0), test::body_place(section, 0)}));
    EXPECT_TRUE(editor.undo_stack().empty());
}

// Moving a chapter's heading in the outline view takes the chapter's text with it.
TEST_F(OutlineViewFrames, MovingAChapterMovesItsText) {
    const std::vector<std::size_t> first_level = headings(0);
    const std::vector<std::string> before = test::texts(editor);
    const auto chapter = [&](std::size_t i) {
        return std::vector<std::string>(before.begin() + static_cast<std::ptrdiff_t>(first_level[i]),
                                        before.begin() + static_cast<std::ptrdiff_t>(first_level[i + 1]));
    };
    editor.set_caret(test::body_place(first_level[1], 0), false);
    move_paragraph(editor, true, true);
    std::vector<std::string> expected(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(first_level[0]));
    for (std::size_t i : {1U, 0U}) std::ranges::copy(chapter(i), std::back_inserter(expected));
    std::copy(before.begin() + static_cast<std::ptrdiff_t>(first_level[2]), before.end(), std::back_inserter(expected));
    EXPECT_EQ(test::texts(editor), expected);
    EXPECT_EQ(editor.selection()->focus, test::body_place(first_level[0], 0));
}

}  // namespace
}  // namespace voru
