// Every file the program writes is replaced whole: a process killed at any byte of a
// write leaves the file with the bytes it had before, never a mix or an empty file. Each
// writer runs in a child process that stops itself once it has written a chosen number
// of bytes (the file size limit of the child, RLIMIT_FSIZE), and this process kills it.

#include "voru/commands/recovered_copy_name.hpp"
#include "voru/editor/objects/building_block_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/home/recent_files.hpp"
#include "voru/shell/autorecover.hpp"
#include "voru/shell/options.hpp"
#include "voru/shell/save_document.hpp"
#include "voru/shell/settings_folder.hpp"
#include "voru/shell/shortcuts/user_shortcuts.hpp"
#include "voru/shell/tests/app_frames.hpp"
#include "voru/shell/tests/temp_folder.hpp"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace voru {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::size_t kKillPoints = 200;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Runs `write` in a child process that stops once its writes would go past `offset`
// bytes of a file, and kills it there. Whether it was killed (a write that never reaches
// the offset lets the child finish).
bool killed_at(const std::function<void()>& write, rlim_t offset) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, [](int) { std::raise(SIGSTOP); });
        const rlimit limit{offset, offset};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        write();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, WUNTRACED);
    if (!WIFSTOPPED(status)) return false;
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A file the program writes: what writes its earlier bytes, and the writer that replaces
// them, as the program runs it.
struct WrittenFile {
    const char* kind;
    fs::path file;
    std::function<void()> write_old;
    std::function<void()> write_new;
};

// Paragraphs of words that do not repeat much, so that the package stays large once
// compressed.
std::string long_body(int paragraphs) {
    std::string xml;
    std::uint32_t seed = 12345;
    for (int p = 0; p < paragraphs; ++p) {
        std::string words;
        for (int w = 0; w < 12; ++w) {
            seed = seed * 1103515245 + 12345;
            words += "w" + std::to_string(seed % 100000) + " ";
        }
        xml += test::para(words);
    }
    return xml;
}

void type_at_start(Editor& editor, std::string_view text) {
    editor.set_caret(test::body_place(0, 0), false);
    ASSERT_TRUE(editor.insert_text(text));
}

TEST(AtomicWrites, AKilledSaveLeavesTheOldOrTheNewBytes) {
    test::TempFolder folder;
    const fs::path config = folder.path() / "config";
    const GetEnv getenv = test::environment(
        {{"XDG_CONFIG_HOME", config.string()}, {"VORLAN_VORU_CONFIG", (config / "Vorlan Voru").string()}});
    const std::optional<fs::path> settings = settings_folder(getenv);
    const std::vector<std::uint8_t> package = test::package_bytes(long_body(100));

    // A document opened from its file, edited and saved; one with a Quick Part saved
    // into it; one whose unsaved work is copied for AutoRecover.
    auto opened_app = [&](const fs::path& path) {
        auto app = std::make_shared<App>();
        put_text(path, std::string(package.begin(), package.end()));
        app->editor.emplace(*Editor::open(package, path.native(), path.filename().string()));
        return app;
    };
    const fs::path report = folder.path() / "Report.docx";
    const auto saved = opened_app(report);
    type_at_start(*saved->editor, "Edited ");
    const fs::path parts = folder.path() / "Parts.docx";
    const auto with_part = opened_app(parts);
    with_part->editor->set_caret(test::body_place(0, 0), false);
    ASSERT_TRUE(save_building_block(*with_part->editor, "Opening", false));
    const auto recovered = opened_app(folder.path() / "Unsaved.docx");
    recovered->options.emplace().autosave = false;
    type_at_start(*recovered->editor, "First ");
    const fs::path copy = *autorecover_folder(getenv) /
                          autorecover_copy_name("Unsaved.docx", autorecover_run_mark(), recovered->editor->document_id);
    auto copy_at = [&](std::chrono::minutes at) {
        recovered->steady_now = [at] { return App::Clock::time_point(at); };
        platform::WindowFrame frame(false);
        autorecover(*recovered, frame, getenv);
    };

    Options options;
    Options changed_options;
    changed_options.user_name = std::string(300, 'n');
    changed_options.zoom_percent = 150;
    std::vector<RecentEntry> recent;
    for (int i = 0; i < 50; ++i) recent.push_back({"/home/someone/Documents/report " + std::to_string(i) + ".docx", i});
    std::vector<RecentEntry> changed_recent(recent.rbegin(), recent.rend());
    changed_recent[0].favourite = true;
    auto shortcuts_app = std::make_shared<App>();

    const WrittenFile files[] = {
        {"document", report, [] {}, [&] { (void)save_to_own_file(*saved); }},
        {"Quick Parts", parts, [] {}, [&] { (void)save_to_own_file(*with_part); }},
        {"AutoRecover copy", copy,
         [&] {
             copy_at(0min);
             type_at_start(*recovered->editor, "Second ");
         },
         [&] { copy_at(10min); }},
        {"options", *settings / "options.json", [&] { (void)write_options(settings, options); },
         [&] { (void)write_options(settings, changed_options); }},
        {"recent files", *settings / "recent.json", [&] { save_recent_files(settings, recent); },
         [&] { save_recent_files(settings, changed_recent); }},
        {"shortcuts", *settings / "shortcuts.json",
         [&] {
             shortcuts_app->shortcut_overrides = ShortcutOverrides{{"Bold", "Ctrl+Shift+B"}};
             save_user_shortcuts(*shortcuts_app, getenv);
             for (int i = 0; i < 40; ++i)
                 (*shortcuts_app->shortcut_overrides)["Command " + std::to_string(i)] = std::nullopt;
         },
         [&] { save_user_shortcuts(*shortcuts_app, getenv); }},
    };
    for (const WrittenFile& written : files) {
        SCOPED_TRACE(written.kind);
        written.write_old();
        const std::string old_bytes = read_text(written.file);
        ASSERT_FALSE(old_bytes.empty());
        // The new bytes, from a child left to finish; then the old ones put back.
        ASSERT_FALSE(killed_at(written.write_new, RLIM_INFINITY));
        const std::string new_bytes = read_text(written.file);
        ASSERT_NE(new_bytes, old_bytes);
        ASSERT_GE(new_bytes.size(), kKillPoints);
        put_text(written.file, old_bytes);

        std::size_t killed = 0;
        std::size_t old_left = 0;
        std::size_t mixed_or_empty = 0;
        for (std::size_t point = 0; point < kKillPoints; ++point) {
            killed += killed_at(written.write_new, point * new_bytes.size() / kKillPoints);
            const std::string on_disk = read_text(written.file);
            old_left += on_disk == old_bytes;
            mixed_or_empty += on_disk != old_bytes && on_disk != new_bytes;
        }
        EXPECT_EQ(killed, kKillPoints);
        EXPECT_EQ(old_left, kKillPoints);
        EXPECT_EQ(mixed_or_empty, 0U);
        // Let through to the last byte, the writer puts the new bytes in place.
        EXPECT_FALSE(killed_at(written.write_new, new_bytes.size()));
        EXPECT_EQ(read_text(written.file), new_bytes);
    }
}

}  // namespace
}  // namespace voru
