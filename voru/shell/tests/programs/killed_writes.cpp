// The writer side of AtomicWrites.AKilledSaveLeavesTheOldOrTheNewBytes: a small program
// that holds one kind of file the application writes, writes its earlier bytes, then
// forks a child for each write the test asks for, the child stopping itself once its
// writes would go past a given byte offset of a file (its file size limit,
// RLIMIT_FSIZE) and this program killing it there. Forking this program, not the test
// executable with everything its other tests left in memory, keeps each child cheap.
//
//   killed_writes FOLDER KIND   sets up KIND in FOLDER, writes its earlier bytes and
//                               prints "file PATH"; then, for each line of standard input
//                               (a byte offset, or "all"), writes the new bytes in a child
//                               stopped and killed at that offset and prints "killed", or
//                               "finished" when the write ended first.

#include "voru/commands/documents/recovered_copy_name.hpp"
#include "voru/editor/objects/building_block_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/home/recent/recent_files.hpp"
#include "voru/shell/app/settings_folder.hpp"
#include "voru/shell/documents/autorecover.hpp"
#include "voru/shell/documents/save_document.hpp"
#include "voru/shell/options/options.hpp"
#include "voru/shell/shortcuts/user_shortcuts.hpp"
#include "voru/shell/tests/app_frames.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace voru {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

[[noreturn]] void fail(const std::string& why) {
    std::cerr << "killed_writes: " << why << '\n';
    std::exit(2);
}

// Writes `write` in a child process whose writes stop at `offset` bytes of a file, and
// kills it there. Whether it was killed (a write that never reaches the offset lets the
// child finish).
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
    if (!WIFSTOPPED(status)) {
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("a writing child failed");
        return false;
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A file the program writes: the writer of its earlier bytes and the writer that replaces
// them, as the program runs them.
struct WrittenFile {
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
    if (!editor.insert_text(text)) fail("typing was refused");
}

// A document opened from its file at `path`, holding the package.
std::shared_ptr<App> opened_app(const fs::path& path) {
    const std::vector<std::uint8_t> package = test::package_bytes(long_body(100));
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(package.data()), static_cast<std::streamsize>(package.size()));
    auto app = std::make_shared<App>();
    auto editor = Editor::open(package, path.native(), path.filename().string());
    if (!editor) fail(editor.error());
    app->editor.emplace(std::move(*editor));
    return app;
}

// The kind of file named `kind`, its state kept in `folder`.
WrittenFile written_file(const fs::path& folder, std::string_view kind) {
    const fs::path config = folder / "config";
    const GetEnv getenv = test::environment(
        {{"XDG_CONFIG_HOME", config.string()}, {"VORLAN_VORU_CONFIG", (config / "Vorlan Voru").string()}});
    const std::optional<fs::path> settings = settings_folder(getenv);
    if (!settings) fail("no settings folder");

    // A document opened from its file, edited and saved.
    if (kind == "document") {
        const auto saved = opened_app(folder / "Report.docx");
        type_at_start(*saved->editor, "Edited ");
        return {folder / "Report.docx", [] {}, [saved] { (void)save_to_own_file(*saved); }};
    }
    // One with a Quick Part saved into it.
    if (kind == "Quick Parts") {
        const auto with_part = opened_app(folder / "Parts.docx");
        with_part->editor->set_caret(test::body_place(0, 0), false);
        if (!save_building_block(*with_part->editor, "Opening", false)) fail("the Quick Part was not saved");
        return {folder / "Parts.docx", [] {}, [with_part] { (void)save_to_own_file(*with_part); }};
    }
    // One whose unsaved work is copied for AutoRecover, a first time and then ten
    // minutes and more words later.
    if (kind == "AutoRecover copy") {
        const auto recovered = opened_app(folder / "Unsaved.docx");
        recovered->options.emplace().autosave = false;
        type_at_start(*recovered->editor, "First ");
        const fs::path copy =
            *autorecover_folder(getenv) /
            autorecover_copy_name("Unsaved.docx", autorecover_run_mark(), recovered->editor->document_id());
        const auto copy_at = [recovered, getenv](std::chrono::minutes at) {
            recovered->steady_now = [at] { return App::Clock::time_point(at); };
            platform::WindowFrame frame(false);
            autorecover(*recovered, frame, getenv);
        };
        return {copy,
                [copy_at, recovered] {
                    copy_at(0min);
                    type_at_start(*recovered->editor, "Second ");
                },
                [copy_at] { copy_at(10min); }};
    }
    if (kind == "options") {
        Options changed;
        changed.user_name = std::string(300, 'n');
        changed.zoom_percent = 150;
        return {*settings / "options.json", [settings] { (void)write_options(settings, Options{}); },
                [settings, changed] { (void)write_options(settings, changed); }};
    }
    if (kind == "recent files") {
        std::vector<RecentEntry> recent;
        for (int i = 0; i < 50; ++i)
            recent.push_back({"/home/someone/Documents/report " + std::to_string(i) + ".docx", i});
        std::vector<RecentEntry> changed(recent.rbegin(), recent.rend());
        changed[0].favourite = true;
        return {*settings / "recent.json", [settings, recent] { save_recent_files(settings, recent); },
                [settings, changed] { save_recent_files(settings, changed); }};
    }
    if (kind == "shortcuts") {
        auto app = std::make_shared<App>();
        return {*settings / "shortcuts.json",
                [app, getenv] {
                    app->shortcut_overrides = ShortcutOverrides{{"Bold", "Ctrl+Shift+B"}};
                    save_user_shortcuts(*app, getenv);
                    for (int i = 0; i < 40; ++i)
                        (*app->shortcut_overrides)["Command " + std::to_string(i)] = std::nullopt;
                },
                [app, getenv] { save_user_shortcuts(*app, getenv); }};
    }
    fail("no file kind " + std::string(kind));
}

}  // namespace
}  // namespace voru

int main(int argc, char** argv) {
    if (argc != 3) voru::fail("usage: killed_writes FOLDER KIND");
    const voru::WrittenFile written = voru::written_file(argv[1], argv[2]);
    written.write_old();
    std::cout << "file " << written.file.string() << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        const rlim_t offset = line == "all" ? RLIM_INFINITY : std::stoull(line);
        std::cout << (voru::killed_at(written.write_new, offset) ? "killed" : "finished") << std::endl;
    }
    return 0;
}
