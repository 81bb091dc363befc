#include "voru/layout/pages/pagination.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace voru {
namespace {

// The lengths below are in points, so that every zoom gives the same pages.
// A line fits while its bottom lies at most this far below the body's foot.
constexpr float kFitSlack = 0.375F;
// Room between the body and the notes under it.
constexpr float kNoteSeparator = 10.5F;
constexpr float kMinBodyPx = 36.0F;
// A page at least this tall, in points, never ends: endnotes always go below its last line.
constexpr float kEndlessPagePoints = 100000.0F;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

using Extents = std::vector<std::pair<float, float>>;

// Where a new frame begins.
struct Break {
    std::size_t block = 0;
    std::size_t line = 0;
    float y = 0;
};

const docx::PageSetup& setup_at(std::span<const docx::PageSetup> setups, std::size_t section) {
    static const docx::PageSetup fallback = docx::PageSetup::from_sect_pr("");
    return section < setups.size() ? setups[section] : fallback;
}

float body_height(const docx::PageSetup& setup, float s) {
    return std::max(setup.height - setup.margin_top - setup.margin_bottom, kMinBodyPx) * s;
}

float box_top(const BlockLayout& block) { return block.content_top - block.space_before; }

// The reserve for footnotes of each first-pass page, by where the page begins.
struct Reserves {
    std::vector<std::pair<std::size_t, std::size_t>> starts;  // (block, line), ascending
    std::vector<float> px;

    // The reserve of the first-pass page that holds the given line.
    float at(std::size_t block, std::size_t line) const {
        const auto after = std::upper_bound(starts.begin(), starts.end(), std::pair{block, line});
        return after == starts.begin() ? 0.0F : px[static_cast<std::size_t>(after - starts.begin()) - 1];
    }
};

// One pass of page breaking over the endless column.
class BreakPass {
public:
    BreakPass(std::span<const BlockLayout> blocks, std::span<const docx::PageSetup> setups, float s,
              const Reserves* reserves)
        : blocks_(blocks), setups_(setups), s_(s), reserves_(reserves) {}

    std::vector<Break> run() {
        if (blocks_.empty()) {
            breaks_.push_back({0, 0, 0.0F});
            return std::move(breaks_);
        }
        start_page(0, 0, box_top(blocks_[0]));
        for (std::size_t i = 0; i < blocks_.size(); ++i) place_block(i);
        return std::move(breaks_);
    }

private:
    bool fits(float bottom) const { return bottom - page_top_ <= body_ + kFitSlack * s_; }

    // A new frame begins at the given line. Its body is the setup's, less the room the
    // footnotes of the first-pass page holding that line took.
    void start_page(std::size_t block, std::size_t line, float y) {
        breaks_.push_back({block, line, y});
        page_top_ = y;
        page_start_ = block;
        page_from_chain_ = false;
        body_ = body_height(setup_at(setups_, blocks_[block].section), s_);
        if (reserves_ != nullptr) body_ = std::max(body_ - reserves_->at(block, line), kMinBodyPx * s_);
    }

    // The lines pagination may break the block between. A block whose lines stay together
    // has none, unless it is taller than the body, where keeping it whole would push its
    // last lines past the page's foot onto no page at all.
    const Extents* extents(const BlockLayout& block) const {
        if (!block.line_extents || block.line_extents->empty()) return nullptr;
        if (block.keep_together && block.content_bottom - block.content_top <= body_ + kFitSlack * s_) return nullptr;
        return &*block.line_extents;
    }

    void place_block(std::size_t i) {
        const BlockLayout& block = blocks_[i];
        if (i == 0 || box_top(block) <= page_top_) return line_walk(i, 0);
        if (block.break_before) {
            start_page(i, 0, box_top(block));
            return line_walk(i, 0);
        }
        const Extents* ext = extents(block);
        const std::vector<std::size_t>& forced = block.lines.break_lines;
        std::optional<std::size_t> first_forced;
        if (ext != nullptr && !forced.empty() && forced.front() >= 1 && forced.front() <= ext->size()) {
            first_forced = forced.front();
        }
        const float segment_end = first_forced ? (*ext)[*first_forced - 1].second : block.content_bottom;
        if (fits(segment_end)) return line_walk(i, 0);
        if (ext == nullptr) return move_block(i);

        const std::size_t n = forced.empty() ? ext->size() : std::min(forced.front(), ext->size());
        if (n < 2) return move_block(i);
        std::size_t r = 0;
        while (r < n && fits((*ext)[r].second)) ++r;
        if (r == n) return move_block(i);
        if (block.widow_control) {
            if (n - r == 1) r = n - 2;
            if (r < 2) return move_block(i);
        } else if (r == 0) {
            return move_block(i);
        }
        start_page(i, r, (*ext)[r].first);
        line_walk(i, r);
    }

