/*
 * Works out what page number each page shows, and its place within its section and the document. A
 * first pass over the frames counts pages per section, the section settings then turn those counts
 * into each section's first number, and a second pass numbers the pages. The counts must be
 * complete before the second pass, because each page also reports its totals.
 */
#include "voru/layout/page_numbering.hpp"

#include "docx/sections/page_fields.hpp"
#include "docx/sections/sections.hpp"

#include <algorithm>
#include <limits>

namespace voru {

namespace {

constexpr std::uint64_t kMaxNumber = std::numeric_limits<std::uint32_t>::max();

std::uint32_t clamp_u32(std::uint64_t value) { return static_cast<std::uint32_t>(std::min(value, kMaxNumber)); }

// Frames with a later column offset continue a page already counted.
bool starts_page(const PageFrame& frame) { return frame.column_offset == 0; }

}  // namespace

std::vector<std::optional<PageNumberInfo>> number_pages(const docx::Document& document,
                                                        std::span<const BlockLayout> blocks,
                                                        std::span<const PageFrame> frames) {
    std::vector<docx::PageNumType> types;
    for (const docx::SectionEntry& entry : docx::section_entries(document.body))
        types.push_back(docx::section_page_num_type(entry.sect_pr));
    // At least one slot, so a document without section entries still counts its pages under
    // section 0.
    const std::size_t counted = std::max<std::size_t>(types.size(), 1);

    const auto section_of = [&](const PageFrame& frame) {
        // A frame that starts past the last block falls to section 0 instead of reading out of
        // range.
        return frame.start_block < blocks.size() ? blocks[frame.start_block].section : std::size_t{0};
    };

    std::vector<std::uint64_t> pages(counted, 0);
    std::uint64_t total = 0;
    for (const PageFrame& frame : frames) {
        if (!starts_page(frame)) continue;
        ++total;
        // A page whose section has no slot still counts towards the total.
        if (const std::size_t k = section_of(frame); k < counted) ++pages[k];
    }

    // The number each section's first page shows: a start restarts the count, else the
    // count runs on from the section before. Past the last section it runs on from all
    // of them. The sums saturate, so a start near the largest number stays bounded.
    std::vector<std::uint64_t> first_numbers;
    std::uint64_t n = 1;
    for (std::size_t j = 0; j < types.size(); ++j) {
        if (types[j].start) n = *types[j].start;
        first_numbers.push_back(n);
        // A section starting at 5 with 3 pages makes the next one begin at 8, unless that one has
        // its own start. A section without pages passes the number on unchanged.
        n = std::min(n + pages[j], kMaxNumber);
    }
    const auto first_number = [&](std::size_t k) { return k < first_numbers.size() ? first_numbers[k] : n; };

    std::vector<std::optional<PageNumberInfo>> out;
    out.reserve(frames.size());
    std::vector<std::uint64_t> seen(counted, 0);
    for (const PageFrame& frame : frames) {
        if (!starts_page(frame)) {
            // An empty entry keeps the result in step with the frames, one entry for each.
            out.emplace_back();
            continue;
        }
        const std::size_t k = section_of(frame);
        PageNumberInfo info;
        info.section = k;
        info.total = clamp_u32(total);
        if (k < counted) {
            info.index_in_section = seen[k]++;
            info.section_pages = clamp_u32(pages[k]);
        }
        if (k < types.size()) info.format = types[k].format;
        // With a first number of 5, the section's third page has index 2 and shows 7. The sum is
        // made in 64 bits and then clamped.
        info.number = clamp_u32(first_number(k) + info.index_in_section);
        out.push_back(std::move(info));
    }
    return out;
}

}  // namespace voru
