#include "voru/layout/pages/pagination.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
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

const docx::PageSetup& setup_at(std::span<const docx::PageSetup> setups, std::size_t section) {
    static const docx::PageSetup fallback = docx::PageSetup::from_sect_pr("");
    return section < setups.size() ? setups[section] : fallback;
}

float body_height(const docx::PageSetup& setup, float s) {
    return std::max(setup.height - setup.margin_top - setup.margin_bottom, kMinBodyPx) * s;
}

float box_top(const BlockLayout& block) { return block.content_top - block.space_before; }

// The top and bottom of the block's line (or row) k, down the column.
float line_top(const BlockLayout& block, std::size_t k) { return block.origin_y + break_extent(block, k).first; }
float line_bottom(const BlockLayout& block, std::size_t k) { return block.origin_y + break_extent(block, k).second; }

using LineKey = std::pair<std::size_t, std::size_t>;  // (block, line)

// A block's index once `added` blocks were added before it (removed where negative).
std::size_t moved_along(std::size_t block, std::ptrdiff_t added) {
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(block) + added);
}
constexpr std::size_t kLastLine = std::numeric_limits<std::size_t>::max();

}  // namespace

// Every footnote reference of the body in body order, with the room its note takes, to
// find what the references of a run of lines need without walking them for every line.
class FootnoteRefs {
public:
    struct Ref {
        LineKey at;
        const NoteLayout* note = nullptr;  // none for a missing note or a note referenced before
        float full = 0;  // the whole note
        float first = 0;  // its first line
    };

    FootnoteRefs(std::span<const BlockLayout> blocks, const NotesLayout& notes) {
        std::unordered_map<std::int64_t, const NoteLayout*> by_id;
        by_id.reserve(notes.notes.size());
        for (const NoteLayout& note : notes.notes) by_id.try_emplace(note.id, &note);
        std::size_t count = 0;
        for (const BlockLayout& block : blocks) count += block.footnote_references().size();
        refs_.reserve(count);
        std::unordered_set<std::int64_t> shown;
        shown.reserve(count);
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const std::size_t first = refs_.size();
            for (const FootnoteReference& ref : blocks[b].footnote_references()) {
                Ref& out = refs_.emplace_back();
                out.at = {b, ref.line};
                const auto found = by_id.find(ref.id);
                if (found == by_id.end() || !shown.insert(ref.id).second) continue;
                out.note = found->second;
                out.full = out.note->height;
                out.first = note_part_height(*out.note, 0, 1);
            }
            const auto block_refs = std::span(refs_).subspan(first);
            if (!std::ranges::is_sorted(block_refs, {}, &Ref::at)) std::ranges::stable_sort(block_refs, {}, &Ref::at);
        }
        prefix_.reserve(refs_.size() + 1);
        prefix_.push_back(0);
        for (const Ref& ref : refs_) prefix_.push_back(prefix_.back() + ref.full);
    }

    // The first reference at or after the line.
    std::size_t from(LineKey at) const {
        return static_cast<std::size_t>(std::ranges::lower_bound(refs_, at, {}, &Ref::at) - refs_.begin());
    }

    // The room the notes of the references from line `start` to line `last` take: the
    // notes in full, but one referenced on `last` itself (any line of its block for
    // kLastLine) only with its first line, the rest of it to continue on the next page.
    float needed(LineKey start, LineKey last) const {
        const std::size_t lo = from(start);
        const std::size_t hi = from({last.first, last.second == kLastLine ? kLastLine : last.second + 1});
        if (hi <= lo) return 0;
        float sum = prefix_[hi] - prefix_[lo];
        const Ref& back = refs_[hi - 1];
        if (back.at == last || (last.second == kLastLine && back.at.first == last.first)) sum -= back.full - back.first;
        return sum;
    }

    const Ref& operator[](std::size_t k) const { return refs_[k]; }

    // Whether the `replaced` blocks, laid out anew with the same references, still have
    // them on the lines they had.
    bool same_lines(std::span<const BlockLayout> blocks, std::span<const std::size_t> replaced) const {
        return std::ranges::all_of(replaced, [&](std::size_t b) {
            const std::vector<FootnoteReference>& now = blocks[b].footnote_references();
            const std::size_t lo = from({b, 0});
            return from({b + 1, 0}) - lo == now.size() &&
                   std::ranges::equal(now, std::span(refs_).subspan(lo, now.size()), {}, &FootnoteReference::line,
                                      [](const Ref& ref) { return ref.at.second; });
        });
    }
    // The blocks from `first` on moved `added` places along the body.
    void move_blocks(std::size_t first, std::ptrdiff_t added) {
        for (Ref& ref : refs_)
            if (ref.at.first >= first) ref.at.first = moved_along(ref.at.first, added);
    }
    // Moves the references of the `replaced` blocks to their new lines, which must keep
    // body order; false where they cannot be moved.
    bool move_lines(std::span<const BlockLayout> blocks, std::span<const std::size_t> replaced) {
        for (const std::size_t b : replaced) {
            const std::vector<FootnoteReference>& now = blocks[b].footnote_references();
            const std::size_t lo = from({b, 0});
            if (from({b + 1, 0}) - lo != now.size() || !std::ranges::is_sorted(now, {}, &FootnoteReference::line))
                return false;
            for (std::size_t k = 0; k < now.size(); ++k) refs_[lo + k].at.second = now[k].line;
        }
        return true;
    }

