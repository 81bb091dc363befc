#pragma once
// Which block of a cell's body each laid-out paragraph of the cell stands for. A cell's
// layout lists its paragraphs apart from its nested tables, so the n-th laid-out
// paragraph is the n-th block of the cell that is not a table.

#include "docx/body/body.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace voru {

// Whether a block of a cell's body is laid out as one of the cell's paragraphs: it is
// neither missing nor a table.
bool laid_out_as_paragraph(const docx::BlockPtr& block);

// The block index in `cell_body` of each laid-out paragraph, in order.
std::vector<std::size_t> cell_paragraph_blocks(const docx::Body& cell_body);

// The laid-out paragraph of block `block` of `cell_body`; none for a table or a block
// past the end.
std::optional<std::size_t> cell_paragraph_of_block(const docx::Body& cell_body, std::size_t block);

}  // namespace voru
