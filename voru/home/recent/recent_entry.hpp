#pragma once
// One entry of the recent-documents list, read from recent.json's array.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace voru {

struct RecentEntry {
    std::string path;
    std::int64_t at = 0;  // when it was last opened or saved: Unix seconds
    bool favourite = false;
    bool operator==(const RecentEntry&) const = default;
};

// The next value from `next` on that is an object with a string "path" and an integer
// "at" that fits 64 signed bits (no fraction or exponent); "favourite" counts only as a
// boolean. Other values are passed over; none at `end`.
std::optional<RecentEntry> next_recent_entry(nlohmann::json::const_iterator& next, nlohmann::json::const_iterator end);

}  // namespace voru