private:
    std::vector<Ref> refs_;
    std::vector<float> prefix_;  // prefix_[k]: the full heights of refs_[0..k)
};

// A note waiting for room under a page's body, from its line `from` on.
struct PendingFootnote {
    const NoteLayout* note = nullptr;
    std::size_t from = 0;
    bool operator==(const PendingFootnote&) const = default;
};

// Where a frame's window of the column begins: at a block's box (space before
// included), its content, one of its lines, or a cut between the lines of a row's cells.
enum class BreakAt : std::uint8_t { box_top, content_top, line_top, row_cut };

// Where a new frame begins, and the footnotes shown under it; with what the breaking
// pass knew there, so that it can go on from there after an edit.
struct FrameBreak {
    std::size_t block = 0;
    std::size_t line = 0;
    float y = 0;
    NoteParts footnotes;
    BreakAt at = BreakAt::box_top;
    float cut = 0;  // for a row cut: below the block's origin
    std::size_t placing = 0;  // the block being placed when the frame began
    std::vector<PendingFootnote> carried;  // the notes continued from the frames before
    bool from_chain = false;  // keep-with-next blocks were moved to it
    float header = 0;  // the table's header rows repeated at its top
};

// What pagination keeps of a cut to cut again after an edit: every break with the state
// of the pass where it began, and the pages of notes alone after the body.
struct BreakRecord {
    std::vector<FrameBreak> breaks;
    std::vector<NoteParts> notes_pages;
    const NotesLayout* footnotes = nullptr;
    const NotesLayout* endnotes = nullptr;
    std::shared_ptr<const FootnoteRefs> references;  // none without footnotes
    std::size_t blocks = 0;
    std::vector<docx::PageSetup> setups;
    float s = 0;
};

namespace {

// The notes of `pending` that fit in `room`, in order and line by line; what does not
// fit is left in `pending`. With `at_least_a_line` the first note shows one line even
// where it is taller than the room, so that a page of notes alone always shows some.
std::vector<NoteLines> place_notes(std::vector<PendingFootnote>& pending, float room, float slack,
                                   bool at_least_a_line) {
    std::vector<NoteLines> shown;
    std::vector<PendingFootnote> left;
    float used = 0;
    for (const PendingFootnote& p : pending) {
        if (!left.empty()) {
            left.push_back(p);
            continue;
        }
        const NoteLayout& note = *p.note;
        const std::size_t count = note.galleys.size();
        const float avail = room - used;
        std::size_t end = count;
        if (note_part_height(note, p.from, count) > avail + slack) {
            end = p.from;
            while (end + 1 < count && note_part_height(note, p.from, end + 1) <= avail + slack) ++end;
            if (end == p.from) {
                if (!at_least_a_line || !shown.empty()) {
                    left.push_back(p);
                    continue;
                }
                end = std::min(p.from + 1, count);
            }
        }
        shown.push_back({note.id, p.from, end});
        used += note_part_height(note, p.from, end);
        if (end < count) left.push_back({p.note, end});
    }
    pending = std::move(left);
    return shown;
}

// One pass of page breaking over the endless column.
class BreakPass {
public:
    BreakPass(std::span<const BlockLayout> blocks, std::span<const docx::PageSetup> setups, float s,
              const FootnoteRefs* notes)
        : blocks_(blocks), setups_(setups), s_(s), notes_(notes) {}

