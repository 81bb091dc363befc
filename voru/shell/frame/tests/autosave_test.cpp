#include "voru/shell/documents/autosave.hpp"

#include "docx/body/block_text.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/commands/documents/autorecover_lock.hpp"
#include "voru/commands/documents/recovered_copy_name.hpp"
#include "platform/process.hpp"
#include "voru/shell/documents/autorecover.hpp"
#include "voru/shell/documents/save_document.hpp"
#include "voru/shell/tests/app_frames.hpp"
#include "voru/shell/frame/window_title.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace voru {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Frames;

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The files of the folder, the copies' locks left out unless asked for.
std::vector<std::string> names_in(const fs::path& folder, bool with_locks = false) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (with_locks || entry.path().extension() != ".lock") names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

std::string text_of(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = read_bytes(path);
    return {bytes.begin(), bytes.end()};
}

// Frames whose settings, AutoRecover copies and documents live in a folder of the test's
// own, with clocks the test moves.
class BackgroundSaving : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("voru_autosave_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "documents");
        frames_.services.getenv = test::environment({{"XDG_CONFIG_HOME", (folder_ / "config").string()}});
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path copies() const { return folder_ / "config" / "Vorlan Voru" / "AutoRecover"; }
    fs::path document_path(const std::string& name) const { return folder_ / "documents" / name; }

    // A document saved as `name` with one paragraph, opened from its file in `frames`.
    Editor& open_saved(const std::string& name, Frames& frames) {
        const fs::path path = document_path(name);
        write_bytes(path, test::package_bytes(test::para("Text")));
        auto opened = Editor::open(read_bytes(path), path.native(), name);
        EXPECT_TRUE(opened);
        return frames.app.editor.emplace(std::move(*opened));
    }
    Editor& open_saved(const std::string& name) { return open_saved(name, frames_); }

    static void type(Editor& editor, std::string_view text = "x") {
        editor.set_caret(test::body_place(0, 0), false);
        ASSERT_TRUE(editor.insert_text(text));
    }

    // A frame once the steady clock reads `at` from the start.
    platform::WindowFrame frame_at(std::chrono::milliseconds at) { return frame_at(frames_, at); }
    static platform::WindowFrame frame_at(Frames& frames, std::chrono::milliseconds at) {
        frames.steady_now = App::Clock::time_point(at);
        return frames.frame();
    }

    fs::path folder_;
    Frames frames_;
};

