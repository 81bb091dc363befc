#pragma once
// The executor's tables: what a command or label does, listed by its name.

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace voru {

template <typename Value, std::size_t N>
const Value* find_arm(const std::array<std::pair<std::string_view, Value>, N>& arms, std::string_view name) {
    const auto found = std::ranges::find(arms, name, &std::pair<std::string_view, Value>::first);
    return found == arms.end() ? nullptr : &found->second;
}

}  // namespace voru
