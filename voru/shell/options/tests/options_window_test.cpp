#include "voru/shell/options/options.hpp"

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/tests/app_frames.hpp"
#include "voru/shell/tests/pointer_search.hpp"
#include "voru/shell/tests/temp_folder.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <string>

namespace voru {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An open document and a settings folder holding options.json, with the Options window
// opened as the file action opens it.
struct OptionsFrames : test::Frames {
    test::TempFolder folder;
    fs::path file = folder.path() / "options.json";

    OptionsFrames() {
        services.getenv = test::environment({{"VORLAN_VORU_CONFIG", folder.path().string()}});
        Options stored;
        stored.user_name = "Ada";
        EXPECT_TRUE(write_options(folder.path(), stored));
        app.editor.emplace(test::editor_of(test::para("Text")));
        frame();
    }

    void open_window() {
        app.options_draft = app_options(app, services.getenv);
        app.options_window_open = true;
        frame();
        frame();
    }

    // Clicks a button of the window's bottom row, found by moving the pointer along it.
    void click(const char* label) {
        const ImGuiWindow* window = test::window_named("Options");
        ASSERT_TRUE(window && window->Active);
        const float y = window->DC.CursorMaxPos.y - ImGui::GetFrameHeight() / 2;
        const ImGuiID id = ImHashStr(label, 0, window->ID);
        const std::optional<ImVec2> at = test::point_hovering(*this, id, {window->Pos.x + window->Size.x - 4, y},
                                                              {-4, 0}, static_cast<int>(window->Size.x / 4));
        ASSERT_TRUE(at) << label;
        test::click_here(*this);
    }
};

// Cancel drops the working copy: options.json and the document stay as they were, and
// the window shows the stored values when it opens again. OK writes and applies them.
TEST(OptionsWindow, CancelLeavesEverythingAndOkWritesAndApplies) {
    OptionsFrames frames;
    const std::string stored = read_text(frames.file);
    frames.open_window();
    frames.app.options_draft.zoom_percent = 150;
    frames.app.options_draft.user_name = "Grace";
    frames.click("Cancel");
    EXPECT_FALSE(frames.app.options_window_open);
    EXPECT_EQ(read_text(frames.file), stored);
    EXPECT_FLOAT_EQ(document_view(frames.app).zoom, 1.0F);
    EXPECT_EQ(frames.app.editor->author_name(), "Ada");

    frames.open_window();
    EXPECT_EQ(frames.app.options_draft.zoom_percent, 100U);
    EXPECT_EQ(frames.app.options_draft.user_name, "Ada");
    frames.app.options_draft.zoom_percent = 150;
    frames.app.options_draft.user_name = "Grace";
    frames.click("OK");
    EXPECT_FALSE(frames.app.options_window_open);
    EXPECT_EQ(read_options(frames.folder.path()).zoom_percent, 150U);
    EXPECT_EQ(read_options(frames.folder.path()).user_name, "Grace");
    EXPECT_FLOAT_EQ(document_view(frames.app).zoom, 1.5F);
    EXPECT_EQ(frames.app.editor->author_name(), "Grace");
}

// "Customise keyboard" opens the keyboard window above the Options window, which stays.
TEST(OptionsWindow, CustomiseKeyboardOpensOverIt) {
    OptionsFrames frames;
    frames.open_window();
    frames.click("Customise keyboard");
    frames.frame();
    EXPECT_TRUE(frames.app.options_window_open);
    EXPECT_TRUE(frames.app.customise_keyboard_open);
    const ImGuiWindow* keyboard = test::window_named("Customise keyboard");
    const ImGuiWindow* options = test::window_named("Options");
    ASSERT_TRUE(keyboard && options);
    const ImVector<ImGuiWindow*>& order = GImGui->Windows;  // back to front
    EXPECT_GT(order.index_from_ptr(std::find(order.begin(), order.end(), keyboard)),
              order.index_from_ptr(std::find(order.begin(), order.end(), options)));
}

}  // namespace
}  // namespace voru
