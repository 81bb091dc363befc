// Key to visible change in the program's real window: a letter typed at the end of a
// 150-page document against the same at the end of a 1-page one, and Enter at the start
// of each. The program runs under an X server of the bench's own (Xvfb, software OpenGL)
// with a clean profile; keys go in through the XTest extension, paced as a quick typist
// types them, and a key counts as visible when the window's state, which the program
// writes once a frame is on the screen (VORLAN_VORU_STATE), shows the document's next
// revision.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "platform/tests/x_server.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sys/inotify.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <unistd.h>
#include <vector>

// Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kWarmUpKeys = 3;
constexpr int kMeasuredKeys = 25;
// The gap between two keys: a typist's 8 keys a second.
constexpr auto kKeyGap = 125ms;
// How long the bench waits for the program at most before it gives up.
constexpr int kGiveUpMs = 120000;

using platform::test::spawn;

// Stops a child at once: the bench's own program is never asked twice.
void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Ends the run through main, so that the X server and the program are stopped first.
[[noreturn]] void fail(const char* what) { throw std::runtime_error(what); }

using platform::test::XServer;

// The program on one document, the state it writes after each frame shown followed
// through the file's replacements in its folder.
class Window {
public:
    Window(const XServer& server, const fs::path& document, const fs::path& profile)
        : state_file_(profile / "window-state") {
        watch_ = inotify_init1(IN_CLOEXEC);
        if (watch_ < 0 || inotify_add_watch(watch_, profile.c_str(), IN_MOVED_TO) < 0) fail("no watch on the state");
        std::vector<std::string> environment{"DISPLAY=" + server.display(),
                                             "XDG_CONFIG_HOME=" + profile.string(),
                                             "HOME=" + profile.string(),
                                             "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (profile / "no-bus").string(),
                                             "LIBGL_ALWAYS_SOFTWARE=1",
                                             "VORLAN_VORU_STATE=" + state_file_.string()};
        // The software renderer's threads and the C library's tunables, as the bench was
        // given them: on a loaded machine LP_NUM_THREADS=0 draws on the program's own
        // thread, which no other thread holds up.
        for (const char* name : {"LP_NUM_THREADS", "GLIBC_TUNABLES"})
            if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
        pid_ = spawn({VORU_PROGRAM, document.string()}, environment);
        if (pid_ <= 0) fail("the program did not start");
        display_ = XOpenDisplay(server.display().c_str());
        if (!display_) fail("no connection to the X server");
    }
    ~Window() {
        stop(pid_);
        if (display_) XCloseDisplay(display_);
        close(watch_);
    }

    // Waits for frames until the window with the title is on the screen, then gives it
    // the keyboard.
    void focus(const std::string& title) {
        std::optional<::Window> window;
        while (!window) {
            if (!next_frame()) fail("the window showed no frame");
            window = find(DefaultRootWindow(display_), title);
            XWindowAttributes attributes{};
            if (window && (!XGetWindowAttributes(display_, *window, &attributes) || attributes.map_state != IsViewable))
                window.reset();
        }
        XSetInputFocus(display_, *window, RevertToParent, CurrentTime);
        XWarpPointer(display_, 0, *window, 0, 0, 0, 0, 550, 500);
        XSync(display_, False);
    }

    void tap(KeySym key, KeySym held = NoSymbol) {
        const KeyCode code = XKeysymToKeycode(display_, key);
        const KeyCode modifier = held == NoSymbol ? 0 : XKeysymToKeycode(display_, held);
        if (modifier) XTestFakeKeyEvent(display_, modifier, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        if (modifier) XTestFakeKeyEvent(display_, modifier, False, CurrentTime);
        XFlush(display_);
    }

    // Milliseconds from a key to the first frame shown with a later revision, and the
    // frames shown meanwhile (that one included).
    std::pair<double, std::uint64_t> key_to_visible(KeySym key) {
        const std::uint64_t before = revision_;
        const std::uint64_t first_frame = frame_;
        const auto start = bench::Clock::now();
        tap(key);
        // Frames without the edit may keep coming (timed repaints): a key lost gives up.
        while (revision_ <= before)
            if (!next_frame() || bench::ms_since(start) > kGiveUpMs) fail("no frame showed the key's edit");
        return {bench::ms_since(start), frame_ - first_frame};
    }

private:
    // Waits for the state file to be replaced and reads the revision from it; false when
    // the program went silent.
    bool next_frame() {
        pollfd ready{watch_, POLLIN, 0};
        if (poll(&ready, 1, kGiveUpMs) <= 0) return false;
        alignas(inotify_event) char events[4096];
        if (read(watch_, events, sizeof events) <= 0) return false;
        std::ifstream state(state_file_);
        for (std::string line; std::getline(state, line);) {
            if (line.starts_with("revision ")) revision_ = std::stoull(line.substr(9));
            if (line.starts_with("frame ")) frame_ = std::stoull(line.substr(6));
        }
        return true;
    }

    std::optional<::Window> find(::Window under, const std::string& title) {
        char* name = nullptr;
        if (XFetchName(display_, under, &name) && name) {
            const bool found = title == name;
            XFree(name);
            if (found) return under;
        }
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, under, &root, &parent, &children, &count)) return std::nullopt;
        std::optional<::Window> found;
        for (unsigned i = 0; i < count && !found; ++i) found = find(children[i], title);
        if (children) XFree(children);
        return found;
    }

    fs::path state_file_;
    int watch_ = -1;
    pid_t pid_ = -1;
    Display* display_ = nullptr;
    std::uint64_t revision_ = 0;
    std::uint64_t frame_ = 0;
};

