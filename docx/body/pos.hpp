#pragma once
// A caret position in one block list.

#include <compare>
#include <cstddef>

namespace docx {

struct Pos {
    std::size_t block = 0;  // index of the paragraph in the block list
    std::size_t at = 0;  // offset into the paragraph's run texts, in characters

    // Document order: by block, then by offset.
    auto operator<=>(const Pos&) const = default;
};

}  // namespace docx
