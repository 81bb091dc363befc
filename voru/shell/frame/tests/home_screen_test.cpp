#include "docx/tests/zip_test_support.hpp"
#include "voru/home/recent/recent_files.hpp"
#include "voru/shell/tests/app_frames.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <imgui.h>

namespace voru {
namespace {

namespace fs = std::filesystem;

// The Home screen in headless frames of the whole window, with a settings folder of its
// own and a recent list of one document in it.
class HomeScreen : public ::testing::Test {
protected:
    test::Frames frames;
    fs::path folder = fs::path(::testing::TempDir()) /
                      ("home-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path document = folder / "Letters" / "report.docx";

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(document.parent_path());
        const auto bytes = docx::test::read_test_file("plain.docx");
        std::ofstream(document, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
        frames.services.getenv = test::environment({{"VORLAN_VORU_CONFIG", (folder / "settings").string()}});
        record_recent_file(folder / "settings", document, 1700000000);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A press and a release at `at`, then `settle` frames more.
    void click(ImVec2 at, int settle = 0) {
        ImGuiIO& io = frames.context.io();
        io.MousePos = at;
        frames.frame();
        io.MouseDown[0] = true;
        frames.frame();
        io.MouseDown[0] = false;
        frames.frame();
        for (int i = 0; i < settle; ++i) frames.frame();
    }

    // The vertical middle of the first row of the recent list on the Recents page: under
    // the search box, the tabs and the heading row, each followed by the item spacing.
    float first_row_middle() {
        float middle = 0;
        frames.frame({}, false, false, false, [&] {
            const ImGuiStyle& style = ImGui::GetStyle();
            const float line = ImGui::GetFontSize();
            middle = 16 + (line + 10) + style.ItemSpacing.y + 8 + style.ItemSpacing.y + 30 + style.ItemSpacing.y + 6 +
                     style.ItemSpacing.y + line + style.ItemSpacing.y + 23;
        });
        return middle;
    }

    const ImVec2 kRecentsButton{46, 88 + 68 * 2 + 32};
    const ImVec2 kOpenButton{46, 88 + 68 * 3 + 32};
};

TEST_F(HomeScreen, ShowsWithoutADocumentAndItsRailSwitchesPages) {
    frames.frame();
    EXPECT_FALSE(frames.app.editor);
    EXPECT_EQ(frames.app.home.page, HomePage::Home);
    ASSERT_EQ(frames.app.home.recent_entries().size(), 1U);
    click({46, 88 + 68 + 32});
    EXPECT_EQ(frames.app.home.page, HomePage::New);
    click(kRecentsButton);
    EXPECT_EQ(frames.app.home.page, HomePage::Recents);
}

// The Home page's cards read one document a frame for their previews, asking for frames
// until each has one.
TEST_F(HomeScreen, CardPreviewsAreMadeOneAFrame) {
    const fs::path second = folder / "second.docx";
    fs::copy_file(document, second);
    record_recent_file(folder / "settings", second, 1700000001);
    EXPECT_TRUE(frames.frame().repaint_after());
    EXPECT_EQ(frames.app.home.previews.size(), 1U);
    frames.frame();
    EXPECT_EQ(frames.app.home.previews.size(), 2U);
    EXPECT_FALSE(frames.frame().repaint_after());
}

TEST_F(HomeScreen, ARecentRowOpensItsDocumentTwoFramesLater) {
    click(kRecentsButton);
    click({400, first_row_middle()});
    ASSERT_TRUE(frames.app.home.next_action);
    EXPECT_EQ(*frames.app.home.next_action, HomeAction(OpenRecent{document}));
    frames.frame();  // shows "Opening report.docx..."
    EXPECT_FALSE(frames.app.editor);
    frames.frame();
    ASSERT_TRUE(frames.app.editor);
    EXPECT_EQ(frames.app.editor->display_name(), "report.docx");
    // Opening recorded it again, with this run's time.
    const std::vector<RecentEntry> recent = load_recent_files(folder / "settings");
    ASSERT_EQ(recent.size(), 1U);
    EXPECT_NE(recent[0].at, 1700000000);
}

TEST_F(HomeScreen, AGoneFileShowsWhyAndStaysListed) {
    click(kRecentsButton);
    fs::remove(document);  // after the list was read
    click({400, first_row_middle()}, 2);
    EXPECT_FALSE(frames.app.editor);
    ASSERT_TRUE(frames.app.error_message);
    EXPECT_TRUE(frames.app.error_message->starts_with("report.docx could not be opened.")) << *frames.app.error_message;
    EXPECT_EQ(load_recent_files(folder / "settings").size(), 1U);
    EXPECT_EQ(frames.app.home.recent_entries().size(), 1U);
}

TEST_F(HomeScreen, AStarClickMarksTheDocumentAndDoesNotOpenIt) {
    click(kRecentsButton);
    click({1100 - 28 - 16, first_row_middle()}, 2);
    EXPECT_FALSE(frames.app.editor);
    EXPECT_TRUE(load_recent_files(folder / "settings")[0].favourite);
}

TEST_F(HomeScreen, OpenShowsTheDialogTheFrameAfterAndCancellingChangesNothing) {
    frames.dialogs->replies.push_back(std::nullopt);
    click(kOpenButton);
    ASSERT_TRUE(frames.app.home.next_action);
    frames.frame();
    EXPECT_TRUE(frames.dialogs->shown.empty());
    EXPECT_TRUE(frames.app.home.shown_action);
    frames.frame();
    EXPECT_EQ(frames.dialogs->shown.size(), 1U);
    EXPECT_FALSE(frames.app.editor);
    EXPECT_FALSE(frames.app.error_message);
}

TEST_F(HomeScreen, CreateMakesTheChosenTemplateAndClearsTheLastError) {
    frames.app.home.chosen_template = 2;
    frames.app.error_message = "earlier";
    click({1100 - 28 - 20, 860 - 16 - 52 + 4 + 8 + 16}, 2);
    ASSERT_TRUE(frames.app.editor);
    EXPECT_EQ(frames.app.editor->display_name(), "Document1.docx");
    EXPECT_FALSE(frames.app.editor->path());
    EXPECT_EQ(frames.app.editor->document().body.blocks.size(), 7U);
    EXPECT_FALSE(frames.app.error_message);
}

}  // namespace
}  // namespace voru