    // Block i starts a new page, together with the keep-with-next blocks just before it;
    // the page's first block stays where it is. A page that a chain was already moved to
    // and that the chain fills from its first block on is not moved again: the chain is
    // longer than a page, and moving it on would leave one block per page.
    void move_block(std::size_t i) {
        std::size_t b = i;
        while (b > page_start_ + 1 && blocks_[b - 1].keep_with_next) --b;
        const bool chain_fills_page = b == page_start_ + 1 && blocks_[page_start_].keep_with_next;
        if (b < i && chain_fills_page && page_from_chain_) b = i;
        start_page(b, 0, blocks_[b].content_top);
        page_from_chain_ = b < i;
        line_walk(i, 0);
    }

    // Breaks inside block i from line c on: at page and column break characters, and
    // where the lines reach the page's foot.
    void line_walk(std::size_t i, std::size_t c) {
        const BlockLayout& block = blocks_[i];
        const Extents* ext = extents(block);
        if (ext == nullptr) return;
        const std::size_t count = ext->size();
        const std::vector<std::size_t>& forced = block.lines.break_lines;
        while (true) {
            const auto next_forced = std::upper_bound(forced.begin(), forced.end(), c);
            std::optional<std::size_t> f;
            if (next_forced != forced.end() && *next_forced < count) f = *next_forced;
            const float segment_end = f ? (*ext)[*f - 1].second : block.content_bottom;
            if (fits(segment_end)) {
                if (!f) return;
                start_page(i, *f, (*ext)[*f].first);
                c = *f;
                continue;
            }
            const std::size_t n = f ? *f : count;
            std::size_t r = c;
            if (n >= 2) {
                while (r < n && fits((*ext)[r].second)) ++r;
            }
            bool usable = false;
            if (n >= 2 && r < n) {
                if (block.widow_control) {
                    if (n - r <= 1) r = n - 2;
                    usable = r >= c + 2;
                } else {
                    usable = r > c;
                }
            }
            if (usable) {
                start_page(i, r, (*ext)[r].first);
                c = r;
            } else if (f) {
                start_page(i, *f, (*ext)[*f].first);
                c = *f;
            } else {
                return;
            }
        }
    }

    std::span<const BlockLayout> blocks_;
    std::span<const docx::PageSetup> setups_;
    float s_;
    const Reserves* reserves_;
    std::vector<Break> breaks_;
    float page_top_ = 0;
    float body_ = 0;
    std::size_t page_start_ = 0;
    bool page_from_chain_ = false;  // the page began with keep-with-next blocks moved to it
};

struct Reference {
    float y = 0;
    std::int64_t id = 0;
    std::size_t order = 0;
};

// Every footnote reference of the body, by y, to find those of a frame without walking
// them all for every frame.
class ReferenceIndex {
public:
    ReferenceIndex(std::span<const BlockLayout> blocks, float s) : slack_(kFitSlack * s) {
        for (const BlockLayout& block : blocks) {
            for (const FootnoteReference& ref : block.footnote_references) {
                refs_.push_back({ref.y, ref.id, refs_.size()});
            }
        }
        const auto by_y = [](const Reference& a, const Reference& b) { return a.y < b.y; };
        // Blocks run down the column, so their references nearly always come in order.
        if (!std::is_sorted(refs_.begin(), refs_.end(), by_y)) std::stable_sort(refs_.begin(), refs_.end(), by_y);
    }

    bool empty() const { return refs_.empty(); }

