#pragma once
// A session with the program's window under the test's X server: a folder of the test's
// own, the program's process, real key and pointer events through the XTest extension,
// and the documents it saved read back.

#include "docx/body/block_text.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/shell/read_file.hpp"
#include "voru/shell/tests/program_under_x.hpp"

#include <gtest/gtest.h>
#include <string_view>

// Xlib's macros would clash with the headers above.
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

namespace voru::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A folder of the test's own, removed with it.
struct Folder {
    fs::path path;
    explicit Folder(const char* name)
        : path(fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()))) {
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

// A program started under the server, killed if a test ends before it has exited.
struct Program {
    pid_t pid = -1;
    std::optional<int> status;
    ~Program() {
        if (pid > 0 && !status) {
            kill(pid, SIGKILL);
            wait_for(pid, 5s);
        }
    }
    std::optional<int> wait(std::chrono::milliseconds limit) {
        if (!status) status = wait_for(pid, limit);
        return status;
    }
};

inline std::vector<std::uint8_t> bytes_of(const fs::path& path) {
    auto bytes = voru::read_file(path);
    return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
}

inline std::vector<std::string> paragraph_texts(const fs::path& path) {
    auto editor = voru::Editor::open(bytes_of(path), path.string(), path.filename().string());
    EXPECT_TRUE(editor) << (editor ? "" : editor.error());
    std::vector<std::string> texts;
    if (editor)
        for (const auto& block : editor->document.body.blocks) texts.push_back(docx::block_text(*block));
    return texts;
}

// Presses and releases a key at once, with Shift or Control held around it: a quick tap
// must reach the window even when press and release arrive between two of its frames.
inline void tap(Display* display, KeySym key, KeySym held = NoSymbol) {
    const KeyCode code = XKeysymToKeycode(display, key);
    ASSERT_NE(code, 0) << "no key for keysym " << key;
    const KeyCode modifier = held == NoSymbol ? 0 : XKeysymToKeycode(display, held);
    if (modifier) XTestFakeKeyEvent(display, modifier, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (modifier) XTestFakeKeyEvent(display, modifier, False, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(30ms);
}

// Types ASCII text on the server's keyboard, holding Shift for the characters on a
// key's second level.
inline void type_text(Display* display, std::string_view text) {
    for (const char c : text) {
        const KeySym key = c == ' ' ? XK_space : c == '.' ? XK_period : static_cast<KeySym>(c);
        const KeyCode code = XKeysymToKeycode(display, key);
        ASSERT_NE(code, 0) << "no key for " << c;
        const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != key;
        tap(display, key, shifted ? XK_Shift_L : NoSymbol);
    }
}

inline std::optional<Window> wait_for_window(Display* display, Program& program, const char* title,
                                             std::chrono::seconds within = 60s) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < deadline && !program.wait(0ms)) {
        if (auto window = find_window(display, DefaultRootWindow(display), title)) return window;
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

inline void send_close_message(Display* display, Window window) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
}

// Presses and releases the first pointer button at a point of the window.
inline void click(Display* display, Window window, int x, int y) {
    XWarpPointer(display, 0, window, 0, 0, 0, 0, x, y);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(30ms);
}

// Taps Ctrl+S and waits until the file's bytes change; whether they did.
inline bool save_with_ctrl_s(Display* display, const fs::path& document) {
    const std::vector<std::uint8_t> before = bytes_of(document);
    tap(display, XK_s, XK_Control_L);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (bytes_of(document) == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    return bytes_of(document) != before;
}

// The program on a copy of plain.docx under the test's X server, with `environment` added
// to its own; its window has the keyboard and the pointer over the page.
struct PlainDocumentSession {
    static constexpr const char* kTitle = "plain.docx · Vorlan Voru";
    Folder folder;
    fs::path document = folder.path / "plain.docx";
    XServer server;
    Program program;
    std::unique_ptr<Display, int (*)(Display*)> connection{nullptr, XCloseDisplay};
    Window window = 0;

    explicit PlainDocumentSession(const char* name) : folder(name) {}

    void start(std::vector<std::string> environment = {}) {
        ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "scripts/install-deps installs xvfb";
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        fs::copy_file(VORU_FIXTURES "/plain.docx", document);
        program.pid = spawn({VORU_PROGRAM, document.string()},
                            program_environment(server, folder.path, std::move(environment)), nullptr);
        ASSERT_GT(program.pid, 0);
        connection.reset(XOpenDisplay(server.display().c_str()));
        ASSERT_NE(connection, nullptr);
        const std::optional<Window> found = wait_for_window(connection.get(), program, kTitle);
        ASSERT_TRUE(found) << "no window titled " << kTitle;
        window = *found;
        XSetInputFocus(connection.get(), window, RevertToParent, CurrentTime);
        XWarpPointer(connection.get(), 0, window, 0, 0, 0, 0, 550, 500);
        XSync(connection.get(), False);
        std::this_thread::sleep_for(500ms);
    }

    void close() {
        send_close_message(connection.get(), window);
        const std::optional<int> status = program.wait(120s);
        ASSERT_TRUE(status) << "the window did not close";
        EXPECT_EQ(*status, 0);
    }
};

}  // namespace voru::test
