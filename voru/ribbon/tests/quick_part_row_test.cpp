#include "voru/ribbon/quick_part_row.hpp"

#include "docx/package/related_parts.hpp"
#include "docx/xml/well_formed.hpp"
#include "platform/headless_gui.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/objects/building_block_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <string>
#include <utility>
#include <vector>

namespace voru {
namespace {

using docx::BuildingBlockGallery;
using test::body_place;
using test::para;

std::string glossary_of(const Editor& editor) {
    const auto name = docx::related_part_name(editor.document().package, kGlossaryRelationshipType);
    return name ? editor.document().package.read_part_text(*name).value_or("") : "";
}

std::vector<std::string> texts(const Editor& editor) { return test::texts(editor); }

// Rows drawn one under another in a window at the screen's corner; a click goes to a
// row's name button or its Delete button.
struct RowFrames {
    platform::GuiContext gui;
    Editor editor;
    std::vector<std::pair<std::string, BuildingBlockGallery>> rows;

    explicit RowFrames(Editor opened) : editor(std::move(opened)) {}

    void frame(ImVec2 pointer = {-1, -1}, bool down = false) {
        gui.io().MousePos = pointer;
        gui.io().MouseDown[0] = down;
        platform::run_headless_frame(gui, {}, [&](platform::GuiContext&, const platform::FrameRegion&) {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::SetNextWindowSize({600, 400});
            ImGui::Begin("rows", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            for (const auto& [name, gallery] : rows) quick_part_row(name, gallery, editor);
            ImGui::End();
        });
    }

    // A click on row `row`'s name button, or on its Delete button.
    void click(std::size_t row, bool delete_button) {
        frame();
        const ImGuiStyle& style = ImGui::GetStyle();
        const float height = ImGui::GetFrameHeight();
        float x = style.WindowPadding.x + 2;
        if (delete_button)
            x += ImGui::CalcTextSize(rows[row].first.c_str()).x + 2 * style.FramePadding.x + style.ItemSpacing.x;
        const ImVec2 at{x, style.WindowPadding.y + static_cast<float>(row) * (height + style.ItemSpacing.y) + height / 2};
        frame(at, true);
        frame(at, false);
    }
};

// A selection saved as a Quick Part goes in after the caret's paragraph elsewhere, and
// Delete takes it out of the glossary; the glossary part stays well-formed and the
// document reopens after each change.
TEST(QuickPartRow, SavesInsertsAndDeletesABlock) {
    RowFrames frames(test::editor_of(para("Kind regards,") + para("Middle") + para("Last")));
    Editor& editor = frames.editor;
    editor.set_caret(body_place(0, 0), false);
    editor.set_caret(body_place(0, 5), true);
    ASSERT_TRUE(save_building_block(editor, "Closing", false));
    const auto reopens = [&] {
        EXPECT_EQ(docx::well_formed_root_name(glossary_of(editor)), "w:glossaryDocument");
        auto saved = editor.save_to_bytes();
        ASSERT_TRUE(saved);
        EXPECT_TRUE(docx::Document::open(std::move(saved).value()));
    };
    reopens();

    frames.rows = {{"Closing", BuildingBlockGallery::QuickParts}};
    editor.set_caret(body_place(1, 2), false);
    const std::size_t steps = editor.undo_stack().size();
    frames.click(0, false);
    EXPECT_EQ(texts(editor), (std::vector<std::string>{"Kind regards,", "Middle", "Kind regards,", "Last"}));
    EXPECT_EQ(editor.undo_stack().size(), steps + 1);
    reopens();

    const std::uint64_t revision = editor.revision();
    frames.click(0, true);
    EXPECT_TRUE(docx::parse_building_blocks(glossary_of(editor)).empty());
    EXPECT_NE(glossary_of(editor).find("<w:docParts></w:docParts>"), std::string::npos) << glossary_of(editor);
    EXPECT_EQ(editor.revision(), revision + 1);
    EXPECT_TRUE(editor.unsaved_parts());
    EXPECT_EQ(editor.undo_stack().size(), steps + 1);  // deleting takes no undo step
    reopens();

    // The row of a block that is gone does nothing but its step.
    frames.click(0, false);
    EXPECT_EQ(texts(editor).size(), 4U);
}

TEST(QuickPartRow, EachGalleryActsOnItsOwnBlock) {
    RowFrames frames(test::editor_of(para("quick") + para("auto") + para("end")));
    Editor& editor = frames.editor;
    editor.set_caret(body_place(0, 0), false);
    ASSERT_TRUE(save_building_block(editor, "Same", false));
    editor.set_caret(body_place(1, 0), false);
    ASSERT_TRUE(save_building_block(editor, "Same", true));
    frames.rows = {{"Same", BuildingBlockGallery::QuickParts}, {"Same", BuildingBlockGallery::AutoText}};

    // With no caret the block goes after the first paragraph.
    editor.clear_selection();
    frames.click(1, false);
    EXPECT_EQ(texts(editor), (std::vector<std::string>{"quick", "auto", "auto", "end"}));
    editor.set_caret(body_place(3, 0), false);
    frames.click(0, false);
    EXPECT_EQ(texts(editor), (std::vector<std::string>{"quick", "auto", "auto", "end", "quick"}));

    frames.click(1, true);
    const std::vector<docx::BuildingBlock> left = docx::parse_building_blocks(glossary_of(editor));
    ASSERT_EQ(left.size(), 1U);
    EXPECT_FALSE(left[0].auto_text);
}

// Neither button changes a document whose editing is restricted.
TEST(QuickPartRow, DoesNothingToAProtectedDocument) {
    RowFrames frames(test::editor_of(para("x")));
    Editor& editor = frames.editor;
    editor.set_caret(body_place(0, 0), false);
    ASSERT_TRUE(save_building_block(editor, "Kept", false));
    set_document_protection(editor, docx::DocumentProtection::ReadOnly);
    const std::string glossary = glossary_of(editor);
    const std::size_t steps = editor.undo_stack().size();
    frames.rows = {{"Kept", BuildingBlockGallery::QuickParts}};
    frames.click(0, false);
    frames.click(0, true);
    EXPECT_EQ(texts(editor), std::vector<std::string>{"x"});
    EXPECT_EQ(glossary_of(editor), glossary);
    EXPECT_EQ(editor.undo_stack().size(), steps);
}

}  // namespace
}  // namespace voru
