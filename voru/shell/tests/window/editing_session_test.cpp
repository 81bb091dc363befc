// A scripted editing session in the program's window under an X server of the test's own:
// real key events typed through the XTest extension reach the page view, Ctrl+S saves, and
// the saved file opens again with what was typed; a snapshot shows the caret; failed
// opens and saves show their sentence in the status bar.

#include "voru/shell/tests/window/window_session.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;
using namespace voru::test;
using namespace std::chrono_literals;

constexpr const char* kTitle = "plain.docx · Vorlan Voru";
// Letters, spaces and a full stop: nothing that autocorrection would change.
constexpr std::string_view kSentence = "Typed in the window. ";

TEST(EditingSession, TypedSentenceSavedWithCtrlSReopensFromTheFile) {
    PlainDocumentSession session("voru-editing-session");
    ASSERT_NO_FATAL_FAILURE(session.start());
    const std::vector<std::string> original_texts = paragraph_texts(session.document);
    ASSERT_GE(original_texts.size(), 2U);

    ASSERT_NO_FATAL_FAILURE(session.type(kSentence));
    ASSERT_TRUE(session.wait_until("the unsaved mark", [](const WindowState& s) { return s["unsaved"] == "1"; }));
    ASSERT_TRUE(session.save_with_ctrl_s(session.document)) << "Ctrl+S wrote nothing";
    ASSERT_TRUE(session.wait_until("the saved title", [](const WindowState& s) { return s["title"] == kTitle; }));
    ASSERT_NO_FATAL_FAILURE(session.close());

    // The caret starts at the document's start: the sentence opens the first paragraph
    // and every other paragraph is as it was.
    std::vector<std::string> expected = original_texts;
    expected[0] = std::string(kSentence) + expected[0];
    EXPECT_EQ(paragraph_texts(session.document), expected);
}

// The caret is a bar of the text's colour as tall as its line: taller than any stroke of
// the text beside it. In the twentieth frame of a freshly opened document the page view has
// the keyboard and the caret stands at the start of the first line.
TEST(EditingSession, SnapshotShowsTheCaretAtTheDocumentsStart) {
    ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "scripts/install-deps installs xvfb";
    XServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    Folder folder("voru-caret-snapshot");
    const fs::path shot = folder.path / "caret.png";
    Program program;
    program.pid = spawn({VORU_PROGRAM, VORU_FIXTURES "/plain.docx"},
                        program_environment(server, folder.path, {"VORLAN_VORU_SNAPSHOT=" + shot.string()}), nullptr);
    ASSERT_GT(program.pid, 0);
    const std::optional<int> status = program.wait();
    ASSERT_TRUE(status) << "the window did not close by itself";
    ASSERT_EQ(*status, 0);

    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(shot.c_str(), &width, &height, &channels, 4),
                                                           stbi_image_free);
    ASSERT_NE(pixels, nullptr);
    const auto caret_coloured = [&](int x, int y) {
        const stbi_uc* p = pixels.get() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        return std::abs(p[0] - 15) <= 12 && std::abs(p[1] - 23) <= 12 && std::abs(p[2] - 42) <= 12;
    };
    // Only the central area counts: the chrome above it draws in the same dark ink (the
    // Save button, the current tab's underline). It starts at the first row whose left
    // edge shows the area's fill, #F8FAFC.
    int area_top = 0;
    while (area_top < height) {
        const stbi_uc* p = pixels.get() + std::size_t(area_top) * std::size_t(width) * 4 + 5 * 4;
        if (p[0] == 0xF8 && p[1] == 0xFA && p[2] == 0xFC) break;
        ++area_top;
    }
    ASSERT_LT(area_top, height) << "no central area";
    // The longest vertical run of the caret's colour, and the second longest in a column
    // at least two pixels away from it.
    struct Run {
        int length = 0;
        int x = 0;
        int top = 0;
    };
    std::vector<Run> runs(std::size_t(width), Run{});
    for (int x = 0; x < width; ++x) {
        int length = 0;
        for (int y = area_top; y < height; ++y) {
            length = caret_coloured(x, y) ? length + 1 : 0;
            if (length > runs[std::size_t(x)].length) runs[std::size_t(x)] = {length, x, y - length + 1};
        }
    }
    const Run caret = *std::ranges::max_element(runs, {}, &Run::length);
    int strokes = 0;
    for (const Run& run : runs)
        if (std::abs(run.x - caret.x) > 2) strokes = std::max(strokes, run.length);
    // The first line is an 18-point heading: its caret is well over 20 px tall, and no
    // letter's stroke comes near it.
    EXPECT_GE(caret.length, 20);
    EXPECT_GE(caret.length, strokes * 5 / 4) << "the tallest bar is no taller than the letters";
    // Nothing of the caret's colour lies left of it on its line: it stands at the start.
    bool left_clear = true;
    for (int y = caret.top; y < caret.top + caret.length; ++y)
        for (int x = 0; x < caret.x - 2; ++x) left_clear = left_clear && !caret_coloured(x, y);
    EXPECT_TRUE(left_clear) << "the caret at x " << caret.x << " is not at its line's start";
    // And the heading's first letter follows it closely.
    bool text_follows = false;
    for (int y = caret.top; y < caret.top + caret.length; ++y)
        for (int x = caret.x + 2; x < caret.x + 20; ++x) text_follows = text_follows || caret_coloured(x, y);
    EXPECT_TRUE(text_follows);
}

