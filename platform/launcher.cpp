#include "platform/launcher.hpp"

#include "platform/process.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

using namespace std::chrono_literals;

// A mail program that has not taken the file by then is taken to have failed; the window
// stays frozen meanwhile.
constexpr auto kMailDeadline = 30s;

// getenv gives null when the variable is unset, and that must not reach a string parameter.
std::expected<std::filesystem::path, std::string> desktop_program(const char* name) {
    const char* path = std::getenv("PATH");
    std::optional<std::filesystem::path> found = find_on_path(name, path ? path : "");
    if (!found) return std::unexpected(std::string(name) + " is not installed.");
    return *found;
}

// Starts the program in a session of its own, with no descriptor of ours, and reaps it
// from a thread of its own whenever it ends: the application it opens may outlive us.
std::expected<void, std::string> start_detached(const std::filesystem::path& program,
                                                const std::array<std::string, 2>& arguments) {
    // File actions run in the child in the order they are added: output must already point to
    // /dev/null when the error stream is duplicated from it, and closing from descriptor 3 up
    // comes last.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t no_signals;
    sigemptyset(&no_signals);
    // A child inherits the signal mask of the thread that spawns it. The empty mask keeps signals
    // blocked here from staying blocked there.
    posix_spawnattr_setsigmask(&attributes, &no_signals);
    // Each attribute takes effect only when its flag is set. The new session also cuts the child
    // off from our terminal, so Ctrl+C there does not reach it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
    // posix_spawn wants non-const pointers and a null at the end. They point into `arguments`,
    // which outlives the call.
    std::array<char*, 3> argv = {const_cast<char*>(arguments[0].c_str()), const_cast<char*>(arguments[1].c_str()),
                                 nullptr};
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    // Released before the error check, so both outcomes free them.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns its error code, so the message is built from that and not from errno.
    if (error != 0) return std::unexpected(std::string(std::strerror(error)));
    // An ended child stays a zombie until it is waited for. The thread holds its own copy of the
    // pid, since this function returns at once.
    std::thread([pid] {
        // A signal can interrupt the wait before the child has ended; any other result finishes
        // the thread.
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
}

class SystemLauncher final : public Launcher {
public:
    std::expected<void, std::string> open_file(const std::filesystem::path& file) override {
        std::expected<std::filesystem::path, std::string> program = desktop_program("xdg-open");
        if (!program) return std::unexpected(program.error());
        // The first argument is the program's own name, by convention. An absolute path starts
        // with a slash, so a file named like an option is not read as one.
        return start_detached(*program, {"xdg-open", std::filesystem::absolute(file).string()});
    }

    std::expected<void, std::string> open_url(const std::string& url) override {
        std::expected<std::filesystem::path, std::string> program = desktop_program("xdg-open");
        if (!program) return std::unexpected(program.error());
        return start_detached(*program, {"xdg-open", url});
    }

    std::expected<void, std::string> mail_file(const std::filesystem::path& file) override {
        std::expected<std::filesystem::path, std::string> program = desktop_program("xdg-email");
        if (!program) return std::unexpected(program.error());
        const std::array<std::string, 3> arguments = {"xdg-email", "--attach",
                                                      std::filesystem::absolute(file).string()};
        // Started as a child we wait for, unlike the openers, because its exit code is the only
        // sign that the file was taken.
        std::expected<ChildProcess, std::string> child = ChildProcess::start_collecting_output(*program, arguments);
        if (!child) return std::unexpected(child.error());
        // An empty result means the deadline passed, which is reported apart from a program that
        // ended with a nonzero code.
        std::optional<ChildExit> exit = child->wait_for_exit(std::chrono::steady_clock::now() + kMailDeadline);
        if (!exit) return std::unexpected(std::string("The mail program did not answer."));
        if (exit->code != 0) return std::unexpected(std::string("The mail program failed."));
        return {};
    }
};

}  // namespace

std::unique_ptr<Launcher> system_launcher() { return std::make_unique<SystemLauncher>(); }

// The call is recorded before the failure is decided, so a test sees attempts that were told to
// fail too. The other two calls do the same under their own labels.
std::expected<void, std::string> ScriptedLauncher::open_file(const std::filesystem::path& file) {
    calls.push_back({"open", file});
    if (fail) return std::unexpected(std::string("scripted failure"));
    return {};
}

std::expected<void, std::string> ScriptedLauncher::open_url(const std::string& url) {
    calls.push_back({"url", url});
    if (fail) return std::unexpected(std::string("scripted failure"));
    return {};
}

std::expected<void, std::string> ScriptedLauncher::mail_file(const std::filesystem::path& file) {
    calls.push_back({"mail", file});
    if (fail) return std::unexpected(std::string("scripted failure"));
    return {};
}

}  // namespace platform
