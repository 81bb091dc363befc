/*
 * Checks that a counted object is deleted exactly once, when its last holder goes, however the
 * pointer was passed on and also when several threads copy and drop it. The test object adds one
 * to an integer owned by the test as it is destroyed, so the integer must outlive every holder.
 */
#include "voru/layout/compact/counted_ptr.hpp"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace voru {
namespace {

static_assert(sizeof(CountedPtr<Counted>) == sizeof(void*), "a holder is one pointer");

// Counts its own deletions, through the base it is held by.
struct DeletionCounter : Counted {
    explicit DeletionCounter(int& deleted) : deleted(deleted) {}
    // Virtual because the pointers delete through this base while the object made is a
    // CountedSquare.
    virtual ~DeletionCounter() { ++deleted; }
    int& deleted;
};
struct CountedSquare final : DeletionCounter {
    using DeletionCounter::DeletionCounter;
};

TEST(CountedPtr, TheLastHolderToLetGoDeletesTheObjectOnce) {
    // Each case takes a first holder through a way of passing it on; the object must
    // outlive every holder but the last, and go with it.
    using Pass = void (*)(CountedPtr<const DeletionCounter>& first, std::vector<CountedPtr<const DeletionCounter>>& others);
    const std::vector<std::pair<const char*, Pass>> cases = {
        {"copied", [](auto& first, auto& others) { others.push_back(first); }},
        {"copied twice", [](auto& first, auto& others) { others.assign(2, first); }},
        {"moved", [](auto& first, auto& others) { others.push_back(std::move(first)); }},
        {"assigned over another",
         [](auto& first, auto& others) {
             // Adds a null pointer first, so that the next line goes through assignment rather
             // than copy construction.
             others.emplace_back();
             others.back() = first;
         }},
        {"assigned to itself",
         [](auto& first, auto&) {
             // Assignment takes its argument by value, so the count goes from 1 to 2 and back to 1
             // and never reaches 0 on the way.
             CountedPtr<const DeletionCounter>& same = first;
             first = same;
         }},
    };
    for (const auto& [name, pass] : cases) {
        SCOPED_TRACE(name);
        int deleted = 0;
        // The conversion to the const base takes the pointer over from the temporary, so the count
        // is 1 here.
        CountedPtr<const DeletionCounter> first = make_counted<CountedSquare>(deleted);
        const DeletionCounter* object = first.get();
        std::vector<CountedPtr<const DeletionCounter>> others;
        pass(first, others);
        for (const CountedPtr<const DeletionCounter>& other : others) EXPECT_EQ(other.get(), object);
        // After a move this changes nothing, as first is already null. After self-assignment it
        // drops the only holder, so the deletion is expected at once.
        first = nullptr;
        EXPECT_EQ(deleted, others.empty() ? 1 : 0);
        while (!others.empty()) {
            EXPECT_EQ(deleted, 0);
            others.pop_back();
        }
        EXPECT_EQ(deleted, 1);
    }
}

TEST(CountedPtr, HoldersOnManyThreadsDeleteTheObjectOnce) {
    int deleted = 0;
    {
        const CountedPtr<const DeletionCounter> shared = make_counted<CountedSquare>(deleted);
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t) {
            threads.emplace_back([&shared] {
                std::vector<CountedPtr<const DeletionCounter>> held;
                for (int i = 0; i < 20000; ++i) {
                    held.push_back(shared);
                    // Clearing at every third step makes the count fall as well as rise while
                    // other threads change it. The pointer pushed in the last step, 19999, goes
                    // with the vector.
                    if (i % 3 == 0) held.clear();
                }
            });
        }
        // The counter is a plain integer, so it is read only once the threads have ended.
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
}

}  // namespace
}  // namespace voru
