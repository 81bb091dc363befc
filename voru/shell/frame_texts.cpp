/*
 * Cuts the body's text into one string per page frame. A frame knows only the block and line it
 * starts at, so its end is taken from the start of the next frame, or from the end of the body for
 * the last one. Positions are counted in characters and turned into byte offsets just before the
 * text is copied.
 */
#include "voru/shell/frame_texts.hpp"

#include "docx/body/block_text.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <optional>

namespace voru {

namespace {

// The first character of a line of a laid-out block, when the block has that line.
std::optional<std::size_t> line_start(const BlockLayout& block, std::optional<std::size_t> line) {
    if (!line || *line >= block.lines.lines.size()) return std::nullopt;
    return block.lines.lines[*line].start;
}

}  // namespace

std::vector<std::string> frame_texts(std::span<const PageFrame> frames, std::span<const BlockLayout> blocks,
                                     const docx::Body& body) {
    std::vector<std::string> texts;
    texts.reserve(frames.size());
    // Layout and body may differ in length; only blocks present in both are read.
    const std::size_t block_count = std::min(blocks.size(), body.blocks.size());
    for (std::size_t g = 0; g < frames.size(); ++g) {
        std::string text;
        const PageFrame& start = frames[g];
        const PageFrame* next = g + 1 < frames.size() ? &frames[g + 1] : nullptr;
        if (block_count > 0) {
            const std::size_t last = next ? std::min(next->start_block, block_count - 1) : block_count - 1;
            for (std::size_t b = start.start_block; b <= last; ++b) {
                const std::string block = docx::block_text(*body.blocks[b]);
                std::size_t from = 0;
                if (b == start.start_block) from = line_start(blocks[b], start.start_line).value_or(0);
                std::size_t to = docx::char_count(block);
                // If the next frame starts at character 40 of this block, this frame stops at 40
                // and the next goes on from there.
                if (next && b == next->start_block) to = line_start(blocks[b], next->start_line).value_or(0);
                if (from < to) {
                    const std::size_t begin = docx::byte_offset_of_char(block, from);
                    const std::size_t end = docx::byte_offset_of_char(block, to);
                    text.append(block, begin, end - begin);
                }
                // Added even when the block gave no text, so words of neighbouring blocks never
                // join.
                text += ' ';
            }
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace voru
