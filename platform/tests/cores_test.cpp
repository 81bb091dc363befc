/*
 * Checks run_on_threads with and without a per-thread state factory: how often each index runs,
 * how many states are made and how an exception reaches the caller.
 */
#include "platform/cores.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

TEST(RunOnThreads, EveryIndexRunsOnceWhateverTheThreads) {
    EXPECT_GE(usable_cores(), 1U);
    for (const unsigned threads : {1U, 2U, 8U, 0U}) {
        for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{100}}) {
            // Atomic, since calls may come from several threads at once.
            std::vector<std::atomic<int>> runs(count);
            std::atomic<int> states{0};
            run_on_threads(
                count, threads, [&] { return ++states; }, [&](int, std::size_t i) { ++runs[i]; });
            for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << threads << " threads, index " << i;
            // No more states than indexes: 8 threads over 1 index may make only one. An empty run
            // may still make one.
            EXPECT_LE(states, static_cast<int>(std::max<std::size_t>(count, 1))) << threads << " threads";
        }
    }
}

TEST(RunOnThreads, AFailedCallIsThrownOnTheCallingThread) {
    for (const unsigned threads : {1U, 4U}) {
        std::atomic<int> after{0};
        // With 4 threads only the throw is checked, as other threads may pass index 500 before
        // index 3 fails.
        EXPECT_THROW(run_on_threads(1000, threads,
                                    [&](std::size_t i) {
                                        if (i == 3) throw std::runtime_error("no room");
                                        if (i > 500) ++after;
                                    }),
                     std::runtime_error);
        // On one thread nothing runs after the failed call.
        if (threads == 1) {
            EXPECT_EQ(after, 0);
        }
    }
}

}  // namespace
}  // namespace platform
