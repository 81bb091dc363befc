#include "platform/process.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace platform {

namespace {

void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The writer thread takes SIGPIPE blocked, so that a child that stops reading turns
// its write into EPIPE instead of ending the program; a SIGPIPE left pending for the
// thread is taken off before the thread ends. The rest of the program keeps the
// default action.
void block_sigpipe() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void discard_pending_sigpipe() {
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) != 0 || !sigismember(&pending, SIGPIPE)) return;
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    const timespec none{};
    while (sigtimedwait(&set, nullptr, &none) == -1 && errno == EINTR) {
    }
}

// Writes the text in slices while the pipe takes them, until it is all written, the
// pipe breaks or `cancel` becomes readable; then closes the pipe.
void write_all(int fd, int cancel, std::string text) {
    block_sigpipe();
    constexpr std::size_t kSlice = 64 * 1024;
    std::size_t written = 0;
    while (written < text.size()) {
        pollfd fds[2] = {{fd, POLLOUT, 0}, {cancel, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents != 0) break;
        const std::size_t slice = std::min(kSlice, text.size() - written);
        const ssize_t n = ::write(fd, text.data() + written, slice);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        }
    }
    discard_pending_sigpipe();
    ::close(fd);
}

std::string reason(int error) { return std::strerror(error); }

}  // namespace

struct ChildProcess::State {
    pid_t pid = -1;
    bool reaped = false;
    int input = -1;  // the write end of the child's standard input, until the writer takes it
    int cancel_read = -1;  // readable once the writer is to stop
    int cancel_write = -1;
    std::thread writer;

    ~State() { end(); }

    void end() {
        stop_writer();
        close_fd(input);
        close_fd(cancel_read);
        close_fd(cancel_write);
        if (!reaped) {
            ::kill(-pid, SIGKILL);
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
            reaped = true;
        }
    }

    void stop_writer() {
        if (!writer.joinable()) return;
        const char byte = 1;
        while (::write(cancel_write, &byte, 1) < 0 && errno == EINTR) {
        }
        writer.join();
    }
};

std::expected<ChildProcess, std::string> ChildProcess::start(const std::filesystem::path& program,
                                                             std::span<const std::string> arguments) {
    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0) return std::unexpected(reason(errno));
    int cancel[2];
    if (::pipe2(cancel, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(input[0]);
        ::close(input[1]);
        return std::unexpected(reason(error));
    }
    auto state = std::make_unique<State>();
    state->input = input[1];
    state->cancel_read = cancel[0];
    state->cancel_write = cancel[1];
    state->reaped = true;  // nothing to reap until the child exists

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t no_signals;
    sigemptyset(&no_signals);
    sigset_t default_signals;
    sigemptyset(&default_signals);
    sigaddset(&default_signals, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &no_signals);
    posix_spawnattr_setsigdefault(&attributes, &default_signals);
    // A group of its own, so that ending it also ends whatever it started.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(input[0]);
    if (error != 0) return std::unexpected(reason(error));
    state->pid = pid;
    state->reaped = false;
    return ChildProcess(std::move(state));
}

ChildProcess::ChildProcess(std::unique_ptr<State> state) : state_(std::move(state)) {}
ChildProcess::ChildProcess(ChildProcess&&) noexcept = default;
ChildProcess& ChildProcess::operator=(ChildProcess&&) noexcept = default;
ChildProcess::~ChildProcess() = default;

void ChildProcess::write_input(std::string text) {
    if (state_->input < 0) return;
    const int fd = std::exchange(state_->input, -1);
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    state_->writer = std::thread(write_all, fd, state_->cancel_read, std::move(text));
}

bool ChildProcess::running() {
    if (state_->reaped) return false;
    int status = 0;
    const pid_t done = ::waitpid(state_->pid, &status, WNOHANG);
    if (done == state_->pid || (done < 0 && errno == ECHILD)) state_->reaped = true;
    return !state_->reaped;
}

void ChildProcess::terminate() { state_->end(); }

pid_t ChildProcess::pid() const { return state_->pid; }

std::optional<std::filesystem::path> find_on_path(std::string_view name, std::string_view path_list) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    while (true) {
        const std::size_t colon = path_list.find(':');
        const std::string_view folder = path_list.substr(0, colon);
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        struct stat info {};
        if (candidate.is_absolute() && ::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate.lexically_normal();
        if (colon == std::string_view::npos) return std::nullopt;
        path_list.remove_prefix(colon + 1);
    }
}

}  // namespace platform
