// Copy on write of blocks, the XML of one block, and the small body edits that work
// on whole runs and paragraphs.

#include "docx/body/body_edit.hpp"

#include "docx/body/run_helpers.hpp"
#include "docx/body/table.hpp"
#include "docx/xml/invariant.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>

namespace docx {

namespace {

// Searches the stored w:pPr text; merge_with_previous asks this before it drops a paragraph's
// properties, since the section break would go with them.
bool holds_section_break(const Paragraph& paragraph) { return paragraph.ppr.find("<w:sectPr") != std::string::npos; }

// Length in characters, not bytes. An index past the end counts as 0, so a range asked for there
// comes out empty.
std::size_t block_char_len(const std::vector<BlockPtr>& blocks, std::size_t block) {
    if (block >= blocks.size()) return 0;
    if (const Paragraph* paragraph = blocks[block]->paragraph()) return runs_char_len(paragraph->runs);
    return char_count(blocks[block]->element()->text);
}

}  // namespace

const Paragraph* paragraph_at(const std::vector<BlockPtr>& blocks, std::size_t block) {
    return block < blocks.size() ? blocks[block]->paragraph() : nullptr;
}

// Throws std::bad_variant_access for another kind of block, so callers check with paragraph_at
// first. A shared block is replaced by its copy here: a reference taken earlier still shows the
// old block.
Paragraph& mutable_paragraph(BlockPtr& block) { return std::get<Paragraph>(Block::make_mut(block).content); }

Block& Block::make_mut(std::shared_ptr<const Block>& block) {
    expect_invariant(block != nullptr, "a body holds no block at an index");
    // Everything runs on one thread, so a count of one means no snapshot or copy
    // can see the block. Blocks are made as non-const objects and only held as const.
    if (block.use_count() != 1) block = std::make_shared<Block>(block->clone_block());
    return const_cast<Block&>(*block);
}

Block Block::clone_block() const { return *this; }

std::string Body::block_xml(std::size_t i) const {
    if (i >= blocks.size()) return {};
    expect_invariant(i < span_index.size(), "a body has fewer span entries than blocks");
    // Having a span is not enough: an edit such as insert_run_xml leaves the span entry in place,
    // so block_changed decides whether the source text still stands for the block.
    if (span_index[i] && !block_changed(i)) {
        const SourceSpan& span = spans().at(*span_index[i]);
        return parsed->source.substr(span.start, span.end - span.start);
    }
    if (const Paragraph* paragraph = blocks[i]->paragraph()) return paragraph->to_xml();
    const ElementBlock& element = *blocks[i]->element();
    if (element.raw) return *element.raw;
    // An element with neither a span nor its own text would be lost on saving.
    expect_invariant(element.table != nullptr, "an element block has nothing to write");
    return element.table->to_xml();
}

std::string Body::block_xml_with_gap(std::size_t i) const {
    expect_invariant(i < blocks.size() && i < span_index.size(), "a block index past the end of the body");
    // Raw XML set by adopt_xml is cut from the gap's start, so it already holds the text before
    // the block; adding the gap again would double it.
    if (const ElementBlock* element = blocks[i]->element(); element && element->raw) return *element->raw;
    std::string out;
    if (span_index[i]) {
        const SourceSpan& span = spans().at(*span_index[i]);
        parsed->source.append_to(out, span.gap_start, span.start - span.gap_start);
    }
    out += block_xml(i);
    return out;
}

// An index past the end appends. The empty span entry goes in at the same place, which keeps
// span_index in step with blocks.
void Body::insert_block(std::size_t at, BlockPtr block) {
    at = std::min(at, blocks.size());
    blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(at), std::move(block));
    span_index.insert_none(at);
}

std::optional<std::pair<std::size_t, std::size_t>> Body::insert_run_xml(std::vector<BlockPtr>& blocks,
                                                                        std::size_t block, std::size_t at,
                                                                        std::string_view xml) {
    if (!paragraph_at(blocks, block)) return std::nullopt;
    Paragraph& paragraph = mutable_paragraph(blocks[block]);
    at = std::min(at, runs_char_len(paragraph.runs));
    const std::size_t k = Paragraph::split_run_at(paragraph.runs, at, false);
    // The start is read back from k because the run may not land at the requested offset: inside a
    // raw run that cannot be split, k is the next run. With runs "ab" and "cd" and offset 3, the
    // split gives "ab", "c", "d", k is 2, and a one-character run occupies 3 to 4.
    const std::size_t start = run_start(paragraph.runs, k);
    Run run = Run::from_xml(xml);
    const std::size_t n = run_char_len(run);
    paragraph.runs.insert(paragraph.runs.begin() + static_cast<std::ptrdiff_t>(k), std::move(run));
    // Joining neighbours and dropping empty runs moves no characters, so the range measured before
    // still holds.
    Paragraph::normalize_runs(paragraph.runs);
    return std::pair{start, start + n};
}

bool Body::merge_with_previous(std::size_t block) {
    if (block == 0 || !paragraph_at(blocks, block) || !paragraph_at(blocks, block - 1)) return false;
    expect_invariant(block < span_index.size(), "a body has fewer span entries than blocks");
    const Paragraph& previous = *blocks[block - 1]->paragraph();
    // Any object counts as content, also one that shows no text (an equation, a chart),
    // so that Backspace never deletes it with the paragraph.
    const bool previous_has_content =
        std::ranges::any_of(previous.runs, [](const Run& run) { return run.raw || !run.text.empty(); });
    const auto at = [](std::size_t i) { return static_cast<std::ptrdiff_t>(i); };
    // Removing the empty paragraph leaves the current one untouched, with its own properties,
    // pointer and span entry.
    if (!previous_has_content) {
        if (holds_section_break(previous)) return false;
        blocks.erase(blocks.begin() + at(block - 1));
        span_index.erase(block - 1);
        return true;
    }
    // The joined paragraph keeps the previous one's w:pPr and loses this one's, so a section break
    // here refuses the merge, while one in the previous paragraph stays.
    if (holds_section_break(*blocks[block]->paragraph())) return false;
    std::vector<Run> runs = std::move(mutable_paragraph(blocks[block]).runs);
    blocks.erase(blocks.begin() + at(block));
    span_index.erase(block);
    Paragraph& joined = mutable_paragraph(blocks[block - 1]);
    Paragraph::append_runs(joined.runs, std::move(runs));
    Paragraph::normalize_runs(joined.runs);
    return true;
}

// The block must lie between the two positions, since any other gives its full length. From block
// 1, offset 4 to block 3, offset 2, a ten-character block 1 gives 4 to 10, block 2 its whole text
// and block 3 gives 0 to 2.
std::pair<std::size_t, std::size_t> Body::selected_range_in_block(const std::vector<BlockPtr>& blocks,
                                                                  std::size_t block, Pos a, Pos b) {
    const Pos first = std::min(a, b);
    const Pos last = std::max(a, b);
    const std::size_t n = block_char_len(blocks, block);
    const std::size_t start = block == first.block ? std::min(first.at, n) : 0;
    const std::size_t end = block == last.block ? std::max(std::min(last.at, n), start) : n;
    return {start, end};
}

}  // namespace docx
