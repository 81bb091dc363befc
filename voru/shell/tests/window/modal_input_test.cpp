// Input made while a modal dialog holds up the program's window is dropped, not replayed
// into the document once the dialog returns. The dialog program is a stand-in that says
// when it is up and answers when the test tells it to; meanwhile the test clicks into the
// page and types.

#include "voru/shell/tests/window/window_session.hpp"

#include <gtest/gtest.h>

namespace {

using namespace voru::test;

class ModalInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(session.start({dialogs.path_variable()}));
        original_texts = paragraph_texts(session.document);
        ASSERT_GE(original_texts.size(), 2U);
        display = session.display;
        window = session.window;
    }

    void TearDown() override {
        if (session.program.pid > 0 && !session.program.wait(0ms)) {
            session.send_close_message();
            session.program.wait();
        }
    }

    // What a user does to the window behind a dialog: a click in the page and a word,
    // sent without waiting, since the window is to drop them.
    void click_and_type_behind_the_dialog() {
        XWarpPointer(display, 0, window, 0, 0, 0, 0, 550, 500);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        session.send_text("QUEUED");
        // Everything is in the program's queue before the dialog answers.
        XSync(display, False);
    }

    // Waits for a frame after the one the dialog held up: input sent from then on is
    // the window's again.
    bool window_back_after_the_dialog() {
        return session
            .wait_until("a frame after the dialog",
                        [](const WindowState& s) {
                            return s.number("blocked") >= 0 && s.number("frame") > s.number("blocked");
                        })
            .has_value();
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

    // Covers the program's window with a black one, as a dialog would, and uncovers it.
    void cover_the_window() {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
        const Window cover = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1280, 1024, 0, CopyFromParent,
                                           InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(display, cover);
        XSync(display, False);
        XDestroyWindow(display, cover);
        XSync(display, False);
    }

    PlainDocumentSession session{"voru-modal-input"};
    StandInDialogs dialogs{session.folder.path};
    std::vector<std::string> original_texts;
    Display* display = nullptr;
    Window window = 0;
};

TEST_F(ModalInput, WhatIsDoneWhileTheCloseQuestionIsUpIsDroppedAfterCancel) {
    ASSERT_NO_FATAL_FAILURE(session.type("x"));
    ASSERT_TRUE(session.wait_until("the unsaved mark", [](const WindowState& s) { return s["unsaved"] == "1"; }));
    session.send_close_message();
    ASSERT_TRUE(dialogs.shown(1)) << "no question about the unsaved changes";
    // The window blocked behind the question shows its picture again once uncovered.
    const std::vector<unsigned long> before = window_pixels();
    cover_the_window();
    const auto differing = [&] {
        const std::vector<unsigned long> now = window_pixels();
        if (now.size() != before.size()) return now.size();
        std::size_t changed = 0;
        for (std::size_t i = 0; i < now.size(); ++i) changed += now[i] != before[i];
        return changed;
    };
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (differing() >= before.size() / 100 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_LT(differing(), before.size() / 100) << "the window lost its picture under the cover";
    click_and_type_behind_the_dialog();
    dialogs.answer(1, "1\n");  // Cancel
    ASSERT_TRUE(window_back_after_the_dialog());
    ASSERT_TRUE(session.save_with_ctrl_s(session.document)) << "Ctrl+S wrote nothing";

    std::vector<std::string> expected = original_texts;
    expected[0] = "x" + expected[0];
    EXPECT_EQ(paragraph_texts(session.document), expected);
}

TEST_F(ModalInput, WhatIsTypedWhileTheOpenDialogIsUpDoesNotReachTheOpenedDocument) {
    const fs::path other = session.folder.path / "other.docx";
    fs::copy_file(VORU_FIXTURES "/plain.docx", other);
    // The frame that takes Ctrl+O waits on the dialog: the key is sent without waiting.
    ASSERT_NO_FATAL_FAILURE(session.send_tap(XK_o, XK_Control_L));
    ASSERT_TRUE(dialogs.shown(1)) << "no open dialog";
    click_and_type_behind_the_dialog();
    dialogs.answer(1, "0\n" + other.string() + "\n");
    ASSERT_TRUE(session.wait_until("the chosen file", [](const WindowState& s) { return s["document"] == "other.docx"; }));
    ASSERT_TRUE(window_back_after_the_dialog());
    ASSERT_NO_FATAL_FAILURE(session.type("y"));
    ASSERT_TRUE(session.save_with_ctrl_s(other)) << "Ctrl+S wrote nothing";

    std::vector<std::string> expected = original_texts;
    expected[0] = "y" + expected[0];
    EXPECT_EQ(paragraph_texts(other), expected);
}

}  // namespace
