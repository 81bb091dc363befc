#pragma once
// Child processes started from an argument vector (never through a shell): either fed
// text on their standard input from a helper thread, so that the caller never waits on
// the pipe, or run to their end with their standard output collected and a deadline.
// Ended and reaped on demand or when they are let go.

#include <chrono>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

// How a child ended: its exit code (-1 when a signal ended it), and what it wrote on its
// standard output when that is collected.
struct ChildExit {
    int code = -1;
    std::string output;
};

class ChildProcess {
public:
    // Starts `program` with `arguments` (argv[0] first), its standard input on a pipe
    // and its standard output and error on /dev/null. The child gets no other
    // descriptor of ours, an empty signal mask and the default action for SIGPIPE. The
    // error is the system's reason.
    static std::expected<ChildProcess, std::string> start(const std::filesystem::path& program,
                                                          std::span<const std::string> arguments);

    // Starts `program` with `arguments` (argv[0] first), its standard input on /dev/null,
    // its standard output on a pipe that wait_for_exit collects and its standard error
    // on /dev/null; otherwise as start.
    static std::expected<ChildProcess, std::string> start_collecting_output(const std::filesystem::path& program,
                                                                            std::span<const std::string> arguments);

    ChildProcess(ChildProcess&&) noexcept;
    ChildProcess& operator=(ChildProcess&&) noexcept;
    // Terminates the child when it still runs.
    ~ChildProcess();

    // Writes the whole text to the child's standard input from a helper thread, then
    // closes it so that the child sees the end of its input; returns at once. A write
    // that fails (the child stopped reading) ends the writing quietly. Once only.
    void write_input(std::string text);

    // Whether the child still runs; reaps it once it has exited. Never waits.
    bool running();

    // Waits until the child has exited, collecting its standard output (at most 1 MiB
    // of it is kept), but not past the deadline: none when it still runs then.
    std::optional<ChildExit> wait_for_exit(std::chrono::steady_clock::time_point deadline);

    // Stops the writing, closes the child's input and kills the child (with whatever
    // it started in its process group), then reaps it.
    void terminate();

    pid_t pid() const;

private:
    struct State;
    explicit ChildProcess(std::unique_ptr<State> state);
    static std::expected<ChildProcess, std::string> launch(const std::filesystem::path& program,
                                                           std::span<const std::string> arguments, bool collect_output);
    std::unique_ptr<State> state_;
};

// Whether a process with this id runs (or has exited and not yet been reaped), ours or
// another user's.
bool process_is_running(pid_t pid);

// The absolute path of the first regular, executable file `name` in the folders of a
// PATH-style list; folders that are not absolute paths are passed over.
std::optional<std::filesystem::path> find_on_path(std::string_view name, std::string_view path_list);

}  // namespace platform
