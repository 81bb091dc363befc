/*
 * Feeds one mixed JSON array through next_recent_entry until it yields nothing, and checks which
 * entries survive and in what order.
 */
#include "voru/home/recent/recent_entry.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace voru {
namespace {

TEST(RecentEntry, InvalidEntriesArePassedOver) {
    // 1.5 and 1e3 parse as floating point and 9223372036854775808 is one above the signed 64-bit
    // maximum, so all three are passed over. A favourite that is no boolean only loses its star.
    const nlohmann::json list = nlohmann::json::parse(R"([
        {"path": "/a.docx", "at": 1700000000, "favourite": true},
        {"path": "/fraction.docx", "at": 1.5},
        {"path": "/exponent.docx", "at": 1e3},
        {"path": 7, "at": 1},
        {"path": "/too-big.docx", "at": 9223372036854775808},
        {"at": 1},
        "/bare.docx",
        {"path": "/b.docx", "at": -5, "favourite": "yes"},
        {"path": "/c.docx", "at": 9223372036854775807}
    ])");
    std::vector<RecentEntry> entries;
    // Each call moves this iterator on, which is what ends the loop.
    auto next = list.cbegin();
    while (std::optional<RecentEntry> entry = next_recent_entry(next, list.cend())) entries.push_back(*entry);
    const std::vector<RecentEntry> expected = {
        {.path = "/a.docx", .at = 1700000000, .favourite = true},
        {.path = "/b.docx", .at = -5, .favourite = false},
        {.path = "/c.docx", .at = 9223372036854775807, .favourite = false},
    };
    EXPECT_EQ(entries, expected);
    EXPECT_FALSE(next_recent_entry(next, list.cend()));
}

}  // namespace
}  // namespace voru