struct Figures {
    double median = 0;
    double worst = 0;
    double frames = 0;  // median frames shown from the key to its edit
};

// Each of `count` taps of `key`, paced as typed, from the key to its edit shown.
Figures timed_keys(Window& window, KeySym key, int count) {
    std::vector<double> times;
    std::vector<double> frames;
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(kKeyGap);
        const auto [ms, shown] = window.key_to_visible(key);
        times.push_back(ms);
        frames.push_back(static_cast<double>(shown));
    }
    return {bench::median(times), *std::ranges::max_element(times), bench::median(frames)};
}

struct Session {
    Figures typing;  // letters at the end of the document
    Figures enter;  // Enter at its start, so that every page below moves
};

// Keys typed into the document at `path`, in a fresh server and profile.
Session type_into(const fs::path& path, const fs::path& folder) {
    const XServer server;
    if (server.display().empty()) fail("Xvfb did not start");
    const fs::path profile = folder / ("profile-" + path.stem().string());
    fs::create_directories(profile);
    Window window(server, path, profile);
    // Latin-1 is all WM_NAME holds; the middle dot is U+00B7.
    window.focus(path.filename().string() + " \xB7 Vorlan Voru");
    window.tap(XK_End, XK_Control_L);
    (void)timed_keys(window, XK_x, kWarmUpKeys);
    Session session;
    session.typing = timed_keys(window, XK_x, kMeasuredKeys);
    window.tap(XK_Home, XK_Control_L);
    session.enter = timed_keys(window, XK_Return, kMeasuredKeys / 2);
    return session;
}

double load_average() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

}  // namespace

int main() {
    if (!fs::exists("/usr/bin/Xvfb")) {
        std::printf("window_keys: skipped, no /usr/bin/Xvfb (scripts/install-deps installs it)\n");
        return 0;
    }
    const fs::path folder = fs::temp_directory_path() / ("voru-bench-window-keys-" + std::to_string(getpid()));
    fs::create_directories(folder);
    constexpr std::size_t kLongPages = 150;
    const fs::path long_path = folder / "long.docx";
    const fs::path short_path = folder / "short.docx";
    for (const auto& [path, pages] : {std::pair{long_path, kLongPages}, std::pair{short_path, std::size_t{1}}}) {
        const std::vector<std::uint8_t> bytes = bench::long_document(pages);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    Session one;
    Session many;
    try {
        one = type_into(short_path, folder);
        many = type_into(long_path, folder);
    } catch (const std::runtime_error& error) {
        fs::remove_all(folder);
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
    fs::remove_all(folder);
    std::printf(
        "window keys: a letter at the end, key to visible: 1-page document median %.1f ms (worst %.1f, %.0f "
        "frames); %zu-page document median %.1f ms (worst %.1f, %.0f frames); ratio %.2f\n",
        one.typing.median, one.typing.worst, one.typing.frames, kLongPages, many.typing.median, many.typing.worst,
        many.typing.frames, many.typing.median / one.typing.median);
    std::printf(
        "window keys: Enter at the start, key to visible: 1-page document median %.1f ms (worst %.1f, %.0f "
        "frames); %zu-page document median %.1f ms (worst %.1f, %.0f frames); ratio %.2f; load average %.1f\n",
        one.enter.median, one.enter.worst, one.enter.frames, kLongPages, many.enter.median, many.enter.worst,
        many.enter.frames, many.enter.median / one.enter.median, load_average());
    return 0;
}
