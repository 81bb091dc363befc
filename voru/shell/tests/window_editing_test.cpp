// A whole-window session under an X server of the test's own: a word double-clicked and
// made bold with the ribbon's Bold button, saved with Ctrl+S. The saved file is read
// back and compared with the original. Where the controls are comes from the App's
// headless frames, which have the window's size and interface fonts.

#include "docx/tests/package_builder.hpp"
#include "ui/interface_style.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/tests/pointer_search.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <regex>

// Xlib's macros would clash with the headers above.
#include "voru/shell/tests/window_session.hpp"

namespace {

namespace fs = std::filesystem;
using namespace voru::test;
using namespace std::chrono_literals;

constexpr const char* kTitle = "plain.docx · Vorlan Voru";
constexpr const char* kChangedTitle = "* plain.docx · Vorlan Voru";

// Headless frames of the App on plain.docx, with the program's interface style.
struct PlainFrames : Frames {
    PlainFrames() {
        ui::apply_ui_style(context);
        app.editor.emplace(fixture_editor("plain.docx"));
        // The top panel settles at its height in two frames.
        frame();
        frame();
    }
    void click(ImVec2 at) {
        context.io().MousePos = at;
        frame();
        context.io().MouseDown[0] = true;
        frame();
        context.io().MouseDown[0] = false;
        frame();
    }
};

// A point of the page view on a word of the paragraph "A second paragraph of ordinary
// text ...", and that word.
struct WordPoint {
    ImVec2 point;
    std::string word;
};

std::optional<WordPoint> word_point(PlainFrames& frames) {
    const ImGuiWindow* area = window_named("##central-area");
    if (!area) return std::nullopt;
    const float x = area->Pos.x + area->Size.x / 2;
    for (float y = area->Pos.y; y < area->Pos.y + area->Size.y; y += 4) {
        frames.click({x, y});
        const voru::Place focus = frames.app.editor->selection->focus;
        if (focus.cell || focus.pos.block != 2) continue;
        const std::string text = voru::test::texts(*frames.app.editor).at(2);
        std::size_t start = focus.pos.at;
        std::size_t end = focus.pos.at;
        const auto letter = [&](std::size_t i) { return i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])); };
        if (!letter(start) || !letter(start - 1)) continue;  // inside a word, not at its edge
        while (start > 0 && letter(start - 1)) --start;
        while (letter(end)) ++end;
        return WordPoint{{x, y + 4}, text.substr(start, end - start)};
    }
    return std::nullopt;
}

// The top-level paragraphs of a saved document's main part, as written.
std::vector<std::string> paragraph_xml(const fs::path& path) {
    auto document = voru::Editor::open(bytes_of(path), std::nullopt, "saved");
    EXPECT_TRUE(document);
    if (!document) return {};
    const std::string xml = docx::test::part_text(document->document.package, kMainPart);
    std::vector<std::string> paragraphs;
    const std::regex paragraph("<w:p>.*?</w:p>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), paragraph); it != std::sregex_iterator(); ++it)
        paragraphs.push_back(it->str());
    return paragraphs;
}

// The program on a copy of plain.docx, its window with the keyboard and the pointer.
struct WindowSession {
    Folder folder;
    fs::path document;
    XServer server;
    Program program;
    std::unique_ptr<Display, int (*)(Display*)> connection{nullptr, XCloseDisplay};
    Window window = 0;

    explicit WindowSession(const char* name) : folder(name), document(folder.path / "plain.docx") {}

    void start() {
        ASSERT_TRUE(fs::exists("/usr/bin/Xvfb")) << "scripts/install-deps installs xvfb";
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        fs::copy_file(VORU_FIXTURES "/plain.docx", document);
        program.pid = spawn({VORU_PROGRAM, document.string()}, program_environment(server, folder.path, {}), nullptr);
        ASSERT_GT(program.pid, 0);
        connection.reset(XOpenDisplay(server.display().c_str()));
        ASSERT_NE(connection, nullptr);
        int event_base = 0, error_base = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(display(), &event_base, &error_base, &major, &minor));
        const std::optional<Window> found = wait_for_window(display(), program, kTitle);
        ASSERT_TRUE(found) << "no window titled " << kTitle;
        window = *found;
        XSetInputFocus(display(), window, RevertToParent, CurrentTime);
        XSync(display(), False);
        // Let the top panel settle before the first input.
        std::this_thread::sleep_for(1s);
    }
    Display* display() const { return connection.get(); }

    void move_to(ImVec2 at) {
        XWarpPointer(display(), 0, window, 0, 0, 0, 0, int(at.x), int(at.y));
        XSync(display(), False);
        std::this_thread::sleep_for(100ms);
    }
    void button(bool down) {
        XTestFakeButtonEvent(display(), 1, down ? True : False, CurrentTime);
        XSync(display(), False);
        std::this_thread::sleep_for(60ms);
    }
    void click_at(ImVec2 at) {
        move_to(at);
        button(true);
        button(false);
        std::this_thread::sleep_for(100ms);
    }
    // Saves with Ctrl+S, closes the window and waits for the program to end.
    void save_and_close() {
        ASSERT_TRUE(save_with_ctrl_s(display(), document)) << "Ctrl+S wrote nothing";
        ASSERT_TRUE(wait_for_window(display(), program, kTitle)) << "the title still shows unsaved changes";
        send_close_message(display(), window);
        const std::optional<int> status = program.wait(120s);
        ASSERT_TRUE(status) << "the window did not close";
        EXPECT_EQ(*status, 0);
    }
};

TEST(WindowEditing, ADoubleClickedWordMadeBoldOnTheRibbonIsSavedBold) {
    PlainFrames frames;
    const std::optional<ImVec2> bold = second_row_point(frames, control_labelled("Home", "Bold"));
    ASSERT_TRUE(bold);
    const std::optional<WordPoint> word = word_point(frames);
    ASSERT_TRUE(word);

    WindowSession session("voru-window-bold");
    ASSERT_NO_FATAL_FAILURE(session.start());
    const std::vector<std::string> original = paragraph_xml(session.document);
    const std::vector<std::string> original_texts = paragraph_texts(session.document);
    // Each press and release in a frame of its own, the second press within the
    // double-click time of the first.
    session.move_to(word->point);
    for (int i = 0; i < 2; ++i) {
        session.button(true);
        session.button(false);
    }
    std::this_thread::sleep_for(300ms);
    session.click_at(*bold);
    ASSERT_TRUE(wait_for_window(session.display(), session.program, kChangedTitle)) << "Bold changed nothing";
    ASSERT_NO_FATAL_FAILURE(session.save_and_close());

    EXPECT_EQ(paragraph_texts(session.document), original_texts);
    const std::vector<std::string> saved = paragraph_xml(session.document);
    ASSERT_EQ(saved.size(), original.size());
    for (std::size_t i = 0; i < saved.size(); ++i)
        if (i != 2) EXPECT_EQ(saved[i], original[i]) << "paragraph " << i;
    const auto reopened = voru::Editor::open(bytes_of(session.document), std::nullopt, "saved");
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(rpr_of(*reopened, 2, word->word).contains("<w:b/>")) << word->word << "\n" << saved[2];
    for (const docx::Run& run : paragraph(*reopened, 2).runs)
        if (run.text != word->word) EXPECT_FALSE(run.rpr.contains("<w:b/>")) << run.text;
}

}  // namespace
