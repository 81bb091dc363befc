// Whole-window pictures of the page view: the program runs in snapshot mode under an X
// server of the test's own and its picture is compared with a reference PNG in
// page_snapshots/ beside this file.
//
// After a deliberate change to what the window shows, rewrite the references with
//     VORU_UPDATE_SNAPSHOTS=1 build/debug/voru/voru_window_tests --gtest_filter='PageSnapshots*'
// and look at every rewritten picture before committing it.

#include "platform/headless_gui.hpp"
#include "ui/interface_style.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/ribbon/model/listed_tabs.hpp"
#include "voru/ribbon/ribbon_strip.hpp"
#include "voru/shell/tests/window/program_under_x.hpp"

#include <cstdlib>
#include <memory>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

using namespace voru::test;
using namespace std::chrono_literals;

// The references were taken, and CI runs, on the same Debian 12 Mesa llvmpipe, which
// rasterises deterministically: repeated runs here, four at a time beside busy loops, matched
// every reference pixel for pixel. The slack only keeps a one-step difference in a blended
// edge (a rounding in the blender) from failing the test; a misplaced word, line, border or
// picture changes more pixels by more than that (a page outline without its right side:
// 804 pixels; table borders broken up by gridline dashes: 6,508).
constexpr int kChannelTolerance = 8;  // of 255, per colour channel
constexpr std::size_t kAllowedDifferent = 200;  // of the window's 946,000 pixels

constexpr int kWidth = 1100;
constexpr int kHeight = 860;
constexpr std::uint32_t kSplitLine = 0xE2E8F0;
constexpr std::uint32_t kPaper = 0xFFFFFF;
constexpr std::uint32_t kCentralArea = 0xF8FAFC;

struct Picture {
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels{nullptr, &stbi_image_free};
    int width = 0;
    int height = 0;

    explicit operator bool() const { return pixels != nullptr; }
    std::uint32_t rgb(int x, int y) const {
        const stbi_uc* p = pixels.get() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
};

Picture read_png(const std::filesystem::path& path) {
    Picture picture;
    int channels = 0;
    picture.pixels.reset(stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4));
    return picture;
}

// Pixels with a channel further than the tolerance from the other picture's.
std::size_t different_pixels(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return std::size_t(a.width) * std::size_t(a.height);
    std::size_t count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int shift : {16, 8, 0})
                if (std::abs(int(a.rgb(x, y) >> shift & 0xFF) - int(b.rgb(x, y) >> shift & 0xFF)) > kChannelTolerance) {
                    ++count;
                    break;
                }
    return count;
}

// Runs of paper-white pixels at least `min_width` wide along the row.
int paper_runs(const Picture& picture, int y, int min_width) {
    int runs = 0;
    int length = 0;
    for (int x = 0; x <= picture.width; ++x) {
        if (x < picture.width && picture.rgb(x, y) == kPaper) {
            ++length;
            continue;
        }
        if (length >= min_width) ++runs;
        length = 0;
    }
    return runs;
}

// The row of the line under the top bar: the first that spans the window in the line's
// colour; -1 when there is none.
int top_bar_line(const Picture& picture) {
    for (int y = 1; y < 200; ++y) {
        int x = 10;
        while (x < picture.width - 10 && picture.rgb(x, y) == kSplitLine) ++x;
        if (x == picture.width - 10) return y;
    }
    return -1;
}

// Where the strip puts the name bands of a tab's groups, relative to the strip's top left:
// the same strip drawn without a window, in the interface fonts the program installs.
std::vector<voru::StripGroup> strip_groups(std::string_view tab_name) {
    platform::GuiContext gui;
    ui::apply_ui_style(gui);
    voru::RibbonState state;
    voru::Editor editor = voru::test::editor_of(voru::test::para("Text"));
    const voru::ViewSettings view;
    std::optional<voru::ControlClick> click;
    const voru::CommandChord chord;
    std::vector<voru::StripGroup> groups;
    platform::run_headless_frame(gui, {}, [&](platform::GuiContext& context, const platform::FrameRegion&) {
        ImGui::SetNextWindowPos({0, 0});
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
        ImGui::Begin("strip", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {2, 0});
        voru::RibbonStripContext strip{state, editor, view, context.text(), click, chord};
        groups = voru::ribbon_strip(voru::find_tab(tab_name)->groups, strip).groups;
        ImGui::PopStyleVar(2);
        ImGui::End();
    });
    return groups;
}

// Pixels of text (much darker than the white chrome) in a rectangle of the picture.
int text_pixels(const Picture& picture, ImVec2 min, ImVec2 max) {
    int count = 0;
    for (int y = int(min.y); y < int(max.y); ++y)
        for (int x = int(min.x); x < int(max.x); ++x)
            if ((picture.rgb(x, y) & 0xFF) < 0xC0) ++count;
    return count;
}

