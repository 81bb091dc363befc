#pragma once
// The most main text one document holds unpacked, so that opening, laying out and saving
// it stays within a few times its size in memory; its elements count toward it too
// (docx/body/element_budget.hpp). Real reports hold a few MiB of main text, the largest
// some tens.

#include <cstdint>

namespace docx {

inline constexpr std::uint64_t max_main_part_size = std::uint64_t{128} << 20;

}  // namespace docx
