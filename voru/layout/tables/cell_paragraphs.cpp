/*
 * Converts between a cell's block indexes and its paragraph indexes, with laid_out_as_paragraph as
 * the one test both directions share.
 */
#include "voru/layout/tables/cell_paragraphs.hpp"

#include "docx/body/table.hpp"

namespace voru {

bool laid_out_as_paragraph(const docx::BlockPtr& block) {
    if (!block) return false;
    const docx::ElementBlock* element = block->element();
    // An element block without a table counts as a paragraph too.
    return element == nullptr || !element->table;
}

std::vector<std::size_t> cell_paragraph_blocks(const docx::Body& cell_body) {
    std::vector<std::size_t> blocks;
    for (std::size_t i = 0; i < cell_body.blocks.size(); ++i)
        if (laid_out_as_paragraph(cell_body.blocks[i])) blocks.push_back(i);
    return blocks;
}

std::optional<std::size_t> cell_paragraph_of_block(const docx::Body& cell_body, std::size_t block) {
    if (block >= cell_body.blocks.size() || !laid_out_as_paragraph(cell_body.blocks[block])) return std::nullopt;
    // Counts the paragraphs before the block: in paragraph, table, paragraph, block 2 gives index
    // 1.
    std::size_t index = 0;
    for (std::size_t i = 0; i < block; ++i)
        if (laid_out_as_paragraph(cell_body.blocks[i])) ++index;
    return index;
}

}  // namespace voru
