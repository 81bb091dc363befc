#pragma once
// Helpers the body editing operations share.

#include "docx/body/body.hpp"

#include <cstddef>
#include <vector>

namespace docx {

// The paragraph at `block`, or null when the index is past the end or the block is
// something else.
const Paragraph* paragraph_at(const std::vector<BlockPtr>& blocks, std::size_t block);

// The paragraph behind a pointer, made unique for changing (Block::make_mut). The
// block must be a paragraph.
Paragraph& mutable_paragraph(BlockPtr& block);

}  // namespace docx