// Error-coloured pixels of the window's chrome: the rows above the central area, whose
// background starts the first row that holds it at the window's left edge.
std::size_t error_pixels_in_chrome(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return 0;
    struct ImageDestroyer {
        void operator()(XImage* image) const { XDestroyImage(image); }
    };
    const std::unique_ptr<XImage, ImageDestroyer> image(XGetImage(display, window, 0, 0,
                                                                  static_cast<unsigned>(attributes.width),
                                                                  static_cast<unsigned>(attributes.height), AllPlanes,
                                                                  ZPixmap));
    if (!image) return 0;
    const auto rgb = [&](int x, int y) { return XGetPixel(image.get(), x, y) & 0xFFFFFF; };
    constexpr unsigned long kCentralArea = 0xF8FAFC;
    // Only the status bar, the chrome's last rows: the ribbon above it shows the red bar
    // of the font colour.
    int chrome_bottom = 0;
    while (chrome_bottom < attributes.height && rgb(2, chrome_bottom) != kCentralArea) ++chrome_bottom;
    std::size_t count = 0;
    for (int y = std::max(chrome_bottom - 24, 0); y < chrome_bottom; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long p = rgb(x, y);
            if ((p >> 16 & 0xFF) > 180 && (p >> 8 & 0xFF) < 90 && (p & 0xFF) < 90) ++count;
        }
    return count;
}

// Waits until the chrome shows error-coloured text.
bool wait_for_error_text(Display* display, Window window) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (error_pixels_in_chrome(display, window) > 20) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// The program on a copy of plain.docx, with a zenity of the test's own that answers every
// file dialog with `chosen`; the window has the keyboard and shows no error yet.
struct FailingSession : PlainDocumentSession {
    FailingSession() : PlainDocumentSession("voru-failing-session") {}

    void start(const fs::path& chosen) {
        fs::create_directories(folder.path / "bin");
        const fs::path zenity = folder.path / "bin" / "zenity";
        std::ofstream(zenity) << "#!/bin/sh\necho '" << chosen.string() << "'\n";
        fs::permissions(zenity, fs::perms::owner_all);
        PlainDocumentSession::start({"PATH=" + (folder.path / "bin").string()});
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_LT(error_pixels_in_chrome(display, window), 5U) << "an error before the test";
    }
};

TEST(EditingSession, OpeningADamagedFileShowsWhyInTheStatusBar) {
    FailingSession session;
    const fs::path damaged = session.folder.path / "damaged.docx";
    std::ofstream(damaged) << "PK this is no package";
    session.start(damaged);
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(session.tap(XK_o, XK_Control_L));
    const auto failed = session.wait_until("an error", [](const WindowState& s) { return !s["error"].empty(); });
    ASSERT_TRUE(failed);
    EXPECT_TRUE((*failed)["error"].starts_with("damaged.docx could not be opened.")) << (*failed)["error"];
    EXPECT_TRUE(wait_for_error_text(session.display, session.window)) << "no error in the status bar";
    // The open document stays.
    EXPECT_EQ((*failed)["document"], "plain.docx");
    session.close();
}

TEST(EditingSession, ASaveThatFailsShowsWhyInTheStatusBar) {
    FailingSession session;
    // The save dialog offered after the failure answers a folder that does not exist, so
    // that save fails too and its sentence stays.
    session.start(session.folder.path / "missing" / "unused.docx");
    if (HasFatalFailure()) return;
    // Read-only for everyone, root included: the save refuses to replace it.
    fs::permissions(session.document, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::vector<std::uint8_t> before = bytes_of(session.document);
    ASSERT_NO_FATAL_FAILURE(session.tap(XK_s, XK_Control_L));
    ASSERT_TRUE(session.wait_until("an error", [](const WindowState& s) { return !s["error"].empty(); }));
    EXPECT_TRUE(wait_for_error_text(session.display, session.window)) << "no error in the status bar";
    EXPECT_EQ(bytes_of(session.document), before);
    session.close();
}

}  // namespace
