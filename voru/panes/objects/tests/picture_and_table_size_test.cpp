// The crop rows of the Alt text and crop pane and the size windows of the ribbon, on
// copies of the fixtures: what they write is saved and read back.

#include "docx/body/table.hpp"
#include "voru/editor/objects/alt_text_commands.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/objects/alt_text_values.hpp"
#include "voru/panes/tests/pane_test_support.hpp"
#include "voru/panes/tests/saved_package_checks.hpp"
#include "voru/ribbon/galleries/insert_table_dropdown.hpp"
#include "voru/ribbon/galleries/tests/gallery_harness.hpp"
#include "voru/ribbon/picture_size/picture_size_group.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace voru {
namespace {

using test::PaneBody;

constexpr std::int64_t kInlinePictureWidth = 1080135;  // pictures.docx's inline PNG, 3 by 2 cm

// Selects the one character of pictures.docx's inline picture.
void select_inline_picture(Editor& editor) {
    const auto& blocks = editor.document().body.blocks;
    for (std::size_t block = 0; block < blocks.size(); ++block) {
        const std::u32string chars = paragraph_chars(editor.document().body, std::nullopt, block);
        for (std::size_t at = 0; at < chars.size(); ++at) {
            if (chars[at] != U'\uFFFC') continue;
            test::select(editor, test::body_place(block, at), test::body_place(block, at + 1));
            const auto picture = selected_picture(editor);
            if (picture && picture->second.cx == kInlinePictureWidth) return;
        }
    }
    editor.clear_selection();
    ADD_FAILURE() << "no inline picture";
}

TEST_F(PaneBody, TheCropRowsCropTheSelectedPicture) {
    const std::vector<std::uint8_t> original = test::fixture_bytes("pictures.docx");
    Editor editor = test::fixture_editor("pictures.docx");
    select_inline_picture(editor);
    open(PaneKind::AltTextAndCrop, std::move(editor));
    frame();
    state<AltTextValues>().crop = {10, 0, 25.5F, 90};
    ASSERT_TRUE(click_item("Apply"));
    EXPECT_EQ(editor_->undo_stack().size(), 1u);
    std::optional<Editor> reopened = test::saved_and_reopened(*editor_, original);
    ASSERT_TRUE(reopened);
    reopened->select_exactly(editor_->selection().value());
    const std::optional<AltTextObject> object = alt_text_object(*reopened);
    ASSERT_TRUE(object && object->has_picture);
    EXPECT_FLOAT_EQ(object->crop.left, 0.1F);
    EXPECT_FLOAT_EQ(object->crop.top, 0);
    EXPECT_FLOAT_EQ(object->crop.right, 0.255F);
    EXPECT_FLOAT_EQ(object->crop.bottom, 0.9F);
}

class SizeWindow : public ::testing::Test {
protected:
    SizeWindow() : window_("") {}

    void open(std::string_view fixture) {
        original_ = test::fixture_bytes(fixture);
        window_.editor = test::fixture_editor(fixture);
    }
    // The fields the pointer finds going down the window's field column, in order.
    // The fields crossed by a line down the window at `column`.
    std::vector<ImVec2> number_fields(const std::function<void()>& body, float column = 180) {
        const float kFieldColumn = column;
        std::vector<ImVec2> found;
        ImGuiID last = 0;
        window_.frame(body);
        for (float y = 0; y < 200; y += 2) {
            window_.frame(body, {kFieldColumn, y});
            const ImGuiID hovered = ImGui::GetCurrentContext()->HoveredId;
            if (hovered != 0 && hovered != last) found.push_back({kFieldColumn, y + 2});
            last = hovered;
        }
        return found;
    }
    // Types `text` into the number field at `at`, opened for typing by a Ctrl+click, and
    // commits it with Enter.
    void type_number(const std::function<void()>& body, ImVec2 at, std::string_view text) {
        ImGuiIO& io = window_.context.io();
        io.KeyCtrl = true;
        window_.click(body, at);
        io.KeyCtrl = false;
        for (const char c : text) io.AddInputCharacter(c);
        window_.frame(body, at);
        io.KeyMap[ImGuiKey_Enter] = test::kEnter;
        io.KeysDown[test::kEnter] = true;
        window_.frame(body, at);
        io.KeysDown[test::kEnter] = false;
    }

    // Clicks the window's button whose corner is `button` and reads the saved copy back.
    std::optional<Editor> press_and_reopen(const std::function<void()>& body, ImVec2 button) {
        window_.click(body, {button.x + 10, button.y + 10});
        EXPECT_TRUE(window_.acted);
        return test::saved_and_reopened(window_.editor, original_);
    }

    test::DropdownHarness window_;
    std::vector<std::uint8_t> original_;
};

// With the ratio kept, typing a width gives the height that keeps pictures.docx's 3:2
// and typing a height gives the width; "Apply size" writes both.
TEST_F(SizeWindow, ThePictureSizeRowsKeepTheRatioAndApplySizeWritesThem) {
    open("pictures.docx");
    select_inline_picture(window_.editor);
    ImVec2 apply;
    const auto body = [&] {
        picture_size_group(window_.state, window_.editor, window_.acted);
        apply = ImGui::GetItemRectMin();
    };
    const std::vector<ImVec2> fields = number_fields(body);
    ASSERT_GE(fields.size(), 2u);
    type_number(body, fields[0], "6");
    EXPECT_EQ(window_.state.picture_size, (std::pair<float, float>{6, 4}));
    type_number(body, fields[1], "3");
    EXPECT_EQ(window_.state.picture_size, (std::pair<float, float>{4.5F, 3}));
    std::optional<Editor> reopened = press_and_reopen(body, apply);
    ASSERT_TRUE(reopened);
    reopened->select_exactly(window_.editor.selection().value());
    const auto picture = selected_picture(*reopened);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->second.cx, 1620000);
    EXPECT_EQ(picture->second.cy, 1080000);
}

// The rows and columns chosen are the new table's, after the caret's paragraph.
TEST_F(SizeWindow, TheInsertTableRowsGiveTheTablesSize) {
    open("plain.docx");
    window_.editor.set_caret(test::body_place(2, 0), false);
    ImVec2 insert;
    const auto body = [&] {
        insert_table_dropdown(window_.state, window_.editor, window_.acted);
        insert = ImGui::GetItemRectMin();
    };
    // Left of the fields' - and + buttons.
    const std::vector<ImVec2> fields = number_fields(body, 110);
    ASSERT_GE(fields.size(), 2u);
    type_number(body, fields[0], "70");
    type_number(body, fields[1], "4");
    EXPECT_EQ(window_.state.insert_table_rows, 63u);
    EXPECT_EQ(window_.state.insert_table_columns, 4u);
    std::optional<Editor> reopened = press_and_reopen(body, insert);
    ASSERT_TRUE(reopened);
    const docx::ElementBlock* element = reopened->document().body.blocks.at(3)->element();
    ASSERT_TRUE(element && element->table);
    EXPECT_EQ(element->table->rows.size(), 63u);
    EXPECT_EQ(element->table->rows[0].cells.size(), 4u);
}

}  // namespace
}  // namespace voru
