// The program's window under an X server of the test's own (Xvfb with Mesa's software
// OpenGL): it opens at its size with its title and closes when the window manager's close
// message arrives, like a click on its close button; in snapshot mode it writes a picture
// of itself and closes by itself.

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

// Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const posix_spawn_file_actions_t* actions) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], actions, nullptr, args.data(), envp.data()) != 0) return -1;
    return pid;
}

// The exit status of a child, or none if it has not ended within the time.
std::optional<int> wait_for(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
}

// An Xvfb on the first free display, stopped with the test.
class XServer {
public:
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        pid_ = spawn(
            {"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
            {}, &actions);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // Xvfb writes its display number when it accepts connections.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && poll(&ready, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            wait_for(pid_, 10s);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

std::optional<Window> find_window(Display* display, Window under, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, under, &name) && name) {
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        XWindowAttributes attributes{};
        if (match && XGetWindowAttributes(display, under, &attributes) && attributes.map_state == IsViewable)
            return under;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) found = find_window(display, children[i], title);
    if (children) XFree(children);
    return found;
}

// The program's environment under the test's X server, with its settings in `config` and
// no desktop session to keep secrets in.
std::vector<std::string> program_environment(const XServer& server, const std::filesystem::path& config,
                                             std::vector<std::string> more) {
    // Mesa and the X libraries keep allocations until exit that the leak checker would report
    // as the program's; the in-process tests check our own code for leaks.
    std::vector<std::string> env = {
        "DISPLAY=" + server.display(), "XDG_CONFIG_HOME=" + config.string(),
        "HOME=" + config.string(),     "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (config / "no-bus").string(),
        "ASAN_OPTIONS=detect_leaks=0", "LIBGL_ALWAYS_SOFTWARE=1"};
    env.insert(env.end(), more.begin(), more.end());
    return env;
}

TEST(ProgramWindow, OpensAtItsSizeWithItsTitleAndClosesOnRequest) {
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/Xvfb")) << "scripts/install-deps installs xvfb";
    XServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("voru-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(config);
    const pid_t program = spawn({VORU_PROGRAM}, program_environment(server, config, {}), nullptr);
    ASSERT_GT(program, 0);

    Display* display = XOpenDisplay(server.display().c_str());
    ASSERT_NE(display, nullptr);
    std::optional<Window> window;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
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
    EXPECT_TRUE(hints.flags & PMinSize);
    EXPECT_EQ(hints.min_width, 640);
    EXPECT_EQ(hints.min_height, 480);

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = *window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, *window, False, NoEventMask, &close);
    XFlush(display);
    const std::optional<int> status = wait_for(program, 30s);
    XCloseDisplay(display);
    std::filesystem::remove_all(config);
    if (!status) {
        kill(program, SIGKILL);
        wait_for(program, 5s);
    }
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
    for (const char* name : {"out.png", "out.xyz"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path shot = folder / name;
        const pid_t program =
            spawn({VORU_PROGRAM, VORU_FIXTURES "/plain.docx"},
                  program_environment(server, folder, {"VORLAN_VORU_SNAPSHOT=" + shot.string()}), nullptr);
        ASSERT_GT(program, 0);
        const std::optional<int> status = wait_for(program, 120s);
        if (!status) {
            kill(program, SIGKILL);
            wait_for(program, 5s);
        }
        ASSERT_TRUE(status) << "the window did not close by itself";
        EXPECT_EQ(*status, 0);
        if (shot.extension() != ".png") {
            EXPECT_FALSE(std::filesystem::exists(shot));
            continue;
        }
        int width = 0;
        int height = 0;
        int channels = 0;
        stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(width, 1100);
        EXPECT_EQ(height, 860);
        // Below the document's top panel lies the central area, with the white page centred
        // on it.
        auto pixel = [&](int x, int y) { return pixels + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4; };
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