// Typing keeps putting the save off; three quiet seconds after the last change it saves
// once, and from then on the document asks for no frames.
TEST_F(BackgroundSaving, AutoSaveWaitsForThreeQuietSeconds) {
    Editor& editor = open_saved("Report.docx");
    const fs::path path = document_path("Report.docx");
    const std::vector<std::uint8_t> before = read_bytes(path);
    for (int second = 0; second <= 10; ++second) {
        type(editor);
        EXPECT_EQ(frame_at(second * 1000ms).repaint_after(), 500ms);
        EXPECT_EQ(frame_at(second * 1000ms + 900ms).repaint_after(), 500ms);
    }
    EXPECT_EQ(read_bytes(path), before);
    frame_at(12'999ms);
    EXPECT_EQ(read_bytes(path), before);
    EXPECT_TRUE(has_unsaved_changes(*frames_.app.editor));

    frame_at(13'000ms);
    EXPECT_FALSE(has_unsaved_changes(*frames_.app.editor));
    EXPECT_NE(read_bytes(path), before);
    EXPECT_EQ(frames_.app.status_text, "Saved");
    EXPECT_FALSE(frame_at(20'000ms).repaint_after());
    EXPECT_TRUE(frames_.dialogs->shown.empty());
}

TEST_F(BackgroundSaving, AutoSaveLeavesAloneWhatItMustNotSave) {
    struct Case {
        const char* name;
        bool autosave;
        bool has_path;
    };
    const Case cases[] = {{"AutoSave off", false, true}, {"no file of its own", true, false}};
    for (const Case& c : cases) {
        Frames frames;
        frames.services = frames_.services;
        frames.app.options.emplace().autosave = c.autosave;
        Editor& editor = open_saved("Kept.docx", frames);
        const std::vector<std::uint8_t> before = read_bytes(document_path("Kept.docx"));
        if (!c.has_path) test::EditorInternals::path(editor).reset();
        type(editor);
        for (auto at : {0s, 3s, 10s, 60s}) frame_at(frames, at);
        EXPECT_EQ(read_bytes(document_path("Kept.docx")), before) << c.name;
        EXPECT_TRUE(has_unsaved_changes(*frames.app.editor)) << c.name;
        EXPECT_FALSE(frames.app.autosave_debounce) << c.name;
        EXPECT_TRUE(frames.dialogs->shown.empty()) << c.name;
        fs::remove_all(copies());  // else the next case is offered this one's copy
    }
}

// The unsaved changes are the user's call while the close question is up and after they
// answered "Don't save": AutoSave writes nothing then, however long it waits. It takes
// up again with the next change.
TEST_F(BackgroundSaving, AutoSaveLeavesTheChangesTheUserDecidesOn) {
    struct Case {
        const char* name;
        std::function<void(Frames&)> ask;  // at 10 s, with the change 10 s old
        bool window_closes;
    };
    const Case cases[] = {
        {"the question inside the window",
         [](Frames& frames) { frames.app.unsaved_question = AfterUnsavedQuestion::Close; }, false},
        {"Don't save on closing",
         [](Frames& frames) {
             frames.dialogs->replies = {"Don't save"};
             EXPECT_FALSE(frames.frame({}, false, false, true).close_cancelled());
         },
         true},
        {"Don't save, then the open dialog cancelled",
         [](Frames& frames) {
             frames.dialogs->replies = {"Don't save", std::nullopt};
             frames.frame({'O'}, true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames frames;
        frames.services = frames_.services;
        Editor& editor = open_saved("Decided.docx", frames);
        const fs::path path = document_path("Decided.docx");
        const std::vector<std::uint8_t> before = read_bytes(path);
        type(editor);
        frame_at(frames, 0s);
        frames.steady_now = App::Clock::time_point(10s);
        c.ask(frames);
        for (auto at : {10s, 13s, 20s, 60s}) frame_at(frames, at);
        EXPECT_EQ(read_bytes(path), before);
        EXPECT_TRUE(has_unsaved_changes(*frames.app.editor));
        if (c.window_closes) continue;
        // The next change is AutoSave's again.
        frames.app.unsaved_question.reset();
        type(*frames.app.editor, "y");
        frame_at(frames, 61s);
        frame_at(frames, 64s);
        EXPECT_NE(read_bytes(path), before);
        EXPECT_FALSE(has_unsaved_changes(*frames.app.editor));
        fs::remove_all(copies());
    }
}

// A failed AutoSave says why where a failed save does, offers no dialog of its own,
// keeps the document unsaved and tries again after the next quiet three seconds.
TEST_F(BackgroundSaving, FailedAutoSaveSaysWhyAndTriesAgain) {
    Editor& editor = open_saved("Locked.docx");
    const fs::path path = document_path("Locked.docx");
    fs::permissions(path, fs::perms::owner_read);
    type(editor);
    frame_at(0s);
    EXPECT_EQ(frame_at(3s).repaint_after(), 500ms);
    EXPECT_EQ(frames_.app.error_message, "Could not save Locked.docx: the file is read-only.");
    EXPECT_TRUE(has_unsaved_changes(*frames_.app.editor));
    EXPECT_TRUE(window_title(frames_.app).starts_with("* "));
    EXPECT_NE(frames_.app.status_text, "Saved");
    EXPECT_TRUE(frames_.dialogs->shown.empty());

    frames_.app.error_message.reset();
    frame_at(4s);
    EXPECT_FALSE(frames_.app.error_message);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    frame_at(7s);
    EXPECT_FALSE(has_unsaved_changes(*frames_.app.editor));
    EXPECT_EQ(frames_.app.status_text, "Saved");
}

// An AutoSave writes what Ctrl+S writes, and an AutoRecover copy of the same state holds
// the same bytes too.
TEST_F(BackgroundSaving, AutoSaveAndCopiesWriteWhatASaveWrites) {
    Frames by_hand;
    Editor& manual = open_saved("ByHand.docx", by_hand);
    type(manual, "Changed ");
    ASSERT_TRUE(by_hand.app.save(false));

    Editor& automatic = open_saved("Automatic.docx");
    type(automatic, "Changed ");
    frame_at(0s);
    const std::vector<std::string> copy = names_in(copies());
    ASSERT_EQ(copy.size(), 1U);
    const std::vector<std::uint8_t> copy_bytes = read_bytes(copies() / copy[0]);
    frame_at(3s);
    ASSERT_FALSE(has_unsaved_changes(*frames_.app.editor));

    const std::vector<std::uint8_t> saved = read_bytes(document_path("ByHand.docx"));
    EXPECT_EQ(read_bytes(document_path("Automatic.docx")), saved);
    EXPECT_EQ(copy_bytes, saved);
}

// The copy is written on the first frame with unsaved changes, rewritten no sooner than
// recoverMinutes later, and removed once nothing is unsaved: after a save, or after undo
// back to the saved text. Writing it changes nothing in the open document.
TEST_F(BackgroundSaving, AutoRecoverCopyFollowsUnsavedChanges) {
    Options& options = frames_.app.options.emplace();
    options.autosave = false;
    options.autorecover_minutes = 2;
    Editor& editor = open_saved("Report.docx");
    const fs::path copy = copies() / autorecover_copy_name("Report.docx", autorecover_run_mark(), editor.document_id());
    EXPECT_FALSE(frame_at(0s).repaint_after());
    EXPECT_FALSE(fs::exists(copies()));

    type(editor, "Unsaved ");
    const std::size_t undo_steps = editor.undo_stack().size();
    const std::uint64_t revision = editor.revision();
    EXPECT_EQ(frame_at(1s).repaint_after(), 30s);
    EXPECT_EQ(names_in(copies()), std::vector{copy.filename().string()});
    auto reopened = Editor::open(read_bytes(copy), std::nullopt, "copy");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(docx::block_text(*reopened->document().body.blocks[0]), "Unsaved Text");
    EXPECT_TRUE(window_title(frames_.app).starts_with("* "));
    EXPECT_EQ(editor.undo_stack().size(), undo_steps);
    EXPECT_EQ(editor.revision(), revision);
    EXPECT_EQ(fs::status(copies()).permissions() & fs::perms::all, fs::perms::owner_all);

    fs::remove(copy);
    frame_at(120s);
    EXPECT_FALSE(fs::exists(copy));
    frame_at(121s);
    EXPECT_TRUE(fs::exists(copy));
    frame_at(60s);  // a clock that went backwards writes nothing
    fs::remove(copy);
    frame_at(150s);
    EXPECT_FALSE(fs::exists(copy));

    ASSERT_TRUE(frames_.app.save(false));
    frame_at(151s);
    EXPECT_TRUE(names_in(copies()).empty());

    type(editor);
    frame_at(152s);
    EXPECT_TRUE(fs::exists(copy));
    frames_.app.editor->undo();
    frame_at(153s);
    EXPECT_TRUE(names_in(copies()).empty());
    EXPECT_FALSE(frames_.app.last_autorecover_copy);
}

// A copy that cannot be written (a file stands where the folder would be) is tried again
// an interval later, not in every frame: each try saves the whole document. Another
// document does not wait for it.
TEST_F(BackgroundSaving, AFailedCopyWaitsAnIntervalBeforeTheNextTry) {
    Options& options = frames_.app.options.emplace();
    options.autosave = false;
    options.autorecover_minutes = 2;
    Editor& editor = open_saved("Report.docx");
    fs::create_directories(copies().parent_path());
    write_bytes(copies(), {'x'});
    type(editor);
    frame_at(1s);
    ASSERT_TRUE(frames_.app.autorecover_failed);
    fs::remove(copies());
    frame_at(2s);
    frame_at(120s);
    EXPECT_FALSE(fs::exists(copies())) << "no try before the interval is up";
    frame_at(121s);
    EXPECT_EQ(names_in(copies()).size(), 1u);
    EXPECT_FALSE(frames_.app.autorecover_failed);

    fs::remove_all(copies());
    write_bytes(copies(), {'x'});
    type(editor);
    frame_at(250s);
    ASSERT_TRUE(frames_.app.autorecover_failed);
    fs::remove(copies());
    Editor& other = open_saved("Other.docx");
    type(other);
    frame_at(251s);
    EXPECT_EQ(names_in(copies()).size(), 1u) << "the other document is copied at once";
}

// A copy goes when the user lets its document go without saving, and stays while the
// document is still open.
TEST_F(BackgroundSaving, AutoRecoverCopyOfADiscardedDocumentIsRemoved) {
    struct Case {
        const char* name;
        std::optional<std::string> answer;
        bool close;  // else another document is opened
        bool copy_kept;
    };
    const Case cases[] = {
        {"window closed, Don't save", "Don't save", true, false},
        {"window close cancelled", "Cancel", true, true},
        {"replaced, Don't save", "Don't save", false, false},
        {"replacing cancelled", "Cancel", false, true},
    };
    for (const Case& c : cases) {
        Frames frames;
        frames.services = frames_.services;
        Editor& editor = frames.app.editor.emplace(test::editor_of(test::para("New")));
        editor.rename_document("Document1.docx");  // a new document: no file of its own
        type(editor);
        frames.frame();
        ASSERT_EQ(names_in(copies()).size(), 1U) << c.name;
        EXPECT_TRUE(names_in(copies())[0].starts_with("Document1 (AutoRecover ")) << c.name;

        frames.dialogs->replies = {c.answer};
        if (c.close) {
            frames.frame({}, false, false, true);
        } else {
            frames.app.requests.push(OpenMadeDocument{test::package_bytes(test::para("Other")), "Other.docx"});
            frames.frame();
            frames.frame();
        }
        // A replacing document that counts as unsaved gets a copy of its own.
        const std::vector<std::string> names = names_in(copies());
        EXPECT_EQ(std::ranges::count_if(names, [](const std::string& name) { return name.starts_with("Document1 "); }),
                  c.copy_kept ? 1 : 0)
            << c.name;
        fs::remove_all(copies());
    }
}

// Only copies older than four days go, and only files shaped like our copies.
TEST_F(BackgroundSaving, OldCopiesAreRemoved) {
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    const auto four_days = std::chrono::hours(96);
    fs::create_directories(copies());
    fs::create_directories(folder_ / "elsewhere");
    struct File {
        std::string name;
        std::chrono::system_clock::time_point written;
        bool kept;
    };
    const std::vector<File> files = {
        {"Old (AutoRecover 1-2-3).docx", now - four_days - 1s, false},
        {"Four days (AutoRecover 1-2-4).docx", now - four_days, true},
        {"Recent (AutoRecover 1-2-5).docx", now - 1h, true},
        {"Later (AutoRecover 1-2-6).docx", now + four_days * 2, true},
        {"notes.docx", now - four_days * 2, true},
        {"Old (AutoRecover 1-2-7).txt", now - four_days * 2, true},
    };
    for (const File& file : files) {
        write_bytes(copies() / file.name, {'x'});
        fs::last_write_time(copies() / file.name, std::chrono::file_clock::from_sys(file.written));
    }
    // A link with a copy's name to an old file elsewhere: neither goes.
    const fs::path target = folder_ / "elsewhere" / "kept.docx";
    write_bytes(target, {'x'});
    fs::last_write_time(target, std::chrono::file_clock::from_sys(now - four_days * 2));
    fs::create_symlink(target, copies() / "Link (AutoRecover 1-2-8).docx");
    // An old copy whose lock names a running process is a document that program still has open.
    const fs::path held = copies() / "Held (AutoRecover 1-2-9).docx";
    write_bytes(held, {'x'});
    fs::last_write_time(held, std::chrono::file_clock::from_sys(now - four_days * 2));
    const std::string parent = std::to_string(::getppid());
    write_bytes(copy_lock_path(held), {parent.begin(), parent.end()});

    // Cleaning follows the writing of a copy.
    frames_.system_now = now;
    Editor& editor = frames_.app.editor.emplace(test::editor_of(test::para("New")));
    type(editor);
    frames_.frame();
    for (const File& file : files) EXPECT_EQ(fs::exists(copies() / file.name), file.kept) << file.name;
    EXPECT_TRUE(fs::is_symlink(copies() / "Link (AutoRecover 1-2-8).docx"));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(copy_lock_path(held)));
}

// What a crashed run left is offered in the first frame; once opened as a recovered
// document and copied again by this run, the old copy goes. A new run's copies never
// write over an old one, and a damaged copy only says why it cannot be opened.
TEST_F(BackgroundSaving, CopiesLeftByAnEarlierRunAreOffered) {
    fs::create_directories(copies());
    const fs::path left = copies() / autorecover_copy_name("Report.docx", "1700000000-42", 1);
    write_bytes(left, test::package_bytes(test::para("Lost work")));

    {  // Not now: the copy stays, and this run's copy of a document with the same name
       // and id is written beside it.
        Frames later;
        later.services = frames_.services;
        later.dialogs->replies = {"Not now"};
        later.frame();
        ASSERT_EQ(later.dialogs->shown.size(), 1U);
        EXPECT_EQ(later.dialogs->shown[0].text,
                  "Changes to Report.docx were not saved before the program last closed. Open the copy that was kept?");
        EXPECT_FALSE(later.app.editor);
        Editor& editor = open_saved("Report.docx", later);
        test::EditorInternals::document_id(editor) = 1;
        type(editor);
        later.frame();
        later.frame();
        EXPECT_EQ(names_in(copies()).size(), 2U);
        EXPECT_EQ(read_bytes(left), test::package_bytes(test::para("Lost work")));
        EXPECT_EQ(later.dialogs->shown.size(), 1U);  // asked once a run
        later.app.editor.reset();
        later.frame();
        EXPECT_EQ(names_in(copies()), std::vector{left.filename().string()});
    }

    frames_.dialogs->replies = {"Open"};
    frames_.frame();
    ASSERT_TRUE(frames_.app.editor);
    EXPECT_EQ(frames_.app.editor->display_name(), "Report.docx");
    EXPECT_EQ(docx::block_text(*frames_.app.editor->document().body.blocks[0]), "Lost work");
    EXPECT_EQ(frames_.app.status_text, "Recovered. Save it to keep it.");
    EXPECT_TRUE(fs::exists(left));
    frames_.frame();
    const std::string now_kept =
        autorecover_copy_name("Report.docx", autorecover_run_mark(), frames_.app.editor->document_id());
    EXPECT_EQ(names_in(copies()), std::vector{now_kept});

    Frames damaged;
    damaged.services = frames_.services;
    fs::remove_all(copies());
    fs::create_directories(copies());
    write_bytes(left, {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'});
    damaged.dialogs->replies = {"Open"};
    damaged.frame();
    damaged.frame();
    EXPECT_FALSE(damaged.app.editor);
    ASSERT_TRUE(damaged.app.error_message);
    EXPECT_FALSE(damaged.app.error_message->empty());
    EXPECT_TRUE(fs::exists(left));
}

class Recovery : public BackgroundSaving {};

// A copy whose lock names a running process belongs to a document that process has open:
// a second running copy of the program does not offer it. Once that process has gone,
// the copy is offered as one a crash left. Saving removes the copy and its lock.
TEST_F(Recovery, NoCopyOfferedForADocumentOpenInAnotherRunningProgram) {
    Editor& editor = open_saved("Letters.docx");
    type(editor);
    frame_at(1s);
    const fs::path copy = copies() / autorecover_copy_name("Letters.docx", autorecover_run_mark(), editor.document_id());
    ASSERT_EQ(names_in(copies(), true),
              (std::vector{copy.filename().string(), copy_lock_path(copy).filename().string()}));
    EXPECT_EQ(text_of(copy_lock_path(copy)), std::to_string(::getpid()));
    EXPECT_EQ(fs::status(copy_lock_path(copy)).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // A second program starts while the first has the letter open: nothing is asked.
    const auto questions_at_start = [&] {
        Frames second;
        second.services = frames_.services;
        second.dialogs->replies = {"Not now"};
        second.frame();
        EXPECT_FALSE(second.app.editor);
        return second.dialogs->shown.size();
    };
    EXPECT_EQ(questions_at_start(), 0U);

    // A copy another process holds, and the same once that process has gone.
    const fs::path left = copies() / autorecover_copy_name("Report.docx", "1700000000-42", 1);
    write_bytes(left, test::package_bytes(test::para("Lost work")));
    const std::array<std::string, 2> arguments = {"sleep", "60"};
    auto other = platform::ChildProcess::start("/bin/sleep", arguments);
    ASSERT_TRUE(other) << other.error();
    const std::string other_pid = std::to_string(other->pid());
    write_bytes(copy_lock_path(left), {other_pid.begin(), other_pid.end()});
    EXPECT_EQ(questions_at_start(), 0U);
    other->terminate();
    EXPECT_EQ(questions_at_start(), 1U);
    // A lock that names no process, or is no lock, holds nothing either.
    for (const std::string lock : {"0", "not a process", ""}) {
        write_bytes(copy_lock_path(left), {lock.begin(), lock.end()});
        EXPECT_EQ(questions_at_start(), 1U) << lock;
    }

    ASSERT_TRUE(frames_.app.save(false));
    frame_at(2s);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(fs::exists(copy_lock_path(copy)));
}

}  // namespace
}  // namespace voru
