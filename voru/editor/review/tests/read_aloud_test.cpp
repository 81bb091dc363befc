#include "voru/editor/core/editor.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace voru {
namespace {

namespace fs = std::filesystem;
using test::body_place;
using test::editor_of;
using test::para;

// The stand-in speech programs: scripts beside these tests (the module's data folder is voru/tests/data).
const fs::path kScripts = fs::path(VORU_TEST_DATA).parent_path().parent_path() / "editor" / "core" / "tests" / "data";
const std::string kSlowSpeech = (kScripts / "slow_speech.sh").string();
const std::string kQuittingSpeech = (kScripts / "quitting_speech.sh").string();
constexpr std::string_view kPicture =
    "<w:r><w:drawing><wp:inline><a:graphic><pic:pic/></a:graphic></wp:inline></w:drawing></w:r>";

// The stand-in speech program writes what it reads into this file.
class ReadAloud : public ::testing::Test {
protected:
    void SetUp() override {
        spoken_ = fs::temp_directory_path() / ("voru_spoken_" + std::to_string(::getpid()));
        fs::remove(spoken_);
        ::setenv("VORU_SPOKEN_TEXT", spoken_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("VORU_SPOKEN_TEXT");
        fs::remove(spoken_);
    }

    std::string spoken() const {
        std::ifstream in(spoken_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Polls as the shell does each frame until the program has finished.
    static void wait_until_done(Editor& editor) {
        for (int i = 0; i < 1000 && editor.poll_read_aloud(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_FALSE(editor.poll_read_aloud());
    }

    static Editor speaking_editor(std::string_view content, const std::string& program = kSlowSpeech) {
        Editor editor = editor_of(content);
        editor.set_speech_program(program);
        return editor;
    }

    fs::path spoken_;
};

bool reaped(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD; }

TEST_F(ReadAloud, SpeaksTheSelectionElseTheTextFromTheCaretBlockWithoutObjects) {
    struct Case {
        std::optional<std::pair<Place, Place>> selection;
        std::string_view spoken;
    };
    const Case cases[] = {
        {std::nullopt, "One\nTwo words\nThree"},
        {std::pair{body_place(1, 0), body_place(1, 3)}, "Two"},
        // A selection across paragraphs has no selected text: from the caret's block on.
        {std::pair{body_place(0, 1), body_place(1, 2)}, "Two words\nThree"},
        // A blank selection counts as none.
        {std::pair{body_place(1, 4), body_place(1, 5)}, "Two words\nThree"},
    };
    for (const Case& c : cases) {
        Editor editor = speaking_editor(para("One") + "<w:p><w:r><w:t>Two</w:t></w:r>" + std::string(kPicture) +
                                        "<w:r><w:t xml:space=\"preserve\"> words</w:t></w:r></w:p>" + para("Three"));
        if (c.selection) {
            editor.set_caret(c.selection->first, false);
            editor.set_caret(c.selection->second, true);
        }
        const std::uint64_t revision = editor.revision();
        fs::remove(spoken_);
        editor.toggle_read_aloud();
        ASSERT_TRUE(editor.read_aloud_child());
        wait_until_done(editor);
        EXPECT_EQ(spoken(), c.spoken);
        EXPECT_FALSE(editor.read_aloud_child());
        EXPECT_FALSE(editor.status_message());
        EXPECT_EQ(editor.revision(), revision);
        EXPECT_TRUE(editor.undo_stack().empty());
    }
}

TEST_F(ReadAloud, NothingToSpeakStartsNothing) {
    // Only a picture selected: its U+FFFC is removed and nothing is left.
    Editor picture = speaking_editor("<w:p><w:r><w:t>A</w:t></w:r>" + std::string(kPicture) + "</w:p>");
    picture.set_caret(body_place(0, 1), false);
    picture.set_caret(body_place(0, 2), true);
    picture.toggle_read_aloud();
    EXPECT_FALSE(picture.read_aloud_child());
    EXPECT_FALSE(picture.status_message());

    Editor blank = speaking_editor(para("Text") + para(" ") + "<w:p/>");
    blank.set_caret(body_place(1, 0), false);
    blank.toggle_read_aloud();
    EXPECT_FALSE(blank.read_aloud_child());
    EXPECT_FALSE(blank.status_message());
}

TEST_F(ReadAloud, AMissingSpeechProgramGivesTheMessage) {
    Editor editor = speaking_editor(para("Hello"), "/nonexistent/espeak-ng");
    editor.toggle_read_aloud();
    EXPECT_FALSE(editor.read_aloud_child());
    EXPECT_EQ(editor.status_message(), "Read aloud is not available on this computer.");
}

TEST_F(ReadAloud, AMegabyteNeverHoldsUpAFrameAndTheCommandStartsAndStops) {
    // The stand-in reads 4 KiB every 10 ms or slower: a megabyte takes it seconds. Had
    // the start, a frame or the stop waited for the pipe, the whole megabyte would have
    // been read by the time the program is stopped; it never is.
    Editor editor = speaking_editor(para(std::string(1024 * 1024, 'a')));

    editor.toggle_read_aloud();
    ASSERT_TRUE(editor.read_aloud_child());
    const pid_t first = editor.read_aloud_child()->pid();
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_TRUE(editor.poll_read_aloud());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    // The second call stops the program, closes its input and reaps it; it starts nothing.
    editor.toggle_read_aloud();
    EXPECT_FALSE(editor.read_aloud_child());
    EXPECT_TRUE(reaped(first));
    EXPECT_LT(spoken().size(), 1024u * 1024u);

    // The third starts a new one.
    editor.toggle_read_aloud();
    ASSERT_TRUE(editor.read_aloud_child());
    EXPECT_NE(editor.read_aloud_child()->pid(), first);
    editor.toggle_read_aloud();
    EXPECT_FALSE(editor.read_aloud_child());
}

TEST_F(ReadAloud, AProgramThatExitsAtOnceDoesNotEndTheProgram) {
    Editor editor = speaking_editor(para(std::string(1024 * 1024, 'b')), kQuittingSpeech);
    editor.toggle_read_aloud();
    ASSERT_TRUE(editor.read_aloud_child());
    wait_until_done(editor);
    EXPECT_FALSE(editor.status_message());
}

}  // namespace
}  // namespace voru