    std::vector<FrameBreak> run() {
        if (blocks_.empty()) {
            breaks_.push_back({});
            return std::move(breaks_);
        }
        start_page(0, 0, box_top(blocks_[0]), BreakAt::box_top);
        for (std::size_t i = 0; i < blocks_.size(); ++i) place(i);
        finish_page(blocks_.size(), 0);
        return std::move(breaks_);
    }

    // Goes on from the state the pass that made `before` was in before block `first`,
    // which is the same while the blocks above it are. Stops before a block where the
    // open frame began below `last`, the last block that changed, in the state a frame
    // of `before` began in: the blocks from there on only moved (along the column, and
    // `added` places along the body), so the pass would make the same breaks again.
    // Returns that frame of `before`, or none when the pass reached the end.
    std::optional<std::size_t> resume(const BreakRecord& before, std::size_t first, std::size_t last,
                                      std::ptrdiff_t added) {
        const std::size_t open = open_before(before.breaks, first);
        breaks_.reserve(before.breaks.size() + 1);  // about as many frames as before
        breaks_.assign(before.breaks.begin(), before.breaks.begin() + static_cast<std::ptrdiff_t>(open) + 1);
        FrameBreak& at = breaks_.back();
        at.footnotes = {};
        page_top_ = at.y;
        page_start_ = at.block;
        page_key_ = {at.block, at.line};
        page_from_chain_ = at.from_chain;
        body_ = body_height(setup_at(setups_, blocks_[at.block].section), s_);
        header_px_ = at.header;
        carry_ = at.carried;
        carry_px_ = carried_px();
        for (std::size_t i = first; i < blocks_.size(); ++i) {
            if (i > last) {
                const FrameBreak& now = breaks_.back();
                const std::size_t then = open_before(before.breaks, moved_along(i, -added));
                const FrameBreak& old = before.breaks[then];
                if (now.block > last && now.block == moved_along(old.block, added) &&
                    std::tie(now.line, now.at, now.cut, now.carried, now.from_chain, now.header) ==
                        std::tie(old.line, old.at, old.cut, old.carried, old.from_chain, old.header))
                    return then;
            }
            place(i);
        }
        finish_page(blocks_.size(), 0);
        return std::nullopt;
    }

    std::vector<FrameBreak> take_breaks() { return std::move(breaks_); }
    std::size_t placed() const { return placed_; }

    // The footnotes continued past the last page, one entry per page of notes alone.
    std::vector<NoteParts> notes_pages() {
        std::vector<NoteParts> pages;
        while (!carry_.empty()) pages.push_back(place_notes(carry_, body_ - kNoteSeparator * s_, kFitSlack * s_, true));
        return pages;
    }

    // The frame open before block `block` was placed.
    static std::size_t open_before(const std::vector<FrameBreak>& breaks, std::size_t block) {
        const auto after = std::ranges::partition_point(breaks, [&](const FrameBreak& b) { return b.placing < block; });
        return static_cast<std::size_t>(after - breaks.begin()) - 1;
    }

private:
    void place(std::size_t i) {
        placing_ = i;
        ++placed_;
        place_block(i);
    }

    // The room the notes continued to the frame take.
    float carried_px() const {
        float carried = 0;
        for (const PendingFootnote& p : carry_) carried += note_part_height(*p.note, p.from, p.note->galleys.size());
        return std::min(carried, std::max(body_ - (kMinBodyPx + kNoteSeparator) * s_, 0.0F));
    }

    // Whether lines down to `bottom`, the last of them line `line` of block `block`, fit
    // on the page above the footnotes they and the page before leave for it.
    bool fits(float bottom, std::size_t block, std::size_t line) const {
        float notes = carry_px_;
        if (notes_ != nullptr) notes += notes_->needed(page_key_, {block, line});
        if (notes > 0) notes += kNoteSeparator * s_;
        return bottom - page_top_ + header_px_ + notes <= body_ + kFitSlack * s_;
    }

