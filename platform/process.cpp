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
    int output = -1;  // the read end of the child's standard output, when it is collected
    std::string collected;
    int exit_code = -1;
    int cancel_read = -1;  // readable once the writer is to stop
    int cancel_write = -1;
    std::thread writer;

    ~State() { end(); }

    void end() {
        stop_writer();
        close_fd(input);
        close_fd(output);
        close_fd(cancel_read);
        close_fd(cancel_write);
        if (!reaped) {
            ::kill(-pid, SIGKILL);
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
            reaped = true;
        }
    }

    // Reaps the child once it has exited, keeping its exit code. Never waits.
    void check_exit() {
        if (reaped) return;
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            reaped = true;
            exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        } else if (done < 0 && errno == ECHILD) {
            reaped = true;
        }
    }

    // Reads what the output pipe holds, waiting at most `timeout_ms` for it; whether
    // anything changed (bytes read, or the pipe ended).
    bool read_output(int timeout_ms) {
        constexpr std::size_t kKept = 1 << 20;
        pollfd ready{output, POLLIN, 0};
        const int polled = ::poll(&ready, 1, timeout_ms);
        if (polled < 0 && errno == EINTR) return false;
        if (polled == 0) return false;
        char buffer[1 << 14];
        const ssize_t n = polled < 0 ? -1 : ::read(output, buffer, sizeof buffer);
        if (n > 0) {
            collected.append(buffer, std::min(static_cast<std::size_t>(n), kKept - std::min(kKept, collected.size())));
            return true;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
        close_fd(output);
        return true;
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
    return launch(program, arguments, false);
}

std::expected<ChildProcess, std::string> ChildProcess::start_collecting_output(const std::filesystem::path& program,
                                                                               std::span<const std::string> arguments) {
    return launch(program, arguments, true);
}

std::expected<ChildProcess, std::string> ChildProcess::launch(const std::filesystem::path& program,
                                                              std::span<const std::string> arguments,
                                                              bool collect_output) {
    int ends[2];  // [0] reads, [1] writes
    if (::pipe2(ends, O_CLOEXEC) != 0) return std::unexpected(reason(errno));
    int cancel[2];
    if (::pipe2(cancel, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(ends[0]);
        ::close(ends[1]);
        return std::unexpected(reason(error));
    }
    const int child_end = collect_output ? ends[1] : ends[0];
    auto state = std::make_unique<State>();
    (collect_output ? state->output : state->input) = collect_output ? ends[0] : ends[1];
    state->cancel_read = cancel[0];
    state->cancel_write = cancel[1];
    state->reaped = true;  // nothing to reap until the child exists

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (collect_output) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, child_end, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, child_end, STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    // Descriptors opened without close-on-exec elsewhere in the program stay ours too.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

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
    ::close(child_end);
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
    state_->check_exit();
    return !state_->reaped;
}

std::optional<ChildExit> ChildProcess::wait_for_exit(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    constexpr milliseconds kStep{10};
    State& state = *state_;
    for (;;) {
        state.check_exit();
        // Once the child has exited only what is already in the pipe is read: something it
        // started may still hold the pipe open.
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        const int timeout_ms = state.reaped ? 0 : static_cast<int>(std::clamp(left, milliseconds(0), kStep).count());
        if (state.output >= 0 && state.read_output(timeout_ms)) continue;
        if (state.reaped) return ChildExit{state.exit_code, std::move(state.collected)};
        if (steady_clock::now() >= deadline) return std::nullopt;
        if (state.output < 0) std::this_thread::sleep_for(std::min<nanoseconds>(kStep, deadline - steady_clock::now()));
    }
}

void ChildProcess::terminate() { state_->end(); }

pid_t ChildProcess::pid() const { return state_->pid; }

bool process_is_running(pid_t pid) {
    // Signal 0 only asks whether the process is there; EPERM means it is, as another user's.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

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