    // The references with start < y <= end + the fit slack, in body order.
    std::vector<Reference> between(float start, float end) const {
        auto it = std::upper_bound(refs_.begin(), refs_.end(), start,
                                   [](float y, const Reference& ref) { return y < ref.y; });
        std::vector<Reference> found;
        for (; it != refs_.end() && it->y <= end + slack_; ++it) found.push_back(*it);
        std::sort(found.begin(), found.end(), [](const Reference& a, const Reference& b) { return a.order < b.order; });
        return found;
    }

private:
    std::vector<Reference> refs_;
    float slack_;
};

// Each note's height by id, the first note of an id counting: (id, height) by id.
std::vector<std::pair<std::int64_t, float>> note_heights(const NotesLayout& notes) {
    std::vector<std::pair<std::int64_t, float>> heights;
    heights.reserve(notes.notes.size());
    for (const NoteLayout& note : notes.notes) heights.emplace_back(note.id, note.height);
    std::ranges::stable_sort(heights, {}, &std::pair<std::int64_t, float>::first);
    return heights;
}

Reserves footnote_reserves(const std::vector<Break>& breaks, const ReferenceIndex& refs, const NotesLayout& footnotes,
                           float s) {
    const auto heights = note_heights(footnotes);
    Reserves reserves;
    reserves.starts.reserve(breaks.size());
    reserves.px.reserve(breaks.size());
    for (std::size_t k = 0; k < breaks.size(); ++k) {
        const float next = k + 1 < breaks.size() ? breaks[k + 1].y : kInfinity;
        float sum = 0;
        for (const Reference& ref : refs.between(breaks[k].y, next)) {
            const auto found = std::ranges::lower_bound(heights, ref.id, {}, &std::pair<std::int64_t, float>::first);
            if (found != heights.end() && found->first == ref.id) sum += found->second;
        }
        reserves.starts.emplace_back(breaks[k].block, breaks[k].line);
        reserves.px.push_back(sum > 0 ? sum + kNoteSeparator * s : 0.0F);
    }
    return reserves;
}

bool contains(const std::vector<std::size_t>& lines, std::size_t line) {
    return std::binary_search(lines.begin(), lines.end(), line);
}

std::vector<PageFrame> frames_from_breaks(const std::vector<Break>& breaks, std::span<const BlockLayout> blocks,
                                          std::span<const docx::PageSetup> setups, const ReferenceIndex& refs, float s,
                                          float centre_x, float top_y) {
    const auto section_of = [&](std::size_t block) {
        if (block < blocks.size()) return blocks[block].section;
        return setups.empty() ? std::size_t{0} : setups.size() - 1;
    };
    std::vector<PageFrame> frames;
    frames.reserve(breaks.size() + 1);
    std::uint32_t column = 0;
    float page_top = top_y;
    for (std::size_t k = 0; k < breaks.size(); ++k) {
        const Break& at = breaks[k];
        PageFrame frame;
        frame.setup = setup_at(setups, section_of(at.block));
        const docx::PageSetup& setup = frame.setup;
        const std::uint32_t columns = std::max(setup.columns, std::uint32_t{1});
        if (k > 0) {
            const PageFrame& previous = frames.back();
            const BlockLayout& block = blocks[at.block];
            const bool new_page = section_of(previous.start_block) != section_of(at.block) || column + 1 >= columns ||
                                  (at.line == 0 && block.break_before) ||
                                  contains(block.lines.page_break_lines, at.line);
            if (new_page) {
                column = 0;
                page_top += previous.page_rect.bottom - previous.page_rect.top + kPageGap;
            } else {
                ++column;
            }
        }
        const float width = setup.width * s;
        frame.page_rect = {centre_x - width / 2.0F, page_top, centre_x + width / 2.0F, page_top + setup.height * s};
        const float cw = section_column_width(setup);
        if (columns >= 2) frame.column_width = cw * s;
        frame.column_offset = static_cast<float>(column) * (setup.column_space + cw) * s;
        frame.start_block = at.block;
        frame.start_line = at.line;
        frame.start_y = at.y;
        frame.end_y = k + 1 < breaks.size() ? breaks[k + 1].y : kInfinity;
        for (const Reference& ref : refs.between(frame.start_y, frame.end_y)) frame.footnote_ids.push_back(ref.id);
        frames.push_back(std::move(frame));
    }
    return frames;
}

// The endnotes below the last body line when they fit there, else on a page of their own.
void place_endnotes(std::vector<PageFrame>& frames, std::span<const BlockLayout> blocks, const NotesLayout& endnotes,
                    float s) {
    PageFrame& last = frames.back();
    float total = 0;
    for (const NoteLayout& note : endnotes.notes) total += note.height;
    const float bottom = blocks.back().content_bottom;
    const float used = bottom - last.start_y;
    if (last.setup.height > kEndlessPagePoints || body_height(last.setup, s) - used >= total + kNoteSeparator * s) {
        last.endnote_start = last.setup.margin_top * s + used;
        return;
    }
    PageFrame notes;
    notes.endnote_start = std::max((last.setup.margin_top - kNoteSeparator) * s, 0.0F);
    notes.start_block = blocks.size() - 1;
    notes.start_line = std::nullopt;
    notes.start_y = bottom + 1.0F;
    notes.end_y = notes.start_y;
    const float height = last.page_rect.bottom - last.page_rect.top;
    notes.page_rect = last.page_rect;
    notes.page_rect.top += height + kPageGap;
    notes.page_rect.bottom += height + kPageGap;
    notes.setup = last.setup;
    frames.push_back(std::move(notes));
}

// Pages side by side, `across` to a row, each row centred on `centre_x`.
void arrange_rows(std::vector<PageFrame>& frames, std::uint64_t across, float centre_x, float top_y) {
    // The runs of frames on one page: [first, last) per page.
    std::vector<std::pair<std::size_t, std::size_t>> pages;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        if (k == 0 || frames[k].page_rect != frames[k - 1].page_rect) pages.emplace_back(k, k);
        pages.back().second = k + 1;
    }
    float row_top = top_y;
    for (std::size_t first = 0; first < pages.size();) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(across, pages.size() - first));
        float widths = 0;
        float tallest = 0;
        for (std::size_t p = first; p < first + count; ++p) {
            const PageRect& rect = frames[pages[p].first].page_rect;
            widths += rect.right - rect.left;
            tallest = std::max(tallest, rect.bottom - rect.top);
        }
        float left = centre_x - (widths + kPageGap * static_cast<float>(count - 1)) / 2.0F;
        for (std::size_t p = first; p < first + count; ++p) {
            const PageRect old = frames[pages[p].first].page_rect;
            const PageRect placed{left, row_top, left + (old.right - old.left), row_top + (old.bottom - old.top)};
            for (std::size_t k = pages[p].first; k < pages[p].second; ++k) frames[k].page_rect = placed;
            left = placed.right + kPageGap;
        }
        row_top += tallest + kPageGap;
        first += count;
    }
}

}  // namespace