    // A new frame begins at the given line, found as `at` says, or at y inside it (a row
    // taller than a page cut between the lines of its cells, `cut` below the block's
    // origin); the frame before it ends there.
    void start_page(std::size_t block, std::size_t line, float y, BreakAt at, float cut = 0) {
        if (!breaks_.empty()) finish_page(block, line, at == BreakAt::row_cut ? std::optional<float>(y) : std::nullopt);
        breaks_.push_back({.block = block,
                           .line = line,
                           .y = y,
                           .footnotes = {},
                           .at = at,
                           .cut = cut,
                           .placing = placing_,
                           .carried = carry_,
                           .from_chain = false});
        page_top_ = y;
        page_start_ = block;
        page_key_ = {block, line};
        page_from_chain_ = false;
        body_ = body_height(setup_at(setups_, blocks_[block].section), s_);
        carry_px_ = carried_px();
        header_px_ = repeated_header(block, line);
        breaks_.back().header = header_px_;
    }

    // The room the header rows of a table take at the top of a frame the table continues
    // on from row `row`: none where the frame begins at or among them, and none where they
    // leave too little room below them (the rest of the row, or half the body for a row
    // taller than that), so that header rows taller than a page are drawn once.
    float repeated_header(std::size_t block, std::size_t row) const {
        const BlockLayout& b = blocks_[block];
        if (!b.table() || !b.line_extents()) return 0;
        const std::size_t rows = b.table()->header_rows;
        const Extents& ext = *b.line_extents();
        if (rows == 0 || row < rows || row >= ext.size()) return 0;
        const float height = ext[rows - 1].second - ext[0].first;
        const float below = std::min(ext[row].second - ext[row].first, body_ / 2);
        return height + below <= body_ + kFitSlack * s_ ? height : 0;
    }

    // The bottom of the last line before the given one.
    float bottom_before(std::size_t block, std::size_t line) const {
        if (block >= blocks_.size()) return blocks_.back().content_bottom;
        if (line > 0 && line <= break_extent_count(blocks_[block]))
            return line_bottom(blocks_[block], line - 1);
        return block == 0 ? page_top_ : blocks_[block - 1].content_bottom;
    }

    // The current frame ends before the given line: the notes continued to it and those
    // referenced on it take the room its lines leave, the rest waits for the next.
    void finish_page(std::size_t block, std::size_t line, std::optional<float> body_end = std::nullopt) {
        if (notes_ != nullptr) {
            for (std::size_t k = notes_->from(page_key_), end = notes_->from({block, line}); k < end; ++k)
                if ((*notes_)[k].note) carry_.push_back({(*notes_)[k].note, 0});
        }
        if (carry_.empty()) return;
        const float room =
            body_ - header_px_ - (body_end.value_or(bottom_before(block, line)) - page_top_) - kNoteSeparator * s_;
        breaks_.back().footnotes = place_notes(carry_, room, kFitSlack * s_, false);
    }

    // How many lines (or rows) pagination may break the block between. A block whose
    // lines stay together has none, unless it is taller than the body, where keeping it
    // whole would push its last lines past the page's foot onto no page at all.
    std::size_t breakable_lines(const BlockLayout& block) const {
        if (block.keep_together && block.content_bottom - block.content_top <= body_ + kFitSlack * s_) return 0;
        return break_extent_count(block);
    }

    void place_block(std::size_t i) {
        const BlockLayout& block = blocks_[i];
        if (i == 0 || box_top(block) <= page_top_) return line_walk(i, 0);
        if (block.break_before || other_columns(i)) {
            start_page(i, 0, box_top(block), BreakAt::box_top);
            return line_walk(i, 0);
        }
        const std::size_t count = breakable_lines(block);
        const std::span<const std::size_t> forced = block.lines.break_lines();
        std::optional<std::size_t> first_forced;
        if (count > 0 && !forced.empty() && forced.front() >= 1 && forced.front() <= count) {
            first_forced = forced.front();
        }
        const float segment_end = first_forced ? line_bottom(block, *first_forced - 1) : block.content_bottom;
        if (fits(segment_end, i, first_forced ? *first_forced - 1 : kLastLine)) return line_walk(i, 0);
        if (count == 0) return move_block(i);

        const std::size_t n = forced.empty() ? count : std::min(forced.front(), count);
        if (n < 2) return move_block(i);
        std::size_t r = 0;
        while (r < n && fits(line_bottom(block, r), i, r)) ++r;
        if (r == n) return move_block(i);
        if (block.widow_control) {
            if (n - r == 1) r = n - 2;
            if (r < 2) return move_block(i);
        } else if (r == 0) {
            return move_block(i);
        }
        start_page(i, r, line_top(block, r), BreakAt::line_top);
        line_walk(i, r);
    }

