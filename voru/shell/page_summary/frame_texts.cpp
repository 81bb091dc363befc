#include "voru/shell/page_summary/frame_texts.hpp"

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

// The text of one block at a time, with a place in it that moves forward: a paragraph
// that runs over many frames is read once, and finding each frame's part of it costs
// only the characters between the last place and the next.
class BlockReader {
public:
    explicit BlockReader(const docx::Body& body) : body_(body) {}

    const std::string& text(std::size_t block) {
        if (block != block_) {
            block_ = block;
            text_ = docx::block_text(*body_.blocks[block]);
            chars_ = docx::char_count(text_);
            char_at_ = byte_at_ = 0;
        }
        return text_;
    }
    std::size_t chars() const { return chars_; }

    // The byte offset of character `index` of the block last read.
    std::size_t byte_of(std::size_t index) {
        if (index < char_at_) char_at_ = byte_at_ = 0;
        byte_at_ += docx::byte_offset_of_char(std::string_view(text_).substr(byte_at_), index - char_at_);
        char_at_ = index;
        return byte_at_;
    }

private:
    const docx::Body& body_;
    std::size_t block_ = static_cast<std::size_t>(-1);
    std::string text_;
    std::size_t chars_ = 0;
    std::size_t char_at_ = 0, byte_at_ = 0;
};

// The text of the header rows a frame draws again at its top, each cell's paragraphs
// followed by one space.
std::string repeated_header_text(const PageFrame& frame, std::span<const BlockLayout> blocks, const docx::Body& body) {
    std::string text;
    if (!(frame.repeated_header > 0) || frame.start_block >= blocks.size() || frame.start_block >= body.blocks.size())
        return text;
    const TableLayout* laid_out = blocks[frame.start_block].table().get();
    const docx::ElementBlock* element = body.blocks[frame.start_block]->element();
    if (!laid_out || !element || !element->table) return text;
    for (std::size_t r = 0; r < laid_out->header_rows && r < element->table->rows.size(); ++r)
        for (const docx::TableCell& cell : element->table->rows[r].cells)
            for (const docx::BlockPtr& block : cell.body.blocks) text += docx::block_text(*block) + ' ';
    return text;
}

}  // namespace

std::vector<std::string> frame_texts(std::span<const PageFrame> frames, std::span<const BlockLayout> blocks,
                                     const docx::Body& body) {
    std::vector<std::string> texts;
    texts.reserve(frames.size());
    const std::size_t block_count = std::min(blocks.size(), body.blocks.size());
    BlockReader reader(body);
    for (std::size_t g = 0; g < frames.size(); ++g) {
        const PageFrame& start = frames[g];
        std::string text = repeated_header_text(start, blocks, body);
        const PageFrame* next = g + 1 < frames.size() ? &frames[g + 1] : nullptr;
        if (block_count > 0) {
            const std::size_t last = next ? std::min(next->start_block, block_count - 1) : block_count - 1;
            for (std::size_t b = start.start_block; b <= last; ++b) {
                const std::string& block = reader.text(b);
                std::size_t from = 0;
                if (b == start.start_block) from = line_start(blocks[b], start.start_line).value_or(0);
                std::size_t to = reader.chars();
                if (next && b == next->start_block) to = line_start(blocks[b], next->start_line).value_or(0);
                if (from < to) {
                    const std::size_t begin = reader.byte_of(from);
                    const std::size_t end = reader.byte_of(to);
                    text.append(block, begin, end - begin);
                }
                text += ' ';
            }
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace voru