// One X server for all the cases, which run one after another.
class PageSnapshots : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new XServer; }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists("/usr/bin/Xvfb")) << "scripts/install-deps installs xvfb";
        ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
        folder_ =
            std::filesystem::temp_directory_path() / ("voru-page-snapshots-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The window's picture of the fixture (a path of its own when it starts with "/", no
    // document when none) with the variables set, or an empty picture after a failure.
    Picture snapshot(std::optional<std::string> fixture, std::vector<std::string> variables) {
        const std::filesystem::path shot = folder_ / "shot.png";
        variables.push_back("VORLAN_VORU_SNAPSHOT=" + shot.string());
        std::vector<std::string> arguments{VORU_PROGRAM};
        if (fixture) arguments.push_back(fixture->starts_with("/") ? *fixture : VORU_FIXTURES "/" + *fixture);
        const pid_t program = spawn(arguments, program_environment(*server_, folder_, variables), nullptr);
        EXPECT_GT(program, 0);
        if (program <= 0) return {};
        const std::optional<int> status = wait_for(program, kPatience);
        if (!status) end_child(program);
        EXPECT_EQ(status, 0) << "the program did not write its snapshot and close";
        Picture picture = read_png(shot);
        EXPECT_TRUE(picture) << shot;
        if (picture) {
            EXPECT_EQ(picture.width, kWidth);
            EXPECT_EQ(picture.height, kHeight);
        }
        return picture;
    }

    // Compares the picture with page_snapshots/<name>.png, or writes it there when
    // VORU_UPDATE_SNAPSHOTS=1.
    void expect_reference(const Picture& picture, const std::string& name) {
        const std::filesystem::path reference = std::filesystem::path(VORU_SNAPSHOTS) / (name + ".png");
        const char* update = std::getenv("VORU_UPDATE_SNAPSHOTS");
        if (update && std::string_view(update) == "1") {
            std::filesystem::copy_file(folder_ / "shot.png", reference,
                                       std::filesystem::copy_options::overwrite_existing);
            return;
        }
        const Picture expected = read_png(reference);
        ASSERT_TRUE(expected) << reference << " is missing: run with VORU_UPDATE_SNAPSHOTS=1";
        ASSERT_EQ(expected.width, picture.width);
        ASSERT_EQ(expected.height, picture.height);
        const std::size_t different = different_pixels(picture, expected);
        if (different > kAllowedDifferent) {
            const std::filesystem::path kept = std::filesystem::temp_directory_path() / (name + "-actual.png");
            std::filesystem::copy_file(folder_ / "shot.png", kept, std::filesystem::copy_options::overwrite_existing);
            ADD_FAILURE() << different << " pixels differ from " << reference << "; the window's picture is in "
                          << kept;
        }
    }

    static XServer* server_;
    std::filesystem::path folder_;
};

XServer* PageSnapshots::server_ = nullptr;

TEST_F(PageSnapshots, PlainPageCentredOnTheCentralArea) {
    const Picture picture = snapshot("plain.docx", {});
    ASSERT_TRUE(picture);
    expect_reference(picture, "plain");
    // Along a row below the text: as much background left of the paper and its outline as
    // between them and the scroll bar.
    const int y = 600;
    const std::uint32_t background = picture.rgb(10, y);
    int left = 0;
    while (left < kWidth && picture.rgb(left, y) == background) ++left;
    int x = left;
    while (x < kWidth && picture.rgb(x, y) != background) ++x;
    EXPECT_GT(x - left, 700) << "no page";
    const int gap = x;
    while (x < kWidth && picture.rgb(x, y) == background) ++x;
    EXPECT_LT(x, kWidth) << "no scroll bar";
    EXPECT_NEAR(left, x - gap, 2);
}

TEST_F(PageSnapshots, TheChromesRowsStandAboveThePage) {
    const Picture picture = snapshot("plain.docx", {});
    ASSERT_TRUE(picture);
    // Down the window's left edge: the chrome's white rows, then the central area.
    int chrome = 0;
    while (chrome < kHeight && picture.rgb(2, chrome) != kCentralArea) ++chrome;
    // The top margin, the top bar, the ribbon strip and the status bar.
    EXPECT_GE(chrome, 4 + 36 + 84 + 20);
    EXPECT_LT(chrome, 200);
    // Inside the panel's frame one line spans the window: the one under the top bar.
    std::vector<int> lines;
    for (int y = 1; y + 2 < chrome; ++y) {
        int x = 10;
        while (x < kWidth - 10 && picture.rgb(x, y) == kSplitLine) ++x;
        if (x == kWidth - 10) lines.push_back(y);
    }
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_NEAR(lines[0], 4 + 36, 6);
    // Above and below it the chrome is white.
    for (const int y : {lines[0] - 20, lines[0] + 20, chrome - 10})
        for (const int x : {2, kWidth / 2, kWidth - 3}) EXPECT_EQ(picture.rgb(x, y), kPaper) << x << ", " << y;
    // The page begins below the chrome: the central area's first rows are background,
    // then paper.
    EXPECT_EQ(picture.rgb(kWidth / 2, chrome + 2), kCentralArea);
    EXPECT_GT(paper_runs(picture, chrome + 60, 300), 0);
}

