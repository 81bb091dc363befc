// Hit tests 10,000 random points of the page view over a generated body of about 300
// pages (paragraphs of eight lines of 60 characters, paginated as the view does), as
// clicks and pointer moves do, and prints the time (best of several rounds) next to the
// same points over a third of the document.

#include "voru/editor/pages/hit_testing.hpp"

#include "bench/timing.hpp"
#include "voru/layout/pages/pagination.hpp"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Times the lookup from a screen point to a place in the text at two document sizes. generated
// builds the parsed paragraphs and, by plain arithmetic instead of text layout, the matching block
// layouts; paginate turns the blocks into page frames, and place_at_screen_point gets frames,
// blocks and document together. Only that lookup is timed. pages and hits are overwritten by each
// call of time_blocks, so the full size has to run last for the final line to describe it.
constexpr std::size_t kBlocks = 1'600;
constexpr std::size_t kLinesPerBlock = 8;
constexpr std::size_t kCharsPerLine = 60;
constexpr float kLine = 20.0F;
constexpr std::size_t kPoints = 10'000;

std::shared_ptr<const platform::Galley> line_galley() {
    std::vector<platform::Glyph> glyphs;
    for (std::size_t i = 0; i < kCharsPerLine; ++i) glyphs.push_back({U'a', static_cast<float>(i) * 7.0F, 15, 7.0F});
    // The row refers to the glyphs by pointer, so the vector must be complete here and then moved,
    // not copied: a move hands over the same buffer.
    std::vector<platform::Row> rows{
        {platform::Rect{0, 0, kCharsPerLine * 7.0F, kLine}, {glyphs.data(), glyphs.size()}, false}};
    return std::make_shared<platform::Galley>(platform::LayoutJob{}, std::move(glyphs), std::move(rows));
}

// blocks[i] is the layout of paragraph i of document, so both must be built from the same count.
struct Generated {
    docx::Body document;
    std::vector<voru::BlockLayout> blocks;
};

Generated generated(std::size_t count) {
    Generated out;
    std::string xml;
    const std::string text(kCharsPerLine * kLinesPerBlock, 'a');
    for (std::size_t i = 0; i < count; ++i) xml += "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
    out.document = *docx::Body::parse(docx::fragment_document(xml));
    const auto galley = line_galley();
    float y = 0;
    for (std::size_t i = 0; i < count; ++i) {
        voru::BlockLayout block;
        block.space_before = 8.0F;
        block.block_top = y;
        block.content_top = y + block.space_before;
        block.origin_y = block.content_top;
        std::vector<std::pair<float, float>> extents;
        for (std::size_t k = 0; k < kLinesPerBlock; ++k) {
            voru::LineLayout line;
            line.set_galley(galley);
            // Line k covers characters 60k up to 60k + 60; the last line ends at 480, the length
            // of the paragraph's text.
            line.start = k * kCharsPerLine;
            line.end = line.start + kCharsPerLine;
            line.y = static_cast<float>(k) * kLine;
            line.height = line.text_height = kLine;
            block.lines.lines.push_back(std::move(line));
            // line.y counts from the top of the block's content, while the extents count from the
            // top of the whole body.
            extents.emplace_back(block.content_top + line.y, block.content_top + line.y + kLine);
        }
        block.lines.height = kLinesPerBlock * kLine;
        block.content_bottom = extents.back().second;
        // The move empties extents, so content_bottom has to be read from it first.
        block.own_extras().line_extents = std::move(extents);
        block.block_height = block.content_bottom - y;
        // Block 0 has its content from 8 to 168, and block 1 starts at 168 with its content at
        // 176.
        y = block.content_bottom;
        out.blocks.push_back(std::move(block));
    }
    return out;
}

}  // namespace

int main() {
    const voru::ViewFlags view;
    const std::vector<docx::PageSetup> setups = {docx::PageSetup{}};
    std::size_t pages = 0;
    std::size_t hits = 0;
    const auto time_blocks = [&](std::size_t count) {
        const Generated doc = generated(count);
        const std::vector<voru::PageFrame> frames = voru::paginate(doc.blocks, setups, 0.0F, 0.0F, view, {});
        pages = frames.size();
        const voru::PageRect& first = frames.front().page_rect;
        const float bottom = frames.back().page_rect.bottom;
        // The fixed seed repeats the same random sequence on every run, so timings stay
        // comparable; ys stretches it over the height of the document at hand.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> xs(first.left - 20, first.right + 20);
        std::uniform_real_distribution<float> ys(first.top - 20, bottom + 20);
        std::vector<std::pair<float, float>> points;
        for (std::size_t i = 0; i < kPoints; ++i) points.emplace_back(xs(random), ys(random));
        return bench::best_ms(10, [&] {
            // Reset in each round, so the total stays within the 10,000 points instead of adding
            // up over ten rounds.
            hits = 0;
            for (const auto& [x, y] : points)
                if (voru::place_at_screen_point(frames, doc.blocks, doc.document, view, x, y)) ++hits;
        });
    };
    const double third_ms = time_blocks(kBlocks / 3);
    const double ms = time_blocks(kBlocks);
    bench::print_scaling("hit test 10,000 points", "blocks", kBlocks, ms, third_ms);
    std::printf("hit test: %zu pages, %zu of %zu points found a place\n", pages, hits, kPoints);
}
