#pragma once
// A session with the program's window under the test's X server: a folder of the test's
// own, the program's process, real key and pointer events through the XTest extension,
// and the documents it saved read back. The program writes its state after every frame
// (VORLAN_VORU_STATE, see voru/shell/frame/window_state_file.hpp); each step of a session waits
// until that state shows the program has taken it, however slow its frames are.

#include "docx/body/block_text.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/shell/app/read_file.hpp"
#include "voru/shell/tests/window/program_under_x.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <imgui.h>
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
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

// A program started under the server, ended if a test ends before it has exited.
struct Program {
    pid_t pid = -1;
    std::optional<int> status;
    ~Program() {
        if (pid > 0 && !status) end_child(pid);
    }
    std::optional<int> wait(std::chrono::milliseconds limit = kPatience) {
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
        for (const auto& block : editor->document().body.blocks) texts.push_back(docx::block_text(*block));
    return texts;
}

// The state the window wrote after its last frame: one value by name ("" for a name it
// did not write, as without a document).
struct WindowState {
    std::map<std::string, std::string> values;

    static WindowState read(const fs::path& file) {
        WindowState state;
        std::ifstream in(file, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            const std::size_t space = line.find(' ');
            if (space != std::string::npos) state.values[line.substr(0, space)] = line.substr(space + 1);
        }
        return state;
    }
    bool written() const { return values.contains("frame"); }
    std::string operator[](const std::string& name) const {
        const auto found = values.find(name);
        return found == values.end() ? std::string() : found->second;
    }
    // The value as a number; -1 when it is not one.
    long long number(const std::string& name) const {
        const std::string text = (*this)[name];
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return -1;
        return std::stoll(text);
    }
    std::string text() const {
        std::ostringstream out;
        for (const auto& [name, value] : values) out << name << " " << value << "\n";
        return out.str();
    }
};

// A person at the program's window: every step is sent as a hand would, and the next waits
// until the window's state shows the program has taken it.
struct WindowSession {
    Folder folder;
    fs::path state_file = folder.path / "window-state";
    XServer server;
    Program program;
    std::unique_ptr<Display, int (*)(Display*)> connection{nullptr, XCloseDisplay};
    Display* display = nullptr;
    Window window = 0;

    explicit WindowSession(const char* name) : folder(name) {}

