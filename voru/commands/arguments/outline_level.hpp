#pragma once
// The outline level an argument names.

#include <charconv>
#include <cstdint>
#include <string_view>

namespace voru {

// "1" to "9" as 0 to 8; 9 (body text) for anything else.
inline std::uint8_t outline_level_of(std::string_view text) {
    unsigned number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 1 || number > 9) return 9;
    return static_cast<std::uint8_t>(number - 1);
}

}  // namespace voru
