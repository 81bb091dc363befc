/*
 * Works out the number each page shows and which page a block falls on. Numbering yields one entry
 * per frame, filled only where a page begins, and the block lookups join it to the frames by
 * index, so both lists must come from the same cut. Further columns borrow the entry of their
 * page. The layout driver uses these steps between its two passes over the body, while the last
 * two functions start from a document and run the driver themselves under print view flags.
 */
#include "voru/layout/pages/page_numbering.hpp"

#include "docx/sections/page_fields.hpp"
#include "docx/sections/sections.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/session/view_flags.hpp"

#include <algorithm>
#include <limits>

namespace voru {

namespace {

// Held in 64 bits so that sums can pass the 32-bit limit and be compared with it before they are
// narrowed.
constexpr std::uint64_t kMaxNumber = std::numeric_limits<std::uint32_t>::max();

std::uint32_t clamp_u32(std::uint64_t value) { return static_cast<std::uint32_t>(std::min(value, kMaxNumber)); }

// A page's further columns have frames of their own with a nonzero offset; counting those would
// number a two-column page twice.
bool starts_page(const PageFrame& frame) { return frame.column_offset == 0; }

}  // namespace

// Pages are counted in a first pass because even the first entry carries the totals. The second
// pass hands out the numbers.
std::vector<std::optional<PageNumberInfo>> number_pages(const docx::Document& document,
                                                        std::span<const BlockLayout> blocks,
                                                        std::span<const PageFrame> frames) {
    std::vector<docx::PageNumType> types;
    for (const docx::SectionEntry& entry : docx::section_entries(document.body))
        types.push_back(docx::section_page_num_type(entry.sect_pr));
    // A body without section entries still gets one slot, so its pages are counted as section 0.
    const std::size_t counted = std::max<std::size_t>(types.size(), 1);

    const auto section_of = [&](const PageFrame& frame) {
        // A page belongs to the section of the block it starts with, even if another section
        // begins further down. A frame that starts past the last block falls to section 0.
        return frame.start_block < blocks.size() ? blocks[frame.start_block].section : std::size_t{0};
    };

    std::vector<std::uint64_t> pages(counted, 0);
    std::uint64_t total = 0;
    for (const PageFrame& frame : frames) {
        if (!starts_page(frame)) continue;
        ++total;
        if (const std::size_t k = section_of(frame); k < counted) ++pages[k];
    }

    // The number each section's first page shows: a start restarts the count, else the
    // count runs on from the section before. Past the last section it runs on from all
    // of them. The sums saturate, so a start near the largest number stays bounded.
    std::vector<std::uint64_t> first_numbers;
    std::uint64_t n = 1;
    // Take sections of 3, 2 and 4 pages where only the second has a start, 10. The first numbers
    // are 1, 10 and 12: the 4 that would have followed is replaced by 10, and the third runs on
    // from there.
    for (std::size_t j = 0; j < types.size(); ++j) {
        if (types[j].start) n = *types[j].start;
        first_numbers.push_back(n);
        n = std::min(n + pages[j], kMaxNumber);
    }
    const auto first_number = [&](std::size_t k) { return k < first_numbers.size() ? first_numbers[k] : n; };

    std::vector<std::optional<PageNumberInfo>> out;
    out.reserve(frames.size());
    std::vector<std::uint64_t> seen(counted, 0);
    for (const PageFrame& frame : frames) {
        if (!starts_page(frame)) {
            // The empty entry keeps the result aligned with the frames.
            out.emplace_back();
            continue;
        }
        const std::size_t k = section_of(frame);
        PageNumberInfo info;
        info.section = k;
        info.total = clamp_u32(total);
        if (k < counted) {
            // The index is taken before the count goes up, so a section's first page has 0, the
            // value that selects a first-page header.
            info.index_in_section = seen[k]++;
            info.section_pages = clamp_u32(pages[k]);
        }
        if (k < types.size()) info.format = types[k].format;
        // Added in 64 bits and then clamped, so numbers past the limit stay at the largest value
        // instead of wrapping to 0.
        info.number = clamp_u32(first_number(k) + info.index_in_section);
        out.push_back(std::move(info));
    }
    return out;
}

docx::PageFieldNumbers page_field_numbers(const PageNumberInfo& info) {
    return {info.format, info.number, info.total, info.section_pages};
}

namespace {

// The frame each block begins on: the last one whose start is at or above its content
// top (the first when none is).
class BlockFrames {
public:
    explicit BlockFrames(std::span<const PageFrame> frames) : lowest_start_(frames.size()) {
        // The smallest start from each frame on: it never falls, so the last frame that
        // starts at or above a y is found by bisection even where starts are out of order.
        float lowest = std::numeric_limits<float>::infinity();
        // Filled from the back, since each value depends on those after it. Starts of 0, 500, 400
        // and 900 become 0, 400, 400 and 900; a block at 450 then lands on index 2, the last frame
        // that starts above it.
        for (std::size_t k = frames.size(); k-- > 0;) {
            lowest = std::min(lowest, frames[k].start_y);
            lowest_start_[k] = lowest;
        }
    }