    // Whether block i begins a section whose columns differ from the section before: its
    // lines are as wide as its own columns, so it cannot share a frame with the blocks
    // before it, and even a continuous break starts a new page.
    bool other_columns(std::size_t i) const {
        const std::size_t section = blocks_[i].section;
        const std::size_t before = blocks_[i - 1].section;
        if (section == before) return false;
        const docx::PageSetup& a = setup_at(setups_, section);
        const docx::PageSetup& b = setup_at(setups_, before);
        return std::max(a.columns, std::uint32_t{1}) != std::max(b.columns, std::uint32_t{1}) ||
               section_column_width(a) != section_column_width(b);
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
        start_page(b, 0, blocks_[b].content_top, BreakAt::content_top);
        page_from_chain_ = b < i;
        breaks_.back().from_chain = page_from_chain_;
        line_walk(i, 0);
    }

    // Breaks inside block i from line c on: at page and column break characters, and
    // where the lines reach the page's foot.
    void line_walk(std::size_t i, std::size_t c) {
        const BlockLayout& block = blocks_[i];
        const std::size_t count = breakable_lines(block);
        if (count == 0) return;
        const std::span<const std::size_t> forced = block.lines.break_lines();
        while (true) {
            const auto next_forced = std::upper_bound(forced.begin(), forced.end(), c);
            std::optional<std::size_t> f;
            if (next_forced != forced.end() && *next_forced < count) f = *next_forced;
            const float segment_end = f ? line_bottom(block, *f - 1) : block.content_bottom;
            if (fits(segment_end, i, f ? *f - 1 : kLastLine)) {
                if (!f) return;
                start_page(i, *f, line_top(block, *f), BreakAt::line_top);
                c = *f;
                continue;
            }
            const std::size_t n = f ? *f : count;
            std::size_t r = c;
            if (n >= 2) {
                while (r < n && fits(line_bottom(block, r), i, r)) ++r;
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
                start_page(i, r, line_top(block, r), BreakAt::line_top);
                c = r;
            } else if (f) {
                start_page(i, *f, line_top(block, *f), BreakAt::line_top);
                c = *f;
            } else if (const std::optional<float> cut = row_cut(i, c)) {
                start_page(i, c, blocks_[i].origin_y + *cut, BreakAt::row_cut, *cut);
            } else {
                return;
            }
        }
    }

    // Where row `row` of table (or content control) block i, which does not fit below the
    // page's top, continues on the next page, below the block's origin: at the lowest cut
    // between its cells' lines that fits, or at the first one below the page's top where
    // not even one line fits. None for a paragraph, or a row with no cut left below the
    // page's top.
    std::optional<float> row_cut(std::size_t i, std::size_t row) const {
        const BlockLayout& block = blocks_[i];
        const TableLayout* frame = block.table() ? block.table().get() : block.content_control().get();
        if (frame == nullptr || row >= break_extent_count(block)) return std::nullopt;
        const float bottom = line_bottom(block, row);
        const float from = std::max(page_top_, line_top(block, row)) + kFitSlack * s_;
        std::optional<float> cut;
        const auto first = std::ranges::upper_bound(frame->line_cuts, from - block.origin_y);
        for (auto at = first; at != frame->line_cuts.end(); ++at) {
            const float y = block.origin_y + *at;
            if (y >= bottom - kFitSlack * s_) break;
            if (cut && !fits(y, i, row)) break;
            cut = *at;
        }
        return cut;
    }

