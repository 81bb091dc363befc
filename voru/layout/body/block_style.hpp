#pragma once
// The paragraph style of a body block, for the spacing rules that compare neighbours.

#include "docx/body/body.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace voru {

inline std::optional<std::string> style_of(const docx::Block& block) {
    return block.paragraph() ? std::optional<std::string>(block.paragraph()->style) : block.element()->style;
}

// Whether the block at `index` has this style; false past the end.
inline bool same_style_at(std::span<const docx::BlockPtr> blocks, std::size_t index,
                          const std::optional<std::string>& style) {
    return index < blocks.size() && blocks[index] && style_of(*blocks[index]) == style;
}

}  // namespace voru
