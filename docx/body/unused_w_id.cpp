#include "docx/body/unused_w_id.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace docx {

namespace {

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

void collect_ids(std::string_view text, std::vector<std::uint32_t>& ids) {
    constexpr std::string_view marker = " w:id=\"";
    for (std::size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + 1)) {
        const std::size_t begin = at + marker.size();
        const std::size_t quote = std::min(text.find('"', begin), text.size());
        if (const auto id = parse_id(text.substr(begin, quote - begin))) ids.push_back(*id);
    }
}

}  // namespace

std::uint32_t next_unused_w_id(std::span<const std::string_view> texts, std::uint32_t first) {
    std::vector<std::uint32_t> ids;
    for (const std::string_view text : texts) collect_ids(text, ids);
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

}  // namespace docx
