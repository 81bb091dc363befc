#pragma once
// The w:id values written in XML texts, and the next one that none of them uses.

#include <cstdint>
#include <span>
#include <string_view>

namespace docx {

// One more than the largest w:id value in the texts, or `first` when there is none.
// Only values written as unsigned 32-bit decimals (digits, an optional leading "+")
// count. When the largest is the top of the range, the smallest value from `first`
// up that is not in use is taken instead, so no id in use is handed out again.
std::uint32_t next_unused_w_id(std::span<const std::string_view> texts, std::uint32_t first);

}  // namespace docx