std::vector<PageFrame> paginate(std::span<const BlockLayout> blocks, std::span<const docx::PageSetup> section_setups,
                                float centre_x, float top_y, const ViewFlags& view, const PageNotes& notes) {
    const float s = px_per_point(view);
    std::vector<Break> breaks = BreakPass(blocks, section_setups, s, nullptr).run();
    const ReferenceIndex refs(blocks, s);
    if (!refs.empty() && notes.footnotes != nullptr && !notes.footnotes->notes.empty()) {
        const Reserves reserves = footnote_reserves(breaks, refs, *notes.footnotes, s);
        breaks = BreakPass(blocks, section_setups, s, &reserves).run();
    }
    std::vector<PageFrame> frames = frames_from_breaks(breaks, blocks, section_setups, refs, s, centre_x, top_y);
    if (!blocks.empty() && notes.endnotes != nullptr && !notes.endnotes->notes.empty()) {
        place_endnotes(frames, blocks, *notes.endnotes, s);
    }
    if (view.pages_across >= 2) arrange_rows(frames, view.pages_across, centre_x, top_y);
    return frames;
}

BlockRange frame_blocks(std::span<const BlockLayout> blocks, const PageFrame& frame) {
    const auto reaches_window = [&](const BlockLayout& block) {
        return block.block_top + block.block_height >= frame.start_y;
    };
    std::size_t first = std::min(frame.start_block, blocks.size());
    while (first > 0 && reaches_window(blocks[first - 1])) --first;
    while (first < blocks.size() && !reaches_window(blocks[first])) ++first;
    std::size_t last = first;
    while (last < blocks.size() && blocks[last].block_top < frame.end_y) ++last;
    return {first, last};
}

}  // namespace voru