TEST_F(PageSnapshots, TwoPagesAcross) {
    const Picture picture = snapshot("long.docx", {"VORLAN_VORU_ACROSS=2"});
    ASSERT_TRUE(picture);
    expect_reference(picture, "two_across");
    // Below the first page's title, before the text: two sheets of paper on one row.
    EXPECT_EQ(paper_runs(picture, 245, 60), 2);
}

TEST_F(PageSnapshots, SplitViewShowsTwoHalvesWithALine) {
    const Picture picture = snapshot("plain.docx", {"VORLAN_VORU_SPLIT=1"});
    ASSERT_TRUE(picture);
    expect_reference(picture, "split");
    // One column of the line's colour from top to bottom of the central area, near the
    // middle, with a page on either side.
    int line = -1;
    for (int x = kWidth / 2 - 40; x < kWidth / 2 + 40 && line < 0; ++x) {
        bool whole = true;
        for (int y = 205; y < 840 && whole; ++y) whole = picture.rgb(x, y) == kSplitLine;
        if (whole) line = x;
    }
    ASSERT_GE(line, 0) << "no split line";
    EXPECT_NE(picture.rgb(line + 1, 600), kSplitLine);
    EXPECT_EQ(paper_runs(picture, 245, 300), 2);
}

TEST_F(PageSnapshots, TableBordersAndMergedCells) {
    const Picture picture = snapshot("tables.docx", {});
    ASSERT_TRUE(picture);
    expect_reference(picture, "tables");
}

TEST_F(PageSnapshots, InlinePngAndFloatingJpeg) {
    const Picture picture = snapshot("pictures.docx", {});
    ASSERT_TRUE(picture);
    expect_reference(picture, "pictures");
}

TEST_F(PageSnapshots, CaretOnTheFortiethBlockScrollsItsPageIntoView) {
    const Picture caret = snapshot("long.docx", {"VORLAN_VORU_CARET=40"});
    ASSERT_TRUE(caret);
    expect_reference(caret, "caret_40");
    // Without the caret the window shows the first page's top; with it the text differs
    // almost everywhere.
    const Picture first = snapshot("long.docx", {});
    ASSERT_TRUE(first);
    EXPECT_GT(different_pixels(caret, first), 20000u);
}

// The Home and Insert tabs' strips under the top bar, every group's name readable in its
// name band.
TEST_F(PageSnapshots, RibbonStripsOfTheHomeAndInsertTabs) {
    for (const std::string_view tab : {"Home", "Insert"}) {
        SCOPED_TRACE(std::string(tab));
        const Picture picture = snapshot("plain.docx", {"VORLAN_VORU_TAB=" + std::string(tab)});
        ASSERT_TRUE(picture);
        // Home is the tab a document opens with: its picture is the plain page's.
        expect_reference(picture, tab == "Home" ? "plain" : "ribbon_insert");
        const int line = top_bar_line(picture);
        ASSERT_GT(line, 0);
        const std::vector<voru::StripGroup> groups = strip_groups(tab);
        ASSERT_FALSE(groups.empty());
        // The groups in the window (Home is wider than the window and scrolls).
        std::size_t shown = 0;
        for (const voru::StripGroup& group : groups) {
            if (group.name_max.x > kWidth) continue;
            ++shown;
            const ImVec2 top_left{group.name_min.x, group.name_min.y + float(line + 1)};
            // Short of the launcher at the band's right end.
            const ImVec2 bottom_right{group.name_max.x - 18, group.name_max.y + float(line + 1)};
            EXPECT_GT(text_pixels(picture, top_left, bottom_right), 20) << group.name;
        }
        EXPECT_GE(shown, 4U);
    }
}

// Started without a document, the window shows the Home screen: the rail along the left
// edge on the central area's fill.
TEST_F(PageSnapshots, WithoutADocumentTheHomeScreenShows) {
    const Picture picture = snapshot(std::nullopt, {});
    ASSERT_TRUE(picture);
    expect_reference(picture, "home_screen");
    EXPECT_EQ(picture.rgb(5, kHeight - 5), 0xF1F4F8U) << "no rail";
    EXPECT_EQ(picture.rgb(200, kHeight - 80), kCentralArea);
}

// Started with a file that is not there, the Home screen says so in red.
TEST_F(PageSnapshots, AMissingFileShowsItsErrorOnTheHomeScreen) {
    const Picture picture = snapshot("/nonexistent/missing.docx", {});
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.rgb(5, kHeight - 5), 0xF1F4F8U) << "no rail";
    int red = 0;  // pixels of the error's red, or nearly: its letters are smoothed
    for (int y = 0; y < 200; ++y)
        for (int x = 120; x < kWidth; ++x) {
            const std::uint32_t c = picture.rgb(x, y);
            red += (c >> 16) > 180 && ((c >> 8) & 0xFF) < 120 && (c & 0xFF) < 120;
        }
    EXPECT_GT(red, 20) << "no error text";
}

}  // namespace
