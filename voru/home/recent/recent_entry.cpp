/*
 * Picks the usable entries out of a parsed JSON array, one per call, so that a malformed value
 * costs just itself and not the whole list.
 */
#include "voru/home/recent/recent_entry.hpp"

#include <limits>

namespace voru {

namespace {

// The value as a signed 64-bit integer, when it is a JSON integer in that range.
std::optional<std::int64_t> signed_integer(const nlohmann::json& value) {
    // Tested first because the library's is_number_integer is true for unsigned values too.
    // Without this order 9223372036854775808, one above the signed maximum, would wrap to a
    // negative time instead of giving none.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return std::nullopt;
}

std::optional<RecentEntry> entry_of(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto path = value.find("path");
    const auto at = value.find("at");
    if (path == value.end() || !path->is_string() || at == value.end()) return std::nullopt;
    const std::optional<std::int64_t> seconds = signed_integer(*at);
    if (!seconds) return std::nullopt;
    const auto favourite = value.find("favourite");
    return RecentEntry{.path = path->get<std::string>(),
                       .at = *seconds,
                       .favourite = favourite != value.end() && favourite->is_boolean() && favourite->get<bool>()};
}

}  // namespace

std::optional<RecentEntry> next_recent_entry(nlohmann::json::const_iterator& next, nlohmann::json::const_iterator end) {
    while (next != end) {
        // The iterator moves on before the value is judged, so a rejected value is not met again
        // and the next call starts after the returned entry.
        if (std::optional<RecentEntry> entry = entry_of(*next++)) return entry;
    }
    return std::nullopt;
}

}  // namespace voru