    std::span<const BlockLayout> blocks_;
    std::span<const docx::PageSetup> setups_;
    float s_;
    const FootnoteRefs* notes_;
    std::vector<FrameBreak> breaks_;
    float page_top_ = 0;
    float body_ = 0;
    float header_px_ = 0;  // the header rows repeated at the frame's top
    LineKey page_key_;  // the frame's first line
    std::vector<PendingFootnote> carry_;  // footnotes waiting for the room under a body
    float carry_px_ = 0;  // the room the notes continued to this frame take
    std::size_t page_start_ = 0;
    bool page_from_chain_ = false;  // the page began with keep-with-next blocks moved to it
    std::size_t placing_ = 0;  // the block being placed
    std::size_t placed_ = 0;  // blocks placed so far
};

bool contains(std::span<const std::size_t> lines, std::size_t line) {
    return std::binary_search(lines.begin(), lines.end(), line);
}

// The frames of breaks [0, end).
std::vector<PageFrame> frames_from_breaks(const std::vector<FrameBreak>& breaks, std::span<const BlockLayout> blocks,
                                          std::span<const docx::PageSetup> setups, float s, std::size_t end) {
    const auto section_of = [&](std::size_t block) {
        if (block < blocks.size()) return std::size_t{blocks[block].section};
        return setups.empty() ? std::size_t{0} : setups.size() - 1;
    };
    std::vector<PageFrame> frames;
    frames.reserve(breaks.size() + 1);
    std::uint32_t column = 0;
    float page_top = 0;
    for (std::size_t k = 0; k < end; ++k) {
        const FrameBreak& at = breaks[k];
        PageFrame frame;
        frame.setup = setup_at(setups, section_of(at.block));
        const docx::PageSetup& setup = frame.setup;
        const std::uint32_t columns = std::max(setup.columns, std::uint32_t{1});
        if (k > 0) {
            const PageFrame& previous = frames.back();
            const BlockLayout& block = blocks[at.block];
            const bool new_page = section_of(previous.start_block) != section_of(at.block) || column + 1 >= columns ||
                                  (at.line == 0 && block.break_before) ||
                                  contains(block.lines.page_break_lines(), at.line);
            if (new_page) {
                column = 0;
                page_top += previous.page_rect.bottom - previous.page_rect.top + kPageGap;
            } else {
                ++column;
            }
        }
        const float width = setup.width * s;
        frame.page_rect = {-width / 2.0F, page_top, width / 2.0F, page_top + setup.height * s};
        const float cw = section_column_width(setup);
        if (columns >= 2) frame.column_width = cw * s;
        frame.column_offset = static_cast<float>(column) * (setup.column_space + cw) * s;
        frame.start_block = at.block;
        frame.start_line = at.line;
        frame.start_y = at.y;
        frame.end_y = k + 1 < breaks.size() ? breaks[k + 1].y : kInfinity;
        frame.footnotes = breaks[k].footnotes;
        frame.repeated_header = at.header;
        frames.push_back(std::move(frame));
    }
    return frames;
}

// A page after the last frame that shows notes alone.
PageFrame notes_page_after(const PageFrame& last, std::span<const BlockLayout> blocks) {
    PageFrame notes;
    notes.start_block = blocks.size() - 1;
    notes.start_line = std::nullopt;
    notes.start_y = blocks.back().content_bottom + 1.0F;
    notes.end_y = notes.start_y;
    const float height = last.page_rect.bottom - last.page_rect.top;
    notes.page_rect = last.page_rect;
    notes.page_rect.top += height + kPageGap;
    notes.page_rect.bottom += height + kPageGap;
    notes.setup = last.setup;
    return notes;
}

// The room the footnotes under a frame take, their separator included.
float footnotes_height(const PageFrame& frame, const NotesLayout* footnotes, float s) {
    if (footnotes == nullptr || frame.footnotes.empty()) return 0;
    float total = kNoteSeparator * s;
    for (const NoteLines& part : frame.footnotes) {
        const auto note = std::ranges::find(footnotes->notes, part.id, &NoteLayout::id);
        if (note != footnotes->notes.end()) total += note_part_height(*note, part.first, part.end);
    }
    return total;
}

// The endnotes below the last body line when they fit there above the page's
// footnotes, else on a page of their own.
void place_endnotes(std::vector<PageFrame>& frames, std::span<const BlockLayout> blocks, const PageNotes& notes,
                    float s) {
    PageFrame& last = frames.back();
    float total = 0;
    for (const NoteLayout& note : notes.endnotes->notes) total += note.height;
    const float used = last.start_line ? blocks.back().content_bottom - last.start_y + last.repeated_header : 0.0F;
    const float room = body_height(last.setup, s) - used - footnotes_height(last, notes.footnotes, s);
    if (last.setup.height > kEndlessPagePoints || room >= total + kNoteSeparator * s) {
        last.endnote_start = last.setup.margin_top * s + used;
        return;
    }
    PageFrame page = notes_page_after(last, blocks);
    page.endnote_start = std::max((last.setup.margin_top - kNoteSeparator) * s, 0.0F);
    frames.push_back(std::move(page));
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

// After the body's frames: the record's pages of notes alone and the endnotes.
void add_notes_frames(std::vector<PageFrame>& frames, const BreakRecord& record, std::span<const BlockLayout> blocks,
                      const PageNotes& notes) {
    if (blocks.empty()) return;
    for (const NoteParts& continued : record.notes_pages) {
        frames.push_back(notes_page_after(frames.back(), blocks));
        frames.back().footnotes = continued;
    }
    if (notes.endnotes != nullptr && !notes.endnotes->notes.empty()) place_endnotes(frames, blocks, notes, record.s);
}

// The frames of a finished record, with it.
PageCut cut_of(std::shared_ptr<const BreakRecord> record, std::span<const BlockLayout> blocks,
               std::span<const docx::PageSetup> setups, const PageNotes& notes, std::size_t placed, bool whole) {
    std::vector<PageFrame> frames =
        frames_from_breaks(record->breaks, blocks, setups, record->s, record->breaks.size());
    add_notes_frames(frames, *record, blocks, notes);
    return {std::move(frames), std::move(record), placed, whole};
}

// The frames of a record whose breaks from `kept` on are the breaks of `before` from
// `was` on, moved with their blocks. Where the frame before them lies on the page as
// it did, those frames are the frames of `before` (`before_frames`) with their windows
// moved, and only the frames above them are made again.
std::vector<PageFrame> frames_moved_from(const BreakRecord& record, std::size_t kept,
                                         std::span<const PageFrame> before_frames, std::size_t was,
                                         std::span<const BlockLayout> blocks, std::span<const docx::PageSetup> setups) {
    const std::vector<FrameBreak>& breaks = record.breaks;
    std::vector<PageFrame> frames = frames_from_breaks(breaks, blocks, setups, record.s, kept);
    const PageFrame& open = before_frames[was - 1];
    if (frames.back().page_rect != open.page_rect || frames.back().column_offset != open.column_offset)
        return frames_from_breaks(breaks, blocks, setups, record.s, breaks.size());
    for (std::size_t k = kept; k < breaks.size(); ++k) {
        PageFrame& frame = frames.emplace_back(before_frames[was + (k - kept)]);
        frame.start_block = breaks[k].block;
        frame.start_y = breaks[k].y;
        frame.end_y = k + 1 < breaks.size() ? breaks[k + 1].y : kInfinity;
        frame.endnote_start.reset();
    }
    return frames;
}

// A record of a cut of `blocks` with no breaks yet.
std::shared_ptr<BreakRecord> record_for(std::span<const BlockLayout> blocks, std::span<const docx::PageSetup> setups,
                                        float s, const PageNotes& notes) {
    auto record = std::make_shared<BreakRecord>();
    record->footnotes = notes.footnotes;
    record->endnotes = notes.endnotes;
    record->blocks = blocks.size();
    record->setups.assign(setups.begin(), setups.end());
    record->s = s;
    return record;
}

// The top of the frame `at` begins, for the blocks where they now are.
float break_y(const FrameBreak& at, std::span<const BlockLayout> blocks) {
    const BlockLayout& block = blocks[at.block];
    switch (at.at) {
        case BreakAt::content_top:
            return block.content_top;
        case BreakAt::line_top:
            return line_top(block, at.line);
        case BreakAt::row_cut:
            return block.origin_y + at.cut;
        case BreakAt::box_top:
            break;
    }
    return box_top(block);
}

}  // namespace

PageCut cut_pages(std::span<const BlockLayout> blocks, std::span<const docx::PageSetup> section_setups,
                  const ViewFlags& view, const PageNotes& notes) {
    const float s = px_per_point(view);
    std::shared_ptr<BreakRecord> record = record_for(blocks, section_setups, s, notes);
    if (notes.footnotes != nullptr && !notes.footnotes->notes.empty())
        record->references = std::make_shared<const FootnoteRefs>(blocks, *notes.footnotes);
    BreakPass pass(blocks, section_setups, s, record->references.get());
    record->breaks = pass.run();
    if (!blocks.empty()) record->notes_pages = pass.notes_pages();
    return cut_of(std::move(record), blocks, section_setups, notes, pass.placed(), true);
}

PageCut cut_pages_again(const BreakRecord& before, std::span<const PageFrame> before_frames,
                        std::span<const BlockLayout> blocks, std::span<const docx::PageSetup> section_setups,
                        const ViewFlags& view, const PageNotes& notes, std::span<const std::size_t> replaced,
                        std::ptrdiff_t added) {
    const float s = px_per_point(view);
    if (replaced.empty() || replaced.front() == 0 || replaced.back() >= blocks.size() ||
        before_frames.size() < before.breaks.size() ||
        static_cast<std::ptrdiff_t>(before.blocks) + added != static_cast<std::ptrdiff_t>(blocks.size()) ||
        before.s != s || before.footnotes != notes.footnotes || before.endnotes != notes.endnotes ||
        !std::ranges::equal(before.setups, section_setups))
        return cut_pages(blocks, section_setups, view, notes);
    std::shared_ptr<BreakRecord> record = record_for(blocks, section_setups, s, notes);
    record->references = before.references;
    if (before.references && (added != 0 || !before.references->same_lines(blocks, replaced))) {
        auto moved = std::make_shared<FootnoteRefs>(*before.references);
        if (added != 0) moved->move_blocks(moved_along(replaced.back() + 1, -added), added);
        if (!moved->move_lines(blocks, replaced)) return cut_pages(blocks, section_setups, view, notes);
        record->references = std::move(moved);
    }
    BreakPass pass(blocks, section_setups, s, record->references.get());
    const std::optional<std::size_t> met = pass.resume(before, replaced.front(), replaced.back(), added);
    record->breaks = pass.take_breaks();
    if (!met) {
        record->notes_pages = pass.notes_pages();
        return cut_of(std::move(record), blocks, section_setups, notes, pass.placed(), false);
    }
    // The open frame and those after it are as before, moved with their blocks.
    record->breaks.back().footnotes = before.breaks[*met].footnotes;
    const std::size_t kept = record->breaks.size();
    for (std::size_t k = *met + 1; k < before.breaks.size(); ++k) {
        FrameBreak& moved = record->breaks.emplace_back(before.breaks[k]);
        moved.block = moved_along(moved.block, added);
        moved.placing = moved_along(moved.placing, added);
    }
    // In a loop of their own, so that reading the blocks waits for no copy.
    for (std::size_t k = kept; k < record->breaks.size(); ++k) record->breaks[k].y = break_y(record->breaks[k], blocks);
    record->notes_pages = before.notes_pages;
    std::vector<PageFrame> frames =
        kept < record->breaks.size()
            ? frames_moved_from(*record, kept, before_frames, *met + 1, blocks, section_setups)
            : frames_from_breaks(record->breaks, blocks, section_setups, s, record->breaks.size());
    add_notes_frames(frames, *record, blocks, notes);
    return {std::move(frames), std::move(record), pass.placed(), false};
}

std::vector<PageFrame> paginate(std::span<const BlockLayout> blocks, std::span<const docx::PageSetup> section_setups,
                                float centre_x, float top_y, const ViewFlags& view, const PageNotes& notes) {
    std::vector<PageFrame> frames = cut_pages(blocks, section_setups, view, notes).frames;
    place_frames(frames, centre_x, top_y, view.pages_across);
    return frames;
}

void place_frames(std::vector<PageFrame>& frames, float centre_x, float top_y, std::uint64_t across) {
    if (across >= 2) return arrange_rows(frames, across, centre_x, top_y);
    for (PageFrame& frame : frames) {
        PageRect& rect = frame.page_rect;
        rect = {centre_x + rect.left, top_y + rect.top, centre_x + rect.right, top_y + rect.bottom};
    }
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