    // Starts the program with `arguments` and `environment` added to its own, waits for its
    // window titled `title` and gives it the keyboard, with the pointer at (550, 500) over
    // the page.
    void start(const std::vector<std::string>& arguments, const std::string& title,
               std::vector<std::string> environment = {}, const std::string& options = kTestOptions) {
        ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "scripts/install-deps installs xvfb";
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        environment.push_back("VORLAN_VORU_STATE=" + state_file.string());
        std::vector<std::string> argv{VORU_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        program.pid = spawn(argv, program_environment(server, folder.path, std::move(environment), options));
        ASSERT_GT(program.pid, 0);
        connection.reset(XOpenDisplay(server.display().c_str()));
        ASSERT_NE(connection, nullptr);
        display = connection.get();
        int numbers[4] = {};
        ASSERT_TRUE(XTestQueryExtension(display, &numbers[0], &numbers[1], &numbers[2], &numbers[3]))
            << "no XTest on the server";
        const std::optional<Window> found = wait_for_window(title);
        ASSERT_TRUE(found) << "no window titled " << title;
        window = *found;
        // There is no window manager: give the window the keyboard.
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
        ASSERT_NO_FATAL_FAILURE(move_pointer(550, 500));
    }

    WindowState state() const { return WindowState::read(state_file); }

    // The state once `done` holds for it; a failure naming `what` (with the last state)
    // when the program exits or does not get there in the time.
    std::optional<WindowState> wait_until(std::string_view what, const std::function<bool(const WindowState&)>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        WindowState now = state();
        while (!(now.written() && done(now))) {
            if (program.wait(0ms) || std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the window never showed " << what << "; its last state:\n" << now.text();
                return std::nullopt;
            }
            std::this_thread::sleep_for(10ms);
            now = state();
        }
        return now;
    }

    // The program's window titled `title` once it shows.
    std::optional<Window> wait_for_window(const std::string& title) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline && !program.wait(0ms)) {
            if (auto found = find_window(display, DefaultRootWindow(display), title.c_str())) return found;
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

    // Sends a key pressed and released at once, with Shift or Control held around it,
    // without waiting: for keys the program is to drop. The server holds each press back a
    // few milliseconds, so that no two presses of a key carry the same time: the window
    // would take the second for the input method's copy of the first.
    void send_tap(KeySym key, KeySym held = NoSymbol) {
        constexpr unsigned long kPressApart = 3;  // milliseconds
        const KeyCode code = XKeysymToKeycode(display, key);
        ASSERT_NE(code, 0) << "no key for keysym " << key;
        const KeyCode modifier = held == NoSymbol ? 0 : XKeysymToKeycode(display, held);
        if (modifier) XTestFakeKeyEvent(display, modifier, True, kPressApart);
        XTestFakeKeyEvent(display, code, True, kPressApart);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        if (modifier) XTestFakeKeyEvent(display, modifier, False, CurrentTime);
        XFlush(display);
    }

    // Sends ASCII text on the server's keyboard, holding Shift for the characters on a
    // key's second level; the number of key presses that makes.
    long long send_text(std::string_view text) {
        long long presses = 0;
        for (const char c : text) {
            const KeySym key = c == ' ' ? XK_space : c == '.' ? XK_period : static_cast<KeySym>(c);
            const KeyCode code = XKeysymToKeycode(display, key);
            EXPECT_NE(code, 0) << "no key for " << c;
            const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != key;
            send_tap(key, shifted ? XK_Shift_L : NoSymbol);
            presses += shifted ? 2 : 1;
        }
        return presses;
    }

    // A key tapped, once a frame has been shown its press (and what came with it).
    void tap(KeySym key, KeySym held = NoSymbol) {
        const long long before = state().number("keys");
        ASSERT_NO_FATAL_FAILURE(send_tap(key, held));
        const long long presses = held == NoSymbol ? 1 : 2;
        ASSERT_TRUE(wait_until("the key", [&](const WindowState& s) { return s.number("keys") >= before + presses; }));
    }

    // Text typed, once frames have been shown every key of it.
    void type(std::string_view text) {
        const long long before = state().number("keys");
        const long long presses = send_text(text);
        ASSERT_TRUE(wait_until("every key typed", [&](const WindowState& s) { return s.number("keys") >= before + presses; }));
    }

    // The pointer moved to a point of the window, once a frame has seen it there.
    void move_pointer(int x, int y) {
        XWarpPointer(display, 0, window, 0, 0, 0, 0, x, y);
        XSync(display, False);
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        ASSERT_TRUE(wait_until("the pointer at " + at, [&](const WindowState& s) { return s["pointer"] == at; }));
    }

    // The first button pressed and released `clicks` times in a row where the pointer is,
    // quickly, as a hand does; once the frames have shown every change.
    void press_and_release(int clicks = 1) {
        const long long before = state().number("buttons");
        for (int i = 0; i < clicks; ++i) {
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
        }
        XFlush(display);
        ASSERT_TRUE(wait_until("the clicks", [&](const WindowState& s) { return s.number("buttons") >= before + 2 * clicks; }));
    }

    // The first button pressed or released where the pointer is, once a frame has shown it.
    void button(bool down) {
        const long long before = state().number("buttons");
        XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
        XFlush(display);
        ASSERT_TRUE(wait_until(down ? "the press" : "the release",
                               [&](const WindowState& s) { return s.number("buttons") >= before + 1; }));
    }

    // A click at a point of the window: the pointer goes there first, as a hand's does, so
    // that the control under it is hovered when the button goes down.
    void click(int x, int y) {
        ASSERT_NO_FATAL_FAILURE(move_pointer(x, y));
        ASSERT_NO_FATAL_FAILURE(press_and_release());
    }
    void click(ImVec2 point) { click(static_cast<int>(point.x), static_cast<int>(point.y)); }

    // Waits until the document's revision differs from `revision`: the edit reached it.
    std::optional<WindowState> wait_for_edit(long long revision, std::string_view what) {
        return wait_until(what, [&](const WindowState& s) { return s.number("revision") != revision; });
    }

    // Ctrl+S, once the file's bytes changed; whether they did.
    bool save_with_ctrl_s(const fs::path& document) {
        const std::vector<std::uint8_t> before = bytes_of(document);
        tap(XK_s, XK_Control_L);
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (bytes_of(document) == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        return bytes_of(document) != before;
    }

    void send_close_message() {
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

    // The window's close button, as the window manager reports it; the program then exits
    // with 0.
    void close() {
        send_close_message();
        const std::optional<int> status = program.wait();
        ASSERT_TRUE(status) << "the window did not close";
        EXPECT_EQ(*status, 0);
    }
};

// A dialog program on the PATH it names, standing in for the desktop's: the Nth dialog
// writes its arguments to shown-N in its folder, waits for reply-N and exits with the code
// on that file's first line, printing the rest.
struct StandInDialogs {
    fs::path exchange;

    explicit StandInDialogs(const fs::path& folder) : exchange(folder / "dialogs") {
        fs::create_directories(exchange);
        fs::create_directories(folder / "bin");
        const fs::path program = folder / "bin" / "zenity";
        std::ofstream(program) << "#!/bin/sh\n"
                               << "PATH=/usr/bin:/bin\n"
                               << "cd '" << exchange.string() << "'\n"
                               << "n=$(($(ls | grep -c '^shown-') + 1))\n"
                               << "printf '%s\\n' \"$@\" > shown-$n.part && mv shown-$n.part shown-$n\n"
                               // A test that ends early leaves no waiting program behind.
                               << "i=0; while [ ! -e reply-$n ] && [ $i -lt 6000 ]; do sleep 0.05; i=$((i+1)); done\n"
                               << "tail -n +2 reply-$n\n"
                               << "exit $(head -n 1 reply-$n)\n";
        fs::permissions(program, fs::perms::owner_all);
    }

    // The program's PATH, holding only the stand-in.
    std::string path_variable() const { return "PATH=" + (exchange.parent_path() / "bin").string(); }

    // Waits until the Nth dialog is up.
    bool shown(int n) const {
        const fs::path file = exchange / ("shown-" + std::to_string(n));
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
        return fs::exists(file);
    }

    // What the Nth dialog showed: its arguments, one a line.
    std::string arguments(int n) const {
        std::ifstream in(exchange / ("shown-" + std::to_string(n)));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Answers the Nth dialog: its exit code, then what it prints.
    void answer(int n, const std::string& reply) const {
        const fs::path file = exchange / ("reply-" + std::to_string(n));
        std::ofstream(file.string() + ".part") << reply;
        fs::rename(file.string() + ".part", file);
    }
};

// The program on a copy of plain.docx; its window has the keyboard and the pointer over
// the page.
struct PlainDocumentSession : WindowSession {
    static constexpr const char* kTitle = "plain.docx · Vorlan Voru";
    static constexpr const char* kChangedTitle = "* plain.docx · Vorlan Voru";
    fs::path document = folder.path / "plain.docx";

    explicit PlainDocumentSession(const char* name) : WindowSession(name) {}

    void start(std::vector<std::string> environment = {}, const std::string& options = kTestOptions) {
        fs::copy_file(VORU_FIXTURES "/plain.docx", document);
        WindowSession::start({document.string()}, kTitle, std::move(environment), options);
    }
};

}  // namespace voru::test
