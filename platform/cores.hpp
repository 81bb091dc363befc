#pragma once
// How many cores this process may run on, and work shared out between threads.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// The processors in the process's affinity mask (what a container or `taskset` leaves
// it), at least one.
unsigned usable_cores();

// Calls `work(state, i)` for each i below `count`, handing the indices out one at a time
// to `threads` threads (0: usable_cores), the calling thread among them. Each thread
// makes its own state with `make_state` first. Returns when every call has returned; an
// exception a call threw is thrown again here, once the threads stopped taking work.
template <typename MakeState, typename Work>
void run_on_threads(std::size_t count, unsigned threads, const MakeState& make_state, const Work& work) {
    if (threads == 0) threads = usable_cores();
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));
    std::atomic<std::size_t> next{0};
    std::mutex failure_lock;
    std::exception_ptr failure;
    const auto worker = [&] {
        try {
            auto state = make_state();
            for (std::size_t i = next++; i < count; i = next++) work(state, i);
        } catch (...) {
            next = count;
            const std::lock_guard guard(failure_lock);
            if (!failure) failure = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(worker);
        worker();
    }
    if (failure) std::rethrow_exception(failure);
}

// The same without a state: `work(i)`.
template <typename Work>
void run_on_threads(std::size_t count, unsigned threads, const Work& work) {
    const auto no_state = [] { return 0; };
    run_on_threads(count, threads, no_state, [&](int, std::size_t i) { work(i); });
}

}  // namespace platform
