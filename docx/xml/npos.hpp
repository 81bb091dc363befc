#pragma once
// The position that string searches return when they find nothing, under one short name
// for the sources that scan XML text.

#include <cstddef>
#include <string_view>

namespace docx {

inline constexpr std::size_t npos = std::string_view::npos;

}  // namespace docx