    std::size_t of(const BlockLayout& block) const {
        // The same slack as in page_tops_of, so a block is given the same frame by both.
        const float y = block.content_top + 0.01F;
        const auto after = std::upper_bound(lowest_start_.begin(), lowest_start_.end(), y);
        // Also 0 when there are no frames, so callers check the index before using it.
        return after == lowest_start_.begin() ? 0 : static_cast<std::size_t>(after - lowest_start_.begin()) - 1;
    }

private:
    std::vector<float> lowest_start_;
};

// Each frame's page numbers: its page's, carried over to the page's further columns;
// null before the first numbered frame.
std::vector<const PageNumberInfo*> frame_pages(std::span<const std::optional<PageNumberInfo>> numbers) {
    // The pointers lead into the caller's numbers, which must outlive this vector.
    std::vector<const PageNumberInfo*> pages;
    pages.reserve(numbers.size());
    const PageNumberInfo* current = nullptr;
    for (const std::optional<PageNumberInfo>& info : numbers) {
        if (info) current = &*info;
        pages.push_back(current);
    }
    return pages;
}

}  // namespace

// A block whose frame has no page numbers gets 1, so the result has one entry per block even
// without frames.
std::vector<std::uint32_t> page_numbers_of_blocks(std::span<const BlockLayout> blocks,
                                                  std::span<const PageFrame> frames,
                                                  std::span<const std::optional<PageNumberInfo>> numbers) {
    const BlockFrames block_frames(frames);
    const std::vector<const PageNumberInfo*> pages = frame_pages(numbers);
    std::vector<std::uint32_t> out;
    out.reserve(blocks.size());
    for (const BlockLayout& block : blocks) {
        const std::size_t frame = block_frames.of(block);
        out.push_back(frame < pages.size() && pages[frame] ? pages[frame]->number : 1);
    }
    return out;
}

// The listed indices must ascend: the last one sizes the result, and the first one past the blocks
// ends the loop. A list of 2 and 5 gives six entries with only those two filled.
std::vector<std::optional<docx::PageFieldNumbers>> page_field_numbers_of_blocks(
    std::span<const BlockLayout> blocks, std::span<const PageFrame> frames,
    std::span<const std::optional<PageNumberInfo>> numbers, std::span<const std::size_t> listed) {
    std::vector<std::optional<docx::PageFieldNumbers>> out;
    if (listed.empty()) return out;
    const BlockFrames block_frames(frames);
    const std::vector<const PageNumberInfo*> pages = frame_pages(numbers);
    out.resize(listed.back() + 1);
    for (const std::size_t i : listed) {
        if (i >= blocks.size()) break;
        const std::size_t frame = block_frames.of(blocks[i]);
        out[i] = frame < pages.size() && pages[frame] ? page_field_numbers(*pages[frame]) : docx::PageFieldNumbers{};
    }
    return out;
}

std::vector<std::uint32_t> block_page_numbers(LayoutSession& session, const docx::Document& document,
                                              std::uint64_t document_id, std::uint64_t revision) {
    // Set before the layout call, which reads the session's view for its cache key. The session
    // keeps a single layout, so the print one may take the place of the one held for another view.
    const ScopedViewFlags print(session.view, print_view_flags(session.view, session.view.markup_mode));
    const LayoutResult result = layout_document(session, document, document_id, revision);
    const DocLayout& layout = *result.layout;
    // Holds bare pointers into the result, which must stay alive while the pages are cut.
    const PageNotes notes{result.footnotes.get(), result.endnotes.get()};
    const std::vector<PageFrame> frames = paginate(layout.blocks, layout.section_setups, 0, 0, session.view, notes);
    return page_numbers_of_blocks(layout.blocks, frames, number_pages(document, layout.blocks, frames));
}

docx::PageFieldNumbers block_page_field_numbers(LayoutSession& session, const docx::Document& document,
                                                std::uint64_t document_id, std::uint64_t revision, std::size_t block) {
    const ScopedViewFlags print(session.view, print_view_flags(session.view, session.view.markup_mode));
    const LayoutResult result = layout_document(session, document, document_id, revision);
    const std::span<const BlockLayout> blocks = result.layout->blocks;
    const std::span<const PageFrame> frames = *result.pages;
    const std::size_t listed[] = {block};
    std::vector<std::optional<docx::PageFieldNumbers>> numbers =
        page_field_numbers_of_blocks(blocks, frames, number_pages(document, blocks, frames), listed);
    // A block index past the end leaves its entry empty and gives default numbers.
    return block < numbers.size() && numbers[block] ? *std::move(numbers[block]) : docx::PageFieldNumbers{};
}

}  // namespace voru
