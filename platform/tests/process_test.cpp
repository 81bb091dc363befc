/*
 * Starts real child processes and checks how input reaches them, how their output and exit code
 * come back, and that ending one leaves no process behind; it also checks the search for a program
 * in a path list. Waiting is done by polling with a limit, so a broken child fails a test instead
 * of hanging it. Tests that need files work in a scratch folder and remove it at their end.
 */
#include "platform/process.hpp"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Clears the folder first, because a test that stops at a failed ASSERT does not reach its own
// remove_all.
fs::path scratch_folder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("voru_process_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A file that cannot be opened reads as an empty string, which the polling loops below take as
// "not there".
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Polls until the child has exited, for at most ten seconds.
bool wait_for_exit(ChildProcess& child) {
    for (int i = 0; i < 1000 && child.running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !child.running();
}

// ECHILD means this process has no such child left to collect. A running child gives 0, and a
// zombie gives its pid and is collected by this very call, so both count as not reaped.
bool reaped(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD; }

TEST(ChildProcess, TheWholeInputReachesTheChildAndItsEndClosesThePipe) {
    const fs::path folder = scratch_folder("input");
    const fs::path out = folder / "out";
    // The arguments reach the child as they stand, one element each, and no shell reads them.
    const std::vector<std::string> argv = {"sh", "-c", "cat > \"$1\"", "sh", out.string()};
    // After the -c script, the second "sh" is the script's $0 and the path its $1.
    auto child = ChildProcess::start("/bin/sh", argv);
    ASSERT_TRUE(child) << child.error();
    // More than a Linux pipe holds by default (64 KiB), so the text cannot go through in one piece
    // before the child reads.
    std::string text(300 * 1024, 'x');
    text += "\xE2\x80\x9C end; $(rm -rf /) \n";
    child->write_input(text);
    // cat exits when its input ends, so this wait also proves that the pipe was closed after the
    // text.
    ASSERT_TRUE(wait_for_exit(*child));
    EXPECT_EQ(read_file(out), text);
    fs::remove_all(folder);
}

TEST(ChildProcess, AProgramThatCannotStartGivesTheReason) {
    const std::vector<std::string> argv = {"missing"};
    auto child = ChildProcess::start("/nonexistent/voru-speech", argv);
    ASSERT_FALSE(child);
    EXPECT_FALSE(child.error().empty());
}

TEST(ChildProcess, AChildThatExitsAtOnceLeavesTheProgramRunning) {
    const std::vector<std::string> argv = {"true"};
    auto child = ChildProcess::start("/bin/true", argv);
    ASSERT_TRUE(child);
    // The child must be gone before the write, or the pipe could still have a reader.
    ASSERT_TRUE(wait_for_exit(*child));
    // Every write now meets a pipe without a reader: SIGPIPE must not end this process.
    child->write_input(std::string(1024 * 1024, 'y'));
    child->terminate();
    SUCCEED();
}

TEST(ChildProcess, TerminateStopsTheWritingKillsAndReapsTheChildAndWhatItStarted) {
    const fs::path folder = scratch_folder("terminate");
    const fs::path marker = folder / "grandchild";
    // A child that never reads, with a child of its own that would outlive it.
    const std::vector<std::string> argv = {"sh", "-c", "sleep 30 & echo $! > \"$1\"; wait", "sh", marker.string()};
    // The shell writes the process id of its background sleep ($!) to the marker, then waits, so
    // both processes are alive when terminate() comes.
    auto child = ChildProcess::start("/bin/sh", argv);
    ASSERT_TRUE(child);
    // Nothing reads these 4 MiB, so writing is still unfinished at terminate().
    child->write_input(std::string(4 * 1024 * 1024, 'z'));
    // Waits for content and not just for the file: the shell creates it empty before echo writes
    // the id.
    for (int i = 0; i < 500 && read_file(marker).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(child->running());
    const pid_t pid = child->pid();
    const auto started = std::chrono::steady_clock::now();
    child->terminate();
    // Far below the 30 seconds of the sleep, so terminate() cannot have waited for it to end.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(reaped(pid));
    EXPECT_FALSE(child->running());
    const std::string grandchild = read_file(marker);
    ASSERT_FALSE(grandchild.empty());
    // Killed with its group: the process is gone or at most a zombie of init's.
    bool gone = false;
    for (int i = 0; i < 500 && !gone; ++i) {
        // The grandchild is not a child of this process, so waitpid cannot tell its state and
        // /proc is read instead. stoi stops at the line feed that echo added.
        const std::string stat = read_file("/proc/" + std::to_string(std::stoi(grandchild)) + "/stat");
        gone = stat.empty() || stat.find(") Z ") != std::string::npos;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
    fs::remove_all(folder);
}

TEST(ChildProcess, ACollectedChildGivesItsOutputAndExitCodeOrIsLeftRunningAtTheDeadline) {
    const std::vector<std::string> argv = {"sh", "-c", "head -c 100000 /dev/zero | tr '\\0' x; read line; exit 3"};
    auto child = ChildProcess::start_collecting_output("/bin/sh", argv);
    ASSERT_TRUE(child);
    // More than a pipe holds, and its input is empty (/dev/null).
    const auto exit = child->wait_for_exit(std::chrono::steady_clock::now() + std::chrono::seconds(20));
    ASSERT_TRUE(exit);
    // The shell gets to this exit once all its output has been taken and read has met the end of
    // its input.
    EXPECT_EQ(exit->code, 3);
    EXPECT_EQ(exit->output, std::string(100000, 'x'));

    const std::vector<std::string> sleeping = {"sleep", "30"};
    auto slow = ChildProcess::start_collecting_output("/bin/sleep", sleeping);
    ASSERT_TRUE(slow);
    const auto started = std::chrono::steady_clock::now();
    // An empty result means the deadline passed; the child is left alone, so the test must
    // terminate it.
    EXPECT_FALSE(slow->wait_for_exit(started + std::chrono::milliseconds(200)));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(slow->running());
    slow->terminate();
    EXPECT_FALSE(slow->running());
}

TEST(ChildProcess, TheChildGetsNoDescriptorBeyondItsStandardOnes) {
    const int leaked = ::open("/dev/null", O_RDONLY);  // without close-on-exec
    ASSERT_GE(leaked, 0);
    const std::vector<std::string> argv = {"sh", "-c", "exec ls /proc/self/fd"};
    // The extra descriptor is still open here, so the child would inherit it if nothing closed it
    // on the way.
    auto child = ChildProcess::start_collecting_output("/bin/sh", argv);
    ::close(leaked);
    ASSERT_TRUE(child);
    const auto exit = child->wait_for_exit(std::chrono::steady_clock::now() + std::chrono::seconds(20));
    ASSERT_TRUE(exit);
    // ls's own listing of the folder is the one more.
    EXPECT_EQ(exit->output, "0\n1\n2\n3\n");
}

TEST(FindOnPath, OnlyAbsoluteFoldersAndRegularExecutableFilesCount) {
    const fs::path folder = scratch_folder("path");
    fs::create_directories(folder / "bin" / "tool");  // a folder of that name
    fs::create_directories(folder / "other");
    std::ofstream(folder / "other" / "tool") << "#!/bin/sh\n";
    fs::create_directories(folder / "exec");
    std::ofstream(folder / "exec" / "tool") << "#!/bin/sh\n";
    fs::permissions(folder / "exec" / "tool", fs::perms::owner_all);
    // Every entry before the last must be passed over: a relative folder, an empty entry, a folder
    // named tool and a file without execute permission.
    const std::string list = "relative/dir::" + (folder / "bin").string() + ":" + (folder / "other").string() + ":" +
                             (folder / "exec").string();
    EXPECT_EQ(find_on_path("tool", list), folder / "exec" / "tool");
    EXPECT_EQ(find_on_path("tool", "relative/dir::."), std::nullopt);
    // Joined to bin, this name would lead to the executable in exec, so the empty result shows
    // that the name itself is refused.
    EXPECT_EQ(find_on_path("../exec/tool", (folder / "bin").string()), std::nullopt);
    EXPECT_EQ(find_on_path("missing", list), std::nullopt);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace platform
