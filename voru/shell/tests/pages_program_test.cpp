// `vorlan-voru --pages` as scripts run it: the program itself, its standard output and
// error and its exit code.

#include "voru/export/pdf/tests/page_fixtures.hpp"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

std::string slurp(int fd) {
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(got));
    return text;
}

// Runs the program with the arguments; `close_stdout` starts it with standard output closed.
Result run(const std::vector<std::string>& arguments, bool close_stdout = false) {
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (close_stdout)
        posix_spawn_file_actions_addclose(&actions, 1);
    else
        posix_spawn_file_actions_adddup2(&actions, fileno(out), 1);
    posix_spawn_file_actions_adddup2(&actions, fileno(err), 2);
    std::vector<std::string> owned{VORU_PROGRAM};
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : owned) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    Result result;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = slurp(fileno(out));
    result.err = slurp(fileno(err));
    std::fclose(out);
    std::fclose(err);
    return result;
}

std::size_t lines(const std::string& text) { return std::size_t(std::count(text.begin(), text.end(), '\n')); }

TEST(PagesProgram, EveryFixturePrintsOneNumberedLinePerFrame) {
    std::size_t fixtures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VORU_FIXTURES)) {
        if (entry.path().extension() != ".docx") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const Result result = run({"--pages", entry.path().string()});
        EXPECT_EQ(result.code, 0);
        EXPECT_EQ(result.err, "");
        ASSERT_GE(lines(result.out), 1u);
        EXPECT_TRUE(result.out.starts_with("1\t")) << result.out;
        EXPECT_TRUE(result.out.ends_with("\n"));
        if (entry.path().filename() == "long.docx") {
            EXPECT_GE(lines(result.out), 26u);
            EXPECT_LE(lines(result.out), 32u);
        }
        ++fixtures;
    }
    EXPECT_GE(fixtures, 9u);
}

// The notes-heavy document: ten paragraphs of 90 words (about 95 lines) and twenty notes
// (ten of a line, nine of about eleven lines, one of about 75 lines): some 280 lines at
// about 50 to a letter page's body, so six pages, every one filled to its foot, the long
// note continued under the bodies of the pages after its reference.
TEST(PagesProgram, NotesHeavyDocumentTakesThePagesItsNotesNeed) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("voru-notes-heavy-" + std::to_string(getpid()) + ".docx");
    const std::vector<std::uint8_t> bytes = voru::test::notes_heavy_package();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const Result result = run({"--pages", path.string()});
    std::filesystem::remove(path);
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(lines(result.out), 6U) << result.out;
}

TEST(PagesProgram, FailuresGoToStandardErrorWithExitCodeOne) {
    const Result missing = run({"--pages", "missing.docx"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "missing.docx: No such file or directory\n");

    const Result closed = run({"--pages", VORU_FIXTURES "/long.docx"}, true);
    EXPECT_EQ(closed.code, 1);
    EXPECT_TRUE(closed.err.starts_with("Error: ")) << closed.err;
}

}  // namespace
