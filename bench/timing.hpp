#pragma once
// What every benchmark measures with: wall-clock milliseconds, the best of several
// rounds, and the process's peak resident memory. Machines here are shared and noisy,
// so a benchmark prints each figure next to a baseline measured in the same run.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Milliseconds one call of `work` takes.
template <class Work>
double time_ms(Work&& work) {
    const auto start = Clock::now();
    work();
    return ms_since(start);
}

// The smallest of the figures `rounds` calls of `round` return: for a round that sets
// up its input outside the part it times (with time_ms or ms_since) and returns that time.
template <class Round>
double best_of(int rounds, Round&& round) {
    double best = round();
    for (int i = 1; i < rounds; ++i) best = std::min(best, round());
    return best;
}

// The fastest of `rounds` calls of `work`, in milliseconds.
template <class Work>
double best_ms(int rounds, Work&& work) {
    return best_of(rounds, [&] { return time_ms(work); });
}

// Prints the time of one piece of work at a size and at a third of it, and the ratio of
// the two: 3.00 is linear. The smaller run is the baseline measured in the same run.
inline void print_scaling(const char* work, const char* unit, std::size_t size, double ms, double third_ms) {
    std::printf("%s: %zu %s %.2f ms; %zu %s %.2f ms; ratio %.2f (linear is 3.00)\n", work, size / 3, unit, third_ms,
                size, unit, ms, ms / third_ms);
}

// The process's peak resident set so far, in MiB (0 where the system does not say).
inline double peak_rss_mib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// CPU time of the calling thread, in milliseconds: a frame's cost without the time the
// machine's other work took from it.
inline double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::ranges::nth_element(values, values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2));
    return values[values.size() / 2];
}

}  // namespace bench
