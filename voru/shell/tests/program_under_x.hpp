#pragma once
// The program run under an X server of the test's own (Xvfb with Mesa's software OpenGL):
// starting processes, waiting for them, finding the program's window.

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <fstream>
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

// Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace voru::test {

inline pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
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
inline std::optional<int> wait_for(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
            wait_for(pid_, std::chrono::seconds(10));
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A window's title in UTF-8: its _NET_WM_NAME, or else its WM_NAME (which holds only
// Latin-1 text); none when it has neither.
inline std::optional<std::string> window_title(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 4096, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        std::string title(reinterpret_cast<const char*>(data), count);
        XFree(data);
        if (format == 8) return title;
    }
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name) return std::nullopt;
    std::string title(name);
    XFree(name);
    return title;
}

// The first viewable window under `under`, depth first, for which `wanted` holds.
inline std::optional<Window> find_window_where(Display* display, Window under,
                                               const std::function<bool(Window)>& wanted) {
    XWindowAttributes attributes{};
    if (wanted(under) && XGetWindowAttributes(display, under, &attributes) && attributes.map_state == IsViewable)
        return under;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) found = find_window_where(display, children[i], wanted);
    if (children) XFree(children);
    return found;
}

inline std::optional<Window> find_window(Display* display, Window under, const char* title) {
    return find_window_where(display, under, [&](Window window) { return window_title(display, window) == title; });
}

// The program's environment under the test's X server, with its settings in `config` and
// no desktop session to keep secrets in. AutoSave is off in those settings, so that what
// the tests save and the unsaved marks they wait for are the tests' own doing.
inline std::vector<std::string> program_environment(const XServer& server, const std::filesystem::path& config,
                                                    std::vector<std::string> more) {
    std::filesystem::create_directories(config / "Vorlan Voru");
    std::ofstream(config / "Vorlan Voru" / "options.json") << R"({"autosave": false})";
    // Mesa and the X libraries keep allocations until exit that the leak checker would report
    // as the program's; the in-process tests check our own code for leaks.
    std::vector<std::string> env = {
        "DISPLAY=" + server.display(), "XDG_CONFIG_HOME=" + config.string(),
        "HOME=" + config.string(),     "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (config / "no-bus").string(),
        "ASAN_OPTIONS=detect_leaks=0", "LIBGL_ALWAYS_SOFTWARE=1"};
    env.insert(env.end(), more.begin(), more.end());
    return env;
}

}  // namespace voru::test
