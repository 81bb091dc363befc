// A strip of 40 icons at 24 pixels, painted in a real window under an X server of the test's
// own (Xvfb, Mesa's software OpenGL) and compared with the reference picture
// ui/tests/data/icon_strip.png.
//
// After a deliberate change to how icons look, rewrite the reference with
//     VORU_UPDATE_SNAPSHOTS=1 build/debug/ui/ui_window_tests --gtest_filter='IconStrip.*'
// and look at the picture before committing it.

#include "platform/snapshot.hpp"
#include "platform/tests/x_server.hpp"
#include "platform/window.hpp"
#include "ui/icons/icon_painting.hpp"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

extern char** environ;

namespace ui {
namespace {

namespace fs = std::filesystem;

// The window's part of the test: the program under test is this test binary itself, run
// again with this variable naming the picture to write.
constexpr const char* kOutputVariable = "VORU_ICON_STRIP";

// The icons the interface names itself, the ones drawn here and a spread of the others.
constexpr std::string_view kStrip[40] = {
    "X",           "Check",          "CaretUp",       "CaretDown",    "ArrowClockwise", "ArrowCounterClockwise",
    "CornersOut",  "MagnifyingGlass", "ToggleLeft",   "ToggleRight",  "ArrowSquareDownRight", "CalendarGrid",
    "ClientBilling", "FinancePie",   "LineChart",     "SiteHouse",    "TaskChecklist",  "TimeEntryWatch",
    "TrustDormant", "QuickGlanceTiles", "Gear",       "Globe",        "Bell",           "BellSlash",
    "Trash",       "FloppyDisk",     "Printer",       "Folder",       "Lock",           "Star",
    "Heart",       "Paragraph",      "TextB",         "TextItalic",   "ListBullets",    "Table",
    "Image",       "Envelope",       "User",          "House",
};
constexpr int kCell = 28;
constexpr int kIconSize = 24;
constexpr int kWidth = 40 * kCell + 4;
constexpr int kHeight = 32;

// Mesa's llvmpipe rasterises deterministically; the slack only absorbs a one-step rounding
// in a blended edge. A wrong colour, a missing layer or a misplaced icon changes far more.
constexpr int kChannelTolerance = 8;
constexpr std::size_t kAllowedDifferent = 20;

class StripWindow : public platform::Application {
public:
    explicit StripWindow(fs::path output) : output_(std::move(output)) {}

    void update(platform::GuiContext&, platform::WindowFrame& frame) override {
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        list.AddRectFilled({0, 0}, {float(kWidth), float(kHeight)}, IM_COL32_WHITE);
        for (int i = 0; i < 40; ++i) {
            const ImVec2 min{float(4 + i * kCell), 4};
            paint_icon(list, min, {min.x + kIconSize, min.y + kIconSize}, kStrip[i], {51, 65, 85, 255}, true);
        }
        frame.request_repaint();
        // A few frames first, so that the window has its size and the atlas is uploaded.
        if (++frames_ != 5) return;
        frame.request_screenshot([this](const platform::RgbaImage& image, platform::WindowFrame& later) {
            platform::write_snapshot(output_, image);
            later.close();
        });
    }

private:
    fs::path output_;
    int frames_ = 0;
};

// Runs only inside the window run below.
TEST(IconStrip, Window) {
    const char* output = std::getenv(kOutputVariable);
    if (!output) GTEST_SKIP() << "runs in the X server of IconStrip.MatchesTheReference";
    const auto opened = platform::run_window(
        {.title = "Icons", .width = kWidth, .height = kHeight, .icon = {}}, "voru-icon-strip",
        [&](platform::GuiContext&) -> std::unique_ptr<platform::Application> { return std::make_unique<StripWindow>(output); });
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_TRUE(fs::exists(output));
}

struct Picture {
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels{nullptr, &stbi_image_free};
    int width = 0, height = 0;
};

Picture read_png(const fs::path& path) {
    Picture picture;
    int channels = 0;
    picture.pixels.reset(stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4));
    return picture;
}

std::size_t different_pixels(const Picture& a, const Picture& b) {
    std::size_t count = 0;
    const std::size_t pixels = std::size_t(a.width) * std::size_t(a.height);
    for (std::size_t p = 0; p < pixels; ++p)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.pixels.get()[p * 4 + c]) - int(b.pixels.get()[p * 4 + c])) > kChannelTolerance) {
                ++count;
                break;
            }
    return count;
}

TEST(IconStrip, MatchesTheReference) {
    ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "scripts/install-deps installs xvfb";
    const platform::test::XServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    const fs::path folder = fs::temp_directory_path() / ("voru-icon-strip-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path shot = folder / "strip.png";

    // This binary again, under the server, running only the window's test; it writes the
    // picture and closes by itself. Mesa keeps allocations until exit that the leak
    // checker would count as ours.
    std::vector<std::string> env = {std::string(kOutputVariable) + "=" + shot.string(), "DISPLAY=" + server.display(),
                                    "ASAN_OPTIONS=detect_leaks=0", "LIBGL_ALWAYS_SOFTWARE=1"};
    for (char** entry = environ; *entry; ++entry)
        if (std::string_view(*entry).starts_with("PATH=") || std::string_view(*entry).starts_with("HOME="))
            env.emplace_back(*entry);
    const pid_t pid =
        platform::test::spawn({fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=IconStrip.Window"}, env);
    ASSERT_GT(pid, 0);
    const std::optional<int> status = platform::test::wait_for(pid, platform::test::kPatience);
    if (!status) platform::test::end_child(pid);
    EXPECT_EQ(status, 0) << "the window did not write its picture and close";

    const Picture picture = read_png(shot);
    ASSERT_TRUE(picture.pixels) << shot;
    EXPECT_EQ(picture.width, kWidth);
    EXPECT_EQ(picture.height, kHeight);
    const fs::path reference = fs::path(VORU_TEST_DATA) / "icon_strip.png";
    if (const char* update = std::getenv("VORU_UPDATE_SNAPSHOTS"); update && std::string_view(update) == "1") {
        fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
    } else {
        const Picture expected = read_png(reference);
        ASSERT_TRUE(expected.pixels) << reference << " is missing: run with VORU_UPDATE_SNAPSHOTS=1";
        ASSERT_EQ(expected.width, picture.width);
        ASSERT_EQ(expected.height, picture.height);
        const std::size_t different = different_pixels(picture, expected);
        if (different > kAllowedDifferent) {
            const fs::path kept = fs::temp_directory_path() / "icon_strip-actual.png";
            fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
            ADD_FAILURE() << different << " pixels differ from " << reference << "; the window's picture is in " << kept;
        }
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace ui
