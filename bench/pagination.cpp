// Paginates a generated body layout of about 600 pages (paragraphs of five to twelve
// lines, widow control, keep-with-next headings, a footnote reference in every fourth
// paragraph, endnotes) as the page view does every frame, and prints the time (best of
// several passes) next to the same work for a third of the blocks.

#include "voru/layout/pages/pagination.hpp"

#include "bench/timing.hpp"

#include <cstddef>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kBlocks = 3'000;
constexpr float kLine = 20.0F;

std::vector<voru::BlockLayout> generated_blocks(std::size_t count) {
    std::vector<voru::BlockLayout> blocks;
    blocks.reserve(count);
    float y = 0;
    for (std::size_t i = 0; i < count; ++i) {
        voru::BlockLayout block;
        const bool heading = i % 10 == 0;
        const std::size_t lines = heading ? 1 : 5 + i % 8;
        block.space_before = heading ? 16.0F : 8.0F;
        block.content_top = y + block.space_before;
        block.keep_with_next = heading;
        block.widow_control = true;
        std::vector<std::pair<float, float>> extents;
        for (std::size_t k = 0; k < lines; ++k) {
            const float top = block.content_top + static_cast<float>(k) * kLine;
            extents.emplace_back(top, top + kLine);
        }
        if (i % 4 == 1) block.own_extras().footnote_references.push_back({static_cast<std::int64_t>(i), 2});
        block.content_bottom = extents.back().second;
        if (lines >= 2) block.own_extras().line_extents = std::move(extents);
        y = block.content_bottom;
        blocks.push_back(std::move(block));
    }
    return blocks;
}

voru::NotesLayout generated_notes(std::size_t count, float height) {
    voru::NotesLayout notes;
    for (std::size_t i = 0; i < count; ++i) notes.notes.push_back({{}, static_cast<std::int64_t>(i), height});
    return notes;
}

}  // namespace

int main() {
    const voru::ViewFlags view;
    const std::vector<docx::PageSetup> setups = {docx::PageSetup{}};
    const voru::NotesLayout footnotes = generated_notes(kBlocks, 30.0F);
    const voru::NotesLayout endnotes = generated_notes(20, 40.0F);
    const voru::PageNotes notes{&footnotes, &endnotes};
    std::size_t pages = 0;
    const auto time_blocks = [&](std::size_t count) {
        const std::vector<voru::BlockLayout> blocks = generated_blocks(count);
        return bench::best_ms(20, [&] {
            const std::vector<voru::PageFrame> frames = voru::paginate(blocks, setups, 0.0F, 0.0F, view, notes);
            pages = frames.size();
        });
    };
    const double third_ms = time_blocks(kBlocks / 3);
    const double ms = time_blocks(kBlocks);
    bench::print_scaling("paginate", "blocks", kBlocks, ms, third_ms);
    std::printf("paginate: %zu pages\n", pages);
}
