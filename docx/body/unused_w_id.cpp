#include "docx/body/unused_w_id.hpp"

#include <algorithm>
#include <cstring>
#include <optional>

namespace docx {

namespace {

constexpr std::string_view kMarker = " w:id=\"";

std::optional<std::uint32_t> parse_id(std::string_view value) {
    if (value.starts_with('+')) value.remove_prefix(1);
    if (value.empty()) return std::nullopt;
    std::uint64_t number = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
        if (number > UINT32_MAX) return std::nullopt;
    }
    return static_cast<std::uint32_t>(number);
}

// Calls `found(marker offset, value end, value)` for each readable w:id of `text`.
// The marker is looked for with memmem: a search led by its first character, a blank,
// would stop at nearly every attribute.
template <typename Found>
void for_each_id(std::string_view text, Found found) {
    const char* const data = text.data();
    std::size_t at = 0;
    while (at + kMarker.size() <= text.size()) {
        const void* hit = memmem(data + at, text.size() - at, kMarker.data(), kMarker.size());
        if (!hit) break;
        const auto marker = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
        const std::size_t begin = marker + kMarker.size();
        const std::size_t quote = std::min(text.find('"', begin), text.size());
        if (const auto id = parse_id(text.substr(begin, quote - begin))) found(marker, quote, *id);
        at = marker + 1;
    }
}

// The next free id once `ids` (in any order, changed here) are in use.
std::uint32_t next_unused_of(std::vector<std::uint32_t>& ids, std::uint32_t first) {
    if (ids.empty()) return first;
    const std::uint32_t largest = std::ranges::max(ids);
    if (largest < UINT32_MAX) return largest + 1;
    std::ranges::sort(ids);
    std::uint32_t candidate = first;
    for (const std::uint32_t id : ids) {
        if (id > candidate) break;
        if (id == candidate) ++candidate;
    }
    return candidate;
}

}  // namespace

std::uint32_t next_unused_w_id(std::span<const std::string_view> texts, std::uint32_t first) {
    std::vector<std::uint32_t> ids;
    for (const std::string_view text : texts)
        for_each_id(text, [&](std::size_t, std::size_t, std::uint32_t id) { ids.push_back(id); });
    return next_unused_of(ids, first);
}

WIdsByOffset::WIdsByOffset(std::string_view text) {
    for_each_id(text, [&](std::size_t start, std::size_t end, std::uint32_t value) {
        ids_.push_back(Id{start, end, value});
    });
}

std::uint32_t WIdsByOffset::next_unused(std::size_t begin, std::size_t end, std::uint32_t first) const {
    // A value that runs past `end` would have been read up to the end of the stretch
    // and taken what follows it, which no value can hold: it does not count.
    const auto from = std::ranges::lower_bound(ids_, begin, {}, &Id::start);
    std::optional<std::uint32_t> largest;
    for (auto it = from; it != ids_.end() && it->start < end; ++it)
        if (it->end <= end) largest = std::max(largest.value_or(0), it->value);
    if (!largest) return first;
    if (*largest < UINT32_MAX) return *largest + 1;
    std::vector<std::uint32_t> ids;
    for (auto it = from; it != ids_.end() && it->start < end; ++it)
        if (it->end <= end) ids.push_back(it->value);
    return next_unused_of(ids, first);
}

}  // namespace docx
