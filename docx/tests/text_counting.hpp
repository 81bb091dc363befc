#pragma once
// Counting what a written part holds, for tests that check how often an element or a
// text stands in it.

#include <cstddef>
#include <string_view>

namespace docx::test {

// How often `needle` stands in `text`, overlapping places counted.
inline std::size_t occurrences(std::string_view text, std::string_view needle) {
    std::size_t count = 0;
    for (std::size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

}  // namespace docx::test
