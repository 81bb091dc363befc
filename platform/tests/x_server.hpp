#pragma once
// An X server of a test's own (Xvfb, on a display number the server picks itself), and
// the child processes a test starts under it, each ended by its own process id.

#include <chrono>
#include <csignal>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform::test {

// How long a test waits for a child or the X server to answer before it gives up: far
// more than any answer takes on a loaded machine, so that only a hang runs into it.
inline constexpr std::chrono::seconds kPatience{180};

inline pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], actions, nullptr, args.data(), envp.data()) != 0) return -1;
    return pid;
}

// The exit status of a child, or none if it has not ended within the time.
inline std::optional<int> wait_for(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Ends a child that is still running: asked first, then killed.
inline void end_child(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (wait_for(pid, std::chrono::seconds(30))) return;
    kill(pid, SIGKILL);
    wait_for(pid, std::chrono::seconds(30));
}

// An Xvfb that takes a free display number and says which (-displayfd), stopped with the
// test. Any number of them, in any number of test processes, run side by side.
class XServer {
public:
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        pid_ = spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                      "-nolisten", "tcp"},
                     {}, &actions);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        const int wait_ms = static_cast<int>(std::chrono::milliseconds(kPatience).count());
        while (pid_ > 0 && poll(&ready, 1, wait_ms) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~XServer() { end_child(pid_); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace platform::test
