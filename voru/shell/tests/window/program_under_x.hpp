#pragma once
// The program run under an X server of the test's own (Xvfb with Mesa's software OpenGL):
// its environment and finding its window.

#include "platform/tests/x_server.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace voru::test {

using platform::test::end_child;
using platform::test::kPatience;
using platform::test::spawn;
using platform::test::wait_for;
using platform::test::XServer;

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

// The options the window tests start with: AutoSave off, so that what the tests save and
// the unsaved marks they wait for are the tests' own doing.
inline constexpr const char* kTestOptions = R"({"autosave": false})";

// The program's environment under the test's X server, with its settings in `config`
// (options.json holding `options`) and no desktop session to keep secrets in.
inline std::vector<std::string> program_environment(const XServer& server, const std::filesystem::path& config,
                                                    std::vector<std::string> more,
                                                    const std::string& options = kTestOptions) {
    std::filesystem::create_directories(config / "Vorlan Voru");
    std::ofstream(config / "Vorlan Voru" / "options.json") << options;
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
