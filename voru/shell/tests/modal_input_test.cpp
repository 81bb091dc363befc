// Input made while a modal dialog holds up the program's window is dropped, not replayed
// into the document once the dialog returns. The dialog program is a stand-in on PATH
// that says when it is up and answers when the test tells it to; meanwhile the test
// clicks into the page and types.

#include "voru/shell/tests/window_session.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

using namespace voru::test;

constexpr const char* kTitle = "plain.docx · Vorlan Voru";

// A dialog program that writes its arguments to shown-N when the Nth dialog opens, waits
// for reply-N (at most a few minutes) and then exits with the code on its first line,
// printing the rest.
void write_stand_in_dialog_program(const fs::path& bin, const fs::path& exchange) {
    fs::create_directories(bin);
    const fs::path program = bin / "zenity";
    std::ofstream(program) << "#!/bin/sh\n"
                           << "PATH=/usr/bin:/bin\n"
                           << "cd '" << exchange.string() << "'\n"
                           << "n=$(($(ls | grep -c '^shown-') + 1))\n"
                           << "printf '%s\\n' \"$@\" > shown-$n.part && mv shown-$n.part shown-$n\n"
                           // A test that ends early leaves no waiting program behind.
                           << "i=0; while [ ! -e reply-$n ] && [ $i -lt 3000 ]; do sleep 0.05; i=$((i+1)); done\n"
                           << "tail -n +2 reply-$n\n"
                           << "exit $(head -n 1 reply-$n)\n";
    fs::permissions(program, fs::perms::owner_all);
}

class ModalInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "scripts/install-deps installs xvfb";
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        fs::create_directories(exchange);
        write_stand_in_dialog_program(folder.path / "bin", exchange);
        fs::copy_file(VORU_FIXTURES "/plain.docx", document);
        original_texts = paragraph_texts(document);
        ASSERT_GE(original_texts.size(), 2U);
        program.pid =
            spawn({VORU_PROGRAM, document.string()},
                  program_environment(server, folder.path, {"PATH=" + (folder.path / "bin").string()}), nullptr);
        ASSERT_GT(program.pid, 0);
        connection.reset(XOpenDisplay(server.display().c_str()));
        ASSERT_NE(connection, nullptr);
        display = connection.get();
        int numbers[4] = {};
        ASSERT_TRUE(XTestQueryExtension(display, &numbers[0], &numbers[1], &numbers[2], &numbers[3]));
        const std::optional<Window> found = wait_for_window(display, program, kTitle);
        ASSERT_TRUE(found) << "no window titled " << kTitle;
        window = *found;
        // There is no window manager: give the window the keyboard and the pointer.
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XWarpPointer(display, 0, window, 0, 0, 0, 0, 550, 500);
        XSync(display, False);
    }

    void TearDown() override {
        if (!program.status) {
            send_close_message(display, window);
            program.wait(60s);
        }
    }

    // Waits until the Nth dialog is up.
    bool dialog_shown(int n) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!fs::exists(exchange / ("shown-" + std::to_string(n))) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
        return fs::exists(exchange / ("shown-" + std::to_string(n)));
    }

    void answer(int n, const std::string& reply) {
        std::ofstream(exchange / ("reply-" + std::to_string(n) + ".part")) << reply;
        fs::rename(exchange / ("reply-" + std::to_string(n) + ".part"), exchange / ("reply-" + std::to_string(n)));
    }

    // What a user does to the window behind a dialog: a click in the page and a word.
    void click_and_type_behind_the_dialog() {
        click(display, window, 550, 500);
        type_text(display, "QUEUED");
        // Everything has reached the program's queue before the dialog answers.
        XSync(display, False);
        std::this_thread::sleep_for(300ms);
    }

    // Taps Ctrl+S until the file changes. A key pressed before the program has seen
    // the dialog end is dropped with the rest of what came meanwhile, and nothing shows
    // when that is: the window looks the same before and after.
    bool save_once_the_dialog_is_gone() {
        const std::vector<std::uint8_t> before = bytes_of(document);
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < deadline) {
            tap(display, XK_s, XK_Control_L);
            for (int i = 0; i < 40 && bytes_of(document) == before; ++i) std::this_thread::sleep_for(50ms);
            if (bytes_of(document) != before) return true;
        }
        return false;
    }

    // The window's pixels as the X server has them.
    std::vector<unsigned long> window_pixels() {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        std::vector<unsigned long> pixels;
        XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                                  AllPlanes, ZPixmap);
        if (!image) return pixels;
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x) pixels.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return pixels;
    }

    // Covers the program's window with a black one for a moment, as a dialog would.
    void cover_the_window() {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
        const Window cover = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1280, 1024, 0, CopyFromParent,
                                           InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(display, cover);
        XSync(display, False);
        std::this_thread::sleep_for(300ms);
        XDestroyWindow(display, cover);
        XSync(display, False);
        std::this_thread::sleep_for(600ms);
    }

    XServer server;
    Folder folder{"voru-modal-input"};
    fs::path exchange = folder.path / "dialogs";
    fs::path document = folder.path / "plain.docx";
    std::vector<std::string> original_texts;
    Program program;
    std::unique_ptr<Display, int (*)(Display*)> connection{nullptr, XCloseDisplay};
    Display* display = nullptr;
    Window window = 0;
};

TEST_F(ModalInput, WhatIsDoneWhileTheCloseQuestionIsUpIsDroppedAfterCancel) {
    type_text(display, "x");
    ASSERT_TRUE(wait_for_window(display, program, "* plain.docx · Vorlan Voru")) << "typing changed nothing";
    send_close_message(display, window);
    ASSERT_TRUE(dialog_shown(1)) << "no question about the unsaved changes";
    // The window blocked behind the question keeps its picture when uncovered.
    std::this_thread::sleep_for(300ms);
    const std::vector<unsigned long> before = window_pixels();
    cover_the_window();
    const std::vector<unsigned long> after = window_pixels();
    ASSERT_EQ(after.size(), before.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
    EXPECT_LT(changed, after.size() / 100) << "the window lost its picture under the cover";
    click_and_type_behind_the_dialog();
    answer(1, "1\n");  // Cancel
    ASSERT_TRUE(save_once_the_dialog_is_gone()) << "Ctrl+S wrote nothing";

    std::vector<std::string> expected = original_texts;
    expected[0] = "x" + expected[0];
    EXPECT_EQ(paragraph_texts(document), expected);
}

TEST_F(ModalInput, WhatIsTypedWhileTheOpenDialogIsUpDoesNotReachTheOpenedDocument) {
    const fs::path other = folder.path / "other.docx";
    fs::copy_file(VORU_FIXTURES "/plain.docx", other);
    tap(display, XK_o, XK_Control_L);
    ASSERT_TRUE(dialog_shown(1)) << "no open dialog";
    click_and_type_behind_the_dialog();
    answer(1, "0\n" + other.string() + "\n");
    ASSERT_TRUE(wait_for_window(display, program, "other.docx · Vorlan Voru")) << "the chosen file did not open";
    std::this_thread::sleep_for(500ms);
    type_text(display, "y");
    ASSERT_TRUE(save_with_ctrl_s(display, other)) << "Ctrl+S wrote nothing";

    std::vector<std::string> expected = original_texts;
    expected[0] = "y" + expected[0];
    EXPECT_EQ(paragraph_texts(other), expected);
}

}  // namespace
