// The program's window under an X server of the test's own (Xvfb with Mesa's software
// OpenGL): it opens at its size with its title and closes when the window manager's close
// message arrives, like a click on its close button; in snapshot mode it writes a picture
// of itself and closes by itself.

#include "voru/shell/tests/window/program_under_x.hpp"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

using namespace voru::test;
using namespace std::chrono_literals;

// Runs the program without a document and plays the window manager's part itself: it finds the
// window by title, reads its geometry and size hints over its own X connection, then posts the
// close message and expects exit code 0.
TEST(ProgramWindow, OpensAtItsSizeWithItsTitleAndClosesOnRequest) {
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/Xvfb")) << "scripts/install-deps installs xvfb";
    XServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    // The process id in the name keeps the folders of test processes running at the same time
    // apart.
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("voru-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(config);
    const pid_t program = spawn({VORU_PROGRAM}, program_environment(server, config, {}), nullptr);
    ASSERT_GT(program, 0);

    Display* display = XOpenDisplay(server.display().c_str());
    ASSERT_NE(display, nullptr);
    std::optional<Window> window;
    // One deadline covers both loops below, so time spent finding the window is taken from the
    // wait for its size limits.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // A wait of 0ms only polls the child, so a program that exits early ends the search at once
    // instead of using up the whole time.
    while (!window && std::chrono::steady_clock::now() < deadline && !wait_for(program, 0ms)) {
        window = find_window(display, DefaultRootWindow(display), "Vorlan Voru");
        if (!window) std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(window) << "no window titled Vorlan Voru";
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, *window, &attributes);
    EXPECT_EQ(attributes.width, 1100);
    EXPECT_EQ(attributes.height, 860);
    // The size limits are set just after the window appears under its title: wait for them.
    XSizeHints hints{};
    long supplied = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(XGetWMNormalHints(display, *window, &hints, &supplied));
        if (hints.flags & PMinSize) break;
        std::this_thread::sleep_for(50ms);
    }
    // The minimum sizes mean something only when this flag is set; if the time runs out first,
    // this check fails along with them.
    EXPECT_TRUE(hints.flags & PMinSize);
    EXPECT_EQ(hints.min_width, 640);
    EXPECT_EQ(hints.min_height, 480);

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = *window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 makes the server treat the data as longs: the first names the protocol, the second
    // carries the time.
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, *window, False, NoEventMask, &close);
    // XSendEvent only queues the request in Xlib's buffer; without the flush the message could
    // stay there while the test waits for the exit.
    XFlush(display);
    const std::optional<int> status = wait_for(program, kPatience);
    XCloseDisplay(display);
    std::filesystem::remove_all(config);
    // The clean-up comes before the assertion because a failed ASSERT_TRUE returns from the test,
    // which would leave the child running.
    if (!status) end_child(program);
    ASSERT_TRUE(status) << "the window did not close";
    EXPECT_EQ(*status, 0);
}

TEST(ProgramWindow, SnapshotModeWritesTheTwentiethFrameAndExits) {
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/Xvfb")) << "scripts/install-deps installs xvfb";
    XServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("voru-snapshot-run-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Both runs must exit with 0, but only the .png name yields a picture; the other must leave no
    // file behind.
    for (const char* name : {"out.png", "out.xyz"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path shot = folder / name;
        const pid_t program =
            spawn({VORU_PROGRAM, VORU_FIXTURES "/plain.docx"},
                  program_environment(server, folder, {"VORLAN_VORU_SNAPSHOT=" + shot.string()}), nullptr);
        ASSERT_GT(program, 0);
        const std::optional<int> status = wait_for(program, kPatience);
        if (!status) end_child(program);
        ASSERT_TRUE(status) << "the window did not close by itself";
        EXPECT_EQ(*status, 0);
        if (shot.extension() != ".png") {
            EXPECT_FALSE(std::filesystem::exists(shot));
            continue;
        }
        int width = 0;
        int height = 0;
        int channels = 0;
        // The last argument forces four bytes a pixel whatever the file holds, which the offsets
        // below count on.
        stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(width, 1100);
        EXPECT_EQ(height, 860);
        // Below the document's top panel lies the central area, with the white page centred
        // on it.
        auto pixel = [&](int x, int y) { return pixels + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4; };
        // One point on each side of the page, near the window's left and right edges; x = 550
        // below is the middle of 1100.
        for (int x : {40, 1050}) {
            EXPECT_EQ(pixel(x, 600)[0], 0xF8);
            EXPECT_EQ(pixel(x, 600)[1], 0xFA);
            EXPECT_EQ(pixel(x, 600)[2], 0xFC);
        }
        EXPECT_EQ(pixel(550, 600)[0], 0xFF);
        EXPECT_EQ(pixel(550, 600)[1], 0xFF);
        EXPECT_EQ(pixel(550, 600)[2], 0xFF);
        stbi_image_free(pixels);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
