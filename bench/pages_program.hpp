#pragma once
// `vorlan-voru --pages FILE` run as a whole process, as a script runs it: its output
// thrown away, its exit code and peak memory kept.

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

struct ProgramRun {
    int status = -1;  // the exit code; -1 when it did not start or did not exit
    double peak_mib = 0;  // the child's peak resident set
};

inline ProgramRun run_pages_program(const std::string& path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = VORU_PROGRAM;
    std::string flag = "--pages";
    std::string file = path;
    char* argv[] = {program.data(), flag.data(), file.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run;
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

}  // namespace bench
